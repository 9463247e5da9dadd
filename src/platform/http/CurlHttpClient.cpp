#include "platform/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <memory>

namespace tl {

namespace {

struct Transfer {
  std::string body;
  size_t max = 0;
  bool tooBig = false;
  const bool* stopping = nullptr;
  std::mutex* mu = nullptr;
};

size_t OnData(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t len = size * n;
  if (t->body.size() + len > t->max) {
    t->tooBig = true;
    return 0;  // ends the transfer with an error
  }
  t->body.append(data, len);
  return len;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  std::lock_guard<std::mutex> lock(*t->mu);
  return *t->stopping ? 1 : 0;  // non-zero aborts a transfer on shutdown
}

bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "::1" || host == "[::1]") return true;
  // 127.0.0.0/8 in dotted form.
  if (host.rfind("127.", 0) != 0) return false;
  int dots = 0;
  for (char c : host) {
    if (c == '.')
      ++dots;
    else if (c < '0' || c > '9')
      return false;
  }
  return dots == 3;
}

struct CurlGlobal {
  CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

bool CurlHttpClient::UrlAllowed(const std::string& url, bool allowPlainHttp, std::string* why) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> u(curl_url(), &curl_url_cleanup);
  char* scheme = nullptr;
  char* host = nullptr;
  bool ok = u && curl_url_set(u.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
            curl_url_get(u.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(u.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK;
  std::string s = scheme ? scheme : "", h = host ? host : "";
  curl_free(scheme);
  curl_free(host);
  if (!ok) {
    if (why) *why = "not a web address: " + url;
    return false;
  }
  if (s == "https") return true;
  if (s == "http" && (allowPlainHttp || IsLoopbackHost(h))) return true;
  if (why)
    *why = s == "http" ? "plain HTTP is only used to this machine unless allowed"
                       : "unsupported scheme " + s;
  return false;
}

CurlHttpClient::CurlHttpClient(MainLoopQueue& mainLoop, CurlHttpOptions options)
    : mainLoop_(mainLoop), options_(options) {
  static CurlGlobal global;
  worker_ = std::thread([this] { Worker(); });
}

CurlHttpClient::~CurlHttpClient() {
  size_t dropped;
  {
    std::lock_guard<std::mutex> lock(mu_);
    stopping_ = true;
    dropped = jobs_.size();
    jobs_.clear();
  }
  cv_.notify_all();
  worker_.join();
  mainLoop_.AddPending(-static_cast<int>(dropped));
}

void CurlHttpClient::Send(HttpRequest req, std::function<void(const HttpResult&)> done) {
  mainLoop_.AddPending(1);
  {
    std::lock_guard<std::mutex> lock(mu_);
    jobs_.push_back({std::move(req), std::move(done)});
  }
  cv_.notify_all();
}

void CurlHttpClient::Worker() {
  while (true) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(mu_);
      cv_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    HttpResult r = Perform(job.req);
    {
      std::lock_guard<std::mutex> lock(mu_);
      if (stopping_) {
        mainLoop_.AddPending(-1);
        return;
      }
    }
    mainLoop_.Post([done = std::move(job.done), r = std::move(r)] { done(r); });
    mainLoop_.AddPending(-1);
  }
}

HttpResult CurlHttpClient::Perform(const HttpRequest& req) {
  HttpResult r;
  if (!UrlAllowed(req.url, options_.allowPlainHttp, &r.error)) return r;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
  if (!curl) {
    r.error = "cannot start a transfer";
    return r;
  }
  CURL* c = curl.get();
  Transfer t;
  t.max = options_.maxAnswerBytes;
  t.stopping = &stopping_;
  t.mu = &mu_;
  curl_slist* headers = nullptr;
  for (const auto& [k, v] : req.headers)
    headers = curl_slist_append(headers, (k + ": " + v).c_str());
  if (req.method == "POST") {
    headers = curl_slist_append(headers, ("Content-Type: " + req.contentType).c_str());
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, req.body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
  } else {
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
  }
  // No "Expect: 100-continue" round trip for small bodies.
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(c, CURLOPT_URL, req.url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, options_.connectTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, options_.totalTimeoutSeconds);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnData);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  CURLcode rc = curl_easy_perform(c);
  curl_slist_free_all(headers);
  if (rc != CURLE_OK) {
    r.error = t.tooBig ? "answer too long" : curl_easy_strerror(rc);
    return r;
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
  r.transferred = true;
  r.body = std::move(t.body);
  return r;
}

}  // namespace tl
