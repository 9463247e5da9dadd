/*
 * Sends HTTP requests through a libcurl loaded at run time. Send queues a job and wakes the
 * worker, which checks the address, runs the transfer without holding the lock and posts the
 * answer to the main loop. The queue, the stop flag and the start of the thread are guarded by one
 * mutex, which the transfer's progress callback also takes. Each request adds one to the main
 * loop's pending count, taken back once its answer is posted or the request is dropped.
 */
#include "platform/http/CurlHttpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <atomic>
#include <memory>

namespace tl {

namespace {

// State of one transfer, shared by the two callbacks through their user pointer. It lives on
// Perform's stack, and `stopping` and `mu` point into the client, so both must outlast the
// transfer.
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
  // An answer of exactly `max` bytes still fits; the first chunk that would pass it is refused
  // whole.
  if (t->body.size() + len > t->max) {
    t->tooBig = true;
    return 0;  // ends the transfer with an error
  }
  t->body.append(data, len);
  return len;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* t = static_cast<Transfer*>(user);
  // Takes the client's mutex, so whoever runs the transfer must not hold it, or the worker would
  // deadlock on itself.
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

// libcurl, loaded on first use instead of linked: its dependency chain (TLS,
// Kerberos, LDAP, SSH, HTTP/2 …) then costs nothing in the runs that never
// reach a server, which are most of them (embedded services, headless tests).
struct CurlApi {
  bool ok = false;
  std::string error;
  CURLcode (*global_init)(long);
  CURL* (*easy_init)();
  void (*easy_cleanup)(CURL*);
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_perform)(CURL*);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  const char* (*easy_strerror)(CURLcode);
  curl_slist* (*slist_append)(curl_slist*, const char*);
  void (*slist_free_all)(curl_slist*);
  CURLU* (*url)();
  void (*url_cleanup)(CURLU*);
  CURLUcode (*url_set)(CURLU*, CURLUPart, const char*, unsigned int);
  CURLUcode (*url_get)(const CURLU*, CURLUPart, char**, unsigned int);
  void (*free)(void*);
};

template <class F>
bool Load(void* lib, const char* name, F& f) {
  f = reinterpret_cast<F>(dlsym(lib, name));
  return f != nullptr;
}

// The library, loaded and initialised once (thread-safe); `ok` false, with
// `error` saying why, when it is missing.
const CurlApi& Curl() {
  // A static local is initialised by one thread while others wait. The library is never unloaded,
  // so the pointers stay valid until the process ends.
  static const CurlApi api = [] {
    CurlApi a{};
    void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
      a.error = "libcurl is not installed (libcurl.so.4)";
      return a;
    }
    // Stops at the first missing function and leaves the later pointers null, so nothing may be
    // called through the table unless `ok` is true.
    a.ok = Load(lib, "curl_global_init", a.global_init) &&
           Load(lib, "curl_easy_init", a.easy_init) &&
           Load(lib, "curl_easy_cleanup", a.easy_cleanup) &&
           Load(lib, "curl_easy_setopt", a.easy_setopt) &&
           Load(lib, "curl_easy_perform", a.easy_perform) &&
           Load(lib, "curl_easy_getinfo", a.easy_getinfo) &&
           Load(lib, "curl_easy_strerror", a.easy_strerror) &&
           Load(lib, "curl_slist_append", a.slist_append) &&
           Load(lib, "curl_slist_free_all", a.slist_free_all) && Load(lib, "curl_url", a.url) &&
           Load(lib, "curl_url_cleanup", a.url_cleanup) && Load(lib, "curl_url_set", a.url_set) &&
           Load(lib, "curl_url_get", a.url_get) && Load(lib, "curl_free", a.free);
    if (!a.ok) {
      a.error = "libcurl lacks a needed function";
      return a;
    }
    a.global_init(CURL_GLOBAL_DEFAULT);
    return a;
  }();
  return api;
}

}  // namespace

bool CurlHttpClient::UrlAllowed(const std::string& url, bool allowPlainHttp, std::string* why) {
  const CurlApi& api = Curl();
  if (!api.ok) {
    if (why) *why = api.error;
    return false;
  }
  // Parsed by libcurl itself, so the check reads the address as the transfer will. Without a
  // guessing flag, an address lacking a scheme is refused.
  std::unique_ptr<CURLU, void (*)(CURLU*)> u(api.url(), api.url_cleanup);
  char* scheme = nullptr;
  char* host = nullptr;
  bool ok = u && Curl().url_set(u.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
            Curl().url_get(u.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            Curl().url_get(u.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK;
  std::string s = scheme ? scheme : "", h = host ? host : "";
  // The strings were allocated by libcurl and must go back to its own free, which accepts null;
  // they are copied first.
  Curl().free(scheme);
  Curl().free(host);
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
    : mainLoop_(mainLoop), options_(options) {}

// Requests dropped here never have `done` called. With one transfer under way and three queued,
// the destructor takes three off the pending count and the worker takes off its own one.
CurlHttpClient::~CurlHttpClient() {
  size_t dropped;
  {
    std::lock_guard<std::mutex> lock(mu_);
    stopping_ = true;
    dropped = jobs_.size();
    jobs_.clear();
  }
  cv_.notify_all();
  // Joined with the mutex released, because the worker and its progress callback need it to see
  // the stop flag.
  if (worker_.joinable()) worker_.join();
  mainLoop_.AddPending(-static_cast<int>(dropped));
}

void CurlHttpClient::Send(HttpRequest req, std::function<void(const HttpResult&)> done) {
  // Counted before the job is queued, so the worker's matching decrement cannot come first.
  mainLoop_.AddPending(1);
  {
    std::lock_guard<std::mutex> lock(mu_);
    jobs_.push_back({std::move(req), std::move(done)});
    // Started with the first request: most runs send none and so keep no
    // thread for it.
    if (!worker_.joinable()) worker_ = std::thread([this] { Worker(); });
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
    // Runs unlocked, so Send can queue more requests meanwhile.
    HttpResult r = Perform(job.req);
    {
      std::lock_guard<std::mutex> lock(mu_);
      // A result that arrives during shutdown is discarded without calling `done`, but its request
      // still leaves the pending count.
      if (stopping_) {
        mainLoop_.AddPending(-1);
        return;
      }
    }
    // Posted before the count drops, so the request is still counted as pending until its answer
    // is in the queue.
    mainLoop_.Post([done = std::move(job.done), r = std::move(r)] { done(r); });
    mainLoop_.AddPending(-1);
  }
}

HttpResult CurlHttpClient::Perform(const HttpRequest& req) {
  HttpResult r;
  // Comes first also because it reports a library that failed to load; past it, the function table
  // can be used.
  if (!UrlAllowed(req.url, options_.allowPlainHttp, &r.error)) return r;
  std::unique_ptr<CURL, void (*)(CURL*)> curl(Curl().easy_init(), Curl().easy_cleanup);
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
    headers = Curl().slist_append(headers, (k + ": " + v).c_str());
  // Any other method goes out as a GET, and its body is not sent.
  if (req.method == "POST") {
    headers = Curl().slist_append(headers, ("Content-Type: " + req.contentType).c_str());
    Curl().easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl keeps only the pointer, so `req` must stay unchanged until the transfer ends; the
    // size is given apart, so the body may contain zero bytes.
    Curl().easy_setopt(c, CURLOPT_POSTFIELDS, req.body.data());
    Curl().easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.body.size()));
  } else {
    Curl().easy_setopt(c, CURLOPT_HTTPGET, 1L);
  }
  // No "Expect: 100-continue" round trip for small bodies.
  headers = Curl().slist_append(headers, "Expect:");
  Curl().easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  Curl().easy_setopt(c, CURLOPT_URL, req.url.c_str());
  Curl().easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is handed back as its own status rather than followed to an address UrlAllowed has
  // not checked.
  Curl().easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  Curl().easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  Curl().easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  Curl().easy_setopt(c, CURLOPT_CONNECTTIMEOUT, options_.connectTimeoutSeconds);
  Curl().easy_setopt(c, CURLOPT_TIMEOUT, options_.totalTimeoutSeconds);
  // Keeps libcurl from using signals for time-outs, which do not suit a worker thread.
  Curl().easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  Curl().easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnData);
  Curl().easy_setopt(c, CURLOPT_WRITEDATA, &t);
  Curl().easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  Curl().easy_setopt(c, CURLOPT_XFERINFODATA, &t);
  Curl().easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  CURLcode rc = Curl().easy_perform(c);
  // The handle refers to this list without copying it, so it is freed only after the transfer.
  Curl().slist_free_all(headers);
  if (rc != CURLE_OK) {
    r.error = t.tooBig ? "answer too long" : Curl().easy_strerror(rc);
    return r;
  }
  Curl().easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
  // Means that an answer came, not that it was a success: a 404 also ends here, with its status
  // and body.
  r.transferred = true;
  r.body = std::move(t.body);
  return r;
}

}  // namespace tl
