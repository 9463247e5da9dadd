#pragma once
// HTTP through the browser's fetch. The request goes out at once and the
// page goes on drawing; the answer is handed to the main loop's queue, as
// libcurl's worker hands it on the desktop, with the same total time-out.
#include <map>

#include "platform/HttpClient.h"
#include "platform/MainLoopQueue.h"

namespace tl {

class WebHttpClient final : public HttpClient {
 public:
  explicit WebHttpClient(MainLoopQueue& mainLoop, long timeoutSeconds = 20);
  ~WebHttpClient() override;  // answers still to come are dropped
  WebHttpClient(const WebHttpClient&) = delete;
  WebHttpClient& operator=(const WebHttpClient&) = delete;

  void Send(HttpRequest req, std::function<void(const HttpResult&)> done) override;

  // The page's fetch has ended: with `transferred` an answer of `status`
  // arrived, else `error` says why not. Called by the page only.
  static void Deliver(int id, bool transferred, int status, std::string body, std::string error);

 private:
  MainLoopQueue& mainLoop_;
  long timeoutSeconds_;
};

}  // namespace tl
