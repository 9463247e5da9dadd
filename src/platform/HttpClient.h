#pragma once
// An HTTP client for the outside services: one request at a time per call,
// sent off the main thread; the answer is handed to the main loop.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tl {

struct HttpRequest {
  std::string method = "POST";  // "GET" or "POST"
  std::string url;
  std::string contentType;  // for POST
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
};

struct HttpResult {
  bool transferred = false;  // an answer arrived (of any status)
  long status = 0;           // HTTP status of the answer
  std::string body;          // the whole answer
  std::string error;         // why it failed, for diagnostics
  // The request, the transfer and the status all succeeded.
  bool ok() const { return transferred && status >= 200 && status < 300; }
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  // Sends `req`; `done` runs later on the main loop with the result, also on
  // failure (never inside this call).
  virtual void Send(HttpRequest req, std::function<void(const HttpResult&)> done) = 0;
  // A form POST (application/x-www-form-urlencoded).
  void PostForm(const std::string& url, const std::string& formBody,
                std::function<void(const HttpResult&)> done) {
    HttpRequest r;
    r.url = url;
    r.contentType = "application/x-www-form-urlencoded";
    r.body = formBody;
    Send(std::move(r), std::move(done));
  }
};

}  // namespace tl
