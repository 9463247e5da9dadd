#pragma once
// One running services server: the store, the attempt budgets and the HTTP
// routes behind the connection front on a bound socket. Tests run it
// in-process; tidelorn-server runs it until SIGTERM.
#include <memory>
#include <string>

#include "server/ConnectionFront.h"
#include "server/ServicesHttp.h"

namespace httplib {
class Server;
}

namespace tl::server {

class RoutedServer;

struct ServerOptions {
  std::string dbPath;
  std::string host = "127.0.0.1";
  int port = 8717;   // 0: any free port
  int threads = 64;  // requests handled at once
  services::AttemptLimits coupons = services::CouponLimits();
  services::AttemptLimits signIns = services::SignInLimits();
  FrontLimits front;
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
  // Serves until Stop(); answers under way are written first (for at most
  // the front's drain time). Returns at once when Stop came first.
  void Run();
  // Safe from any thread, before, during or after Run.
  void Stop();
  services::ServicesCore& core() { return *core_; }
  // The routes, for options that add some of their own.
  httplib::Server& http();
  size_t connections() const;

 private:
  ServerOptions options_;
  std::unique_ptr<services::ServicesCore> core_;
  std::unique_ptr<services::AttemptBudget> limiter_, signIns_;
  std::unique_ptr<RoutedServer> http_;
  std::unique_ptr<ConnectionFront> front_;
  int port_ = -1;
  int listenFd_ = -1;
};

// The command line of tidelorn-server; returns the exit status.
int ServerMain(int argc, char** argv);

}  // namespace tl::server
