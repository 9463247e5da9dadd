#include "server/ServicesServer.h"

#include <httplib.h>

namespace tl::server {

ServicesServer::ServicesServer(const ServerOptions& options) : options_(options) {
  core_ = std::make_unique<services::ServicesCore>(options.dbPath, 8);
  limiter_ =
      std::make_unique<services::RateLimiter>(options.couponBurst, options.couponRefillSeconds);
  http_ = std::make_unique<httplib::Server>();
  const int threads = options.threads > 0 ? options.threads : 64;
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  http_->set_keep_alive_max_count(1000);
  http_->set_read_timeout(10, 0);
  http_->set_write_timeout(10, 0);
  MountServices(*http_, *core_, *limiter_, options.http);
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
  return true;
}

void ServicesServer::Run() { http_->listen_after_bind(); }

void ServicesServer::Stop() {
  if (http_) http_->stop();
}

}  // namespace tl::server
