#include "server/ServicesServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <thread>

#include "server/WebSite.h"

namespace tl::server {

ServicesServer::ServicesServer(const ServerOptions& options) : options_(options) {
  core_ = std::make_unique<services::ServicesCore>(options.dbPath, 8);
  limiter_ =
      std::make_unique<services::RateLimiter>(options.couponBurst, options.couponRefillSeconds);
  http_ = std::make_unique<httplib::Server>();
  const int threads = options.threads > 0 ? options.threads : 64;
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http_->set_keep_alive_max_count(1000);
  // Answers are small; without this they wait for delayed acknowledgements.
  http_->set_tcp_nodelay(true);
  http_->set_read_timeout(10, 0);
  http_->set_write_timeout(10, 0);
  // The library listens with a backlog of 5, which drops connections when
  // dozens arrive at once; the socket is kept to raise it after binding.
  http_->set_socket_options([this](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listenFd_ = sock;
  });
  MountServices(*http_, *core_, *limiter_, options.http);
  if (!options.webDir.empty()) MountWebSite(*http_, options.webDir);
}

ServicesServer::~ServicesServer() { Stop(); }

bool ServicesServer::Bind(std::string* err) {
  if (options_.port == 0) {
    port_ = http_->bind_to_any_port(options_.host);
  } else {
    port_ = http_->bind_to_port(options_.host, options_.port) ? options_.port : -1;
  }
  if (port_ <= 0) {
    if (err) *err = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
    return false;
  }
  // Listening again on a listening socket only changes its backlog.
  if (listenFd_ >= 0) ::listen(listenFd_, 1024);
  return true;
}

void ServicesServer::Run() {
  inRun_ = true;
  // A stop that came before the loop began listening is carried out once it
  // listens, so the socket is closed either way.
  std::thread late([this] {
    while (inRun_ && !http_->is_running())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (stop_) http_->stop();
  });
  http_->listen_after_bind();
  inRun_ = false;
  late.join();
}

void ServicesServer::Stop() {
  stop_ = true;
  if (http_) http_->stop();
}

}  // namespace tl::server
