#pragma once
// HTTP on libcurl: one worker thread, started with the first request, sends
// the requests in order; answers go to the main loop. HTTPS checks
// certificates; plain HTTP is refused except to a loopback address or when
// allowed by the setting. Every transfer has a connect and a total time-out,
// and answers are capped in size.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/HttpClient.h"
#include "platform/MainLoopQueue.h"

namespace tl {

struct CurlHttpOptions {
  long connectTimeoutSeconds = 10;
  long totalTimeoutSeconds = 20;
  bool allowPlainHttp = false;  // plain HTTP to any host, not only loopback
  // Room for the largest saved game (64 KB as base64) with its metadata.
  size_t maxAnswerBytes = 128 * 1024;
};

class CurlHttpClient final : public HttpClient {
 public:
  CurlHttpClient(MainLoopQueue& mainLoop, CurlHttpOptions options = {});
  // Cancels the transfer under way and drops the queued requests.
  ~CurlHttpClient() override;
  void Send(HttpRequest req, std::function<void(const HttpResult&)> done) override;

  // Whether `url` may be sent with these options; `why` says why not.
  static bool UrlAllowed(const std::string& url, bool allowPlainHttp, std::string* why);

 private:
  struct Job {
    HttpRequest req;
    std::function<void(const HttpResult&)> done;
  };
  void Worker();
  HttpResult Perform(const HttpRequest& req);

  MainLoopQueue& mainLoop_;
  CurlHttpOptions options_;
  std::mutex mu_;
  std::condition_variable cv_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::thread worker_;  // started under mu_ by the first Send
};

}  // namespace tl
