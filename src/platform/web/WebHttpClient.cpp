/*
 * Sends requests through the page's fetch and brings each answer back to the main loop's queue.
 * `Send` files the callback under an id in a table shared by all clients and passes only that id
 * to the page. When the fetch ends, the page calls `tl_web_http_done`, and `Deliver` finds the
 * entry by id and posts the callback. The pending count raised in `Send` is lowered once per
 * request, by `Deliver` or by the client's destructor.
 */
#include "platform/web/WebHttpClient.h"

#include <emscripten.h>

#include <climits>
#include <nlohmann/json.hpp>

// The page's JavaScript, kept as written (clang-format would space its operators).
// clang-format off
// Sends one request; the page calls _tl_web_http_done(id, ...) when it ends.
// Cookies are not sent (the services authenticate by token) and nothing is
// cached.
EM_JS(void, tl_http_fetch,
      (int id, const char* method, const char* url, const char* headers, const uint8_t* body,
       int bodyLen, int timeoutMs),
      {
        const m = UTF8ToString(method);
        const init = {
          method : m,
          headers : JSON.parse(UTF8ToString(headers)),
          cache : "no-store",
          credentials : "omit",
          redirect : "follow"
        };
        if (m !== "GET" && m !== "HEAD") init.body = HEAPU8.slice(body, body + bodyLen);
        const ctl = new AbortController();
        init.signal = ctl.signal;
        const timer = setTimeout(() => ctl.abort(), timeoutMs);
        const deliver = (transferred, status, bytes, error) => {
          clearTimeout(timer);
          const p = _malloc(Math.max(1, bytes.length));
          HEAPU8.set(bytes, p);
          const elen = lengthBytesUTF8(error) + 1;
          const e = _malloc(elen);
          stringToUTF8(error, e, elen);
          _tl_web_http_done(id, transferred, status, p, bytes.length, e);
          _free(p);
          _free(e);
        };
        fetch(UTF8ToString(url), init)
            .then(r => r.arrayBuffer().then(b => deliver(1, r.status, new Uint8Array(b), "")))
            .catch(err => deliver(0, 0, new Uint8Array(0),
                                   ctl.signal.aborted ? "timed out" : String(err)));
      });

// clang-format on

namespace tl {

namespace {

struct Waiting {
  // Compared by address only, so the destructor can find its own requests; `Deliver` works through
  // `mainLoop` instead.
  WebHttpClient* client;
  MainLoopQueue* mainLoop;
  std::function<void(const HttpResult&)> done;
};

// Requests under way, by id, across every client.
std::map<int, Waiting>& Requests() {
  static std::map<int, Waiting> requests;
  return requests;
}
int nextId = 1;

}  // namespace

WebHttpClient::WebHttpClient(MainLoopQueue& mainLoop, long timeoutSeconds)
    : mainLoop_(mainLoop), timeoutSeconds_(timeoutSeconds) {}

WebHttpClient::~WebHttpClient() {
  auto& r = Requests();
  for (auto it = r.begin(); it != r.end();) {
    // The fetch itself is not aborted. With its entry gone, a late answer finds nothing in
    // `Deliver`, so the count must be lowered here.
    if (it->second.client == this) {
      mainLoop_.AddPending(-1);
      it = r.erase(it);
    } else {
      ++it;
    }
  }
}

void WebHttpClient::Send(HttpRequest req, std::function<void(const HttpResult&)> done) {
  const int id = nextId;
  nextId = nextId == INT_MAX ? 1 : nextId + 1;
  nlohmann::json headers = nlohmann::json::object();
  for (const auto& [k, v] : req.headers) headers[k] = v;
  // Written after the loop, so it replaces a "Content-Type" of the same spelling from
  // `req.headers`.
  if (!req.contentType.empty()) headers["Content-Type"] = req.contentType;
  mainLoop_.AddPending(1);
  Requests()[id] = {this, &mainLoop_, std::move(done)};
  const long ms = timeoutSeconds_ * 1000;
  // The pointers are valid only during this call. That is enough, as the script copies the strings
  // and the body before it returns; the default 20 seconds arrive as 20000 ms.
  tl_http_fetch(id, req.method.c_str(), req.url.c_str(), headers.dump().c_str(),
                reinterpret_cast<const uint8_t*>(req.body.data()),
                static_cast<int>(req.body.size()), static_cast<int>(ms > INT_MAX ? INT_MAX : ms));
}

void WebHttpClient::Deliver(int id, bool transferred, int status, std::string body,
                            std::string error) {
  auto it = Requests().find(id);
  if (it == Requests().end()) return;  // its client is gone
  // Moved out first, because erasing the entry destroys the callback it holds.
  Waiting w = std::move(it->second);
  Requests().erase(it);
  HttpResult r;
  r.transferred = transferred;
  r.status = status;
  r.body = std::move(body);
  r.error = std::move(error);
  // Posted before the count drops, so the request is at no point neither pending nor queued.
  w.mainLoop->Post([done = std::move(w.done), r = std::move(r)] { done(r); });
  w.mainLoop->AddPending(-1);
}

}  // namespace tl

// C linkage gives the script the plain name it calls. Both buffers are freed by the page right
// after this returns, so they are copied into strings here; the explicit length keeps zero bytes
// in the body.
extern "C" EMSCRIPTEN_KEEPALIVE void tl_web_http_done(int id, int transferred, int status,
                                                      const char* body, int len,
                                                      const char* error) {
  tl::WebHttpClient::Deliver(id, transferred != 0, status,
                             std::string(body, static_cast<size_t>(len < 0 ? 0 : len)), error);
}
