#pragma once
// One running services server: the store, the coupon limit and the HTTP
// routes on a bound socket. Tests run it in-process; tidelorn-server runs it
// until SIGTERM.
#include <atomic>
#include <memory>
#include <string>

#include "server/ServicesHttp.h"

namespace httplib {
class Server;
}

namespace tl::server {

struct ServerOptions {
  std::string dbPath;
  std::string host = "127.0.0.1";
  int port = 8717;   // 0: any free port
  int threads = 64;  // one per open connection at most
  // Failed coupon attempts per client: a burst, then one per refill period.
  double couponBurst = 10, couponRefillSeconds = 6;
  HttpOptions http;
  std::string webDir;  // the web build's site, served beside the API; "" for none
};

class ServicesServer {
 public:
  // Opens the store (raises services::ServicesError).
  explicit ServicesServer(const ServerOptions& options);
  ~ServicesServer();

  // Binds the listening socket; false with `err` when it cannot.
  bool Bind(std::string* err);
  int port() const { return port_; }
  // Serves until Stop(); requests under way finish first. Returns at once
  // when Stop came first.
  void Run();
  // Safe from any thread, before, during or after Run.
  void Stop();
  services::ServicesCore& core() { return *core_; }

 private:
  ServerOptions options_;
  std::unique_ptr<services::ServicesCore> core_;
  std::unique_ptr<services::RateLimiter> limiter_;
  std::unique_ptr<httplib::Server> http_;
  int port_ = -1;
  int listenFd_ = -1;
  std::atomic<bool> stop_{false}, inRun_{false};
};

// The command line of tidelorn-server; returns the exit status.
int ServerMain(int argc, char** argv);

}  // namespace tl::server
