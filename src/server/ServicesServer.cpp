#include "server/ServicesServer.h"

#include <httplib.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "server/WebSite.h"
#include "services/ServiceRules.h"
#include "services/SharedAttemptBudget.h"
#include "services/postgres/PostgresSql.h"

namespace tl::server {

namespace {
// Connections one instance keeps open to PostgreSQL at most.
constexpr int kMaxPostgresConnections = 32;

// One complete request as the front read it, fed to the routes; the answer
// is gathered in memory and written by the front.
class BufferedStream final : public httplib::Stream {
 public:
  BufferedStream(const std::string& request, const Peer& peer, std::string& out)
      : in_(request), peer_(peer), out_(out) {}
  bool is_readable() const override { return pos_ < in_.size(); }
  bool is_writable() const override { return true; }
  ssize_t read(char* ptr, size_t size) override {
    const size_t n = std::min(size, in_.size() - pos_);
    std::memcpy(ptr, in_.data() + pos_, n);
    pos_ += n;
    return static_cast<ssize_t>(n);
  }
  ssize_t write(const char* ptr, size_t size) override {
    out_.append(ptr, size);
    return static_cast<ssize_t>(size);
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = peer_.ip;
    port = peer_.port;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = peer_.localIp;
    port = peer_.localPort;
  }
  // The socket belongs to the front; nothing here may touch it.
  socket_t socket() const override { return INVALID_SOCKET; }

 private:
  const std::string& in_;
  size_t pos_ = 0;
  const Peer& peer_;
  std::string& out_;
};

}  // namespace

// The library's routing and response writing, run on requests the front
// has already read whole.
class RoutedServer : public httplib::Server {
 public:
  ConnectionFront::Answer Answer(const std::string& request, const Peer& peer, bool closeAfter) {
    ConnectionFront::Answer a;
    BufferedStream stream(request, peer, a.bytes);
    bool closed = false;
    process_request(stream, closeAfter, closed, [](httplib::Request&) {});
    a.close = closed || closeAfter;
    if (a.bytes.empty()) a = {ErrorResponse(400, "a malformed request", true), true};
    return a;
  }
};

ServicesServer::ServicesServer(const ServerOptions& options) : options_(options) {
  services::EnablePostgres();
  // On PostgreSQL every request holds a connection while it runs, so the
  // pool follows the workers; SQLite's writer is one connection whatever the
  // pool.
  const int connections = services::IsPostgresUri(options.dbPath)
                              ? std::clamp(options.threads, 1, kMaxPostgresConnections)
                              : 8;
  core_ = std::make_unique<services::ServicesCore>(options.dbPath, connections);
  // Instances that share a PostgreSQL store share the budgets with it.
  if (core_->dialect() == services::SqlDialect::Postgres) {
    limiter_ = std::make_unique<services::SharedAttemptBudget>(*core_, "coupon", options.coupons);
    signIns_ = std::make_unique<services::SharedAttemptBudget>(*core_, "signin", options.signIns);
  } else {
    limiter_ = std::make_unique<services::RateLimiter>(options.coupons);
    signIns_ = std::make_unique<services::RateLimiter>(options.signIns);
  }
  http_ = std::make_unique<RoutedServer>();
  MountServices(*http_, *core_, {*limiter_, *signIns_}, options.http);
  if (!options.webDir.empty()) MountWebSite(*http_, options.webDir);
  FrontLimits front = options.front;
  // The answers' Keep-Alive header tells the front's own limits.
  http_->set_keep_alive_max_count(static_cast<size_t>(front.maxRequestsPerConnection));
  http_->set_keep_alive_timeout(static_cast<time_t>(front.idleSeconds));
  // Bodies as the routes take them, the saved games' the larger; each route
  // checks its own cap again.
  front.request.maxBodyBytes = services::kMaxBodyBytes;
  front.request.largeBodyPrefix = "/v1/savedgames/";
  front.request.maxLargeBodyBytes = services::kMaxSavedGameBodyBytes;
  // Behind a proxy every connection comes from the proxy.
  if (options.http.trustForwardedFor) front.maxConnectionsPerGroup = 0;
  const int loops = options.threads > 0 ? options.threads : 64;
  front_ = std::make_unique<ConnectionFront>(
      front, loops, [this](const std::string& request, const Peer& peer, bool closeAfter) {
        return http_->Answer(request, peer, closeAfter);
      });
}

ServicesServer::~ServicesServer() {
  Stop();
  front_.reset();
  if (listenFd_ >= 0) ::close(listenFd_);
}

bool ServicesServer::Bind(std::string* err) {
  auto fail = [&](const std::string& why) {
    if (err)
      *err = "cannot listen on " + options_.host + ":" + std::to_string(options_.port) +
             (why.empty() ? "" : ": " + why);
    return false;
  };
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* list = nullptr;
  const std::string port = std::to_string(options_.port);
  if (getaddrinfo(options_.host.c_str(), port.c_str(), &hints, &list) != 0 || !list)
    return fail("unknown address");
  std::string why;
  for (addrinfo* a = list; a; a = a->ai_next) {
    int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Dozens of players may connect at once; the kernel's queue holds them
    // until the front accepts.
    if (::bind(fd, a->ai_addr, a->ai_addrlen) == 0 && ::listen(fd, 1024) == 0) {
      listenFd_ = fd;
      break;
    }
    why = std::strerror(errno);
    ::close(fd);
  }
  freeaddrinfo(list);
  if (listenFd_ < 0) return fail(why);
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = addr.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port)
                                     : ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
  return true;
}

void ServicesServer::Run() {
  int fd = listenFd_;
  listenFd_ = -1;
  if (fd < 0) return;
  front_->Run(fd);
}

void ServicesServer::Stop() {
  if (front_) front_->Stop();
}

size_t ServicesServer::connections() const { return front_ ? front_->connections() : 0; }

httplib::Server& ServicesServer::http() { return *http_; }

}  // namespace tl::server
