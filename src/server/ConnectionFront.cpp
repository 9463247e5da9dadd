#include "server/ConnectionFront.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "services/AddressGroup.h"

namespace tl::server {

namespace {

constexpr uint64_t kListenerId = 0;
constexpr uint64_t kWakeId = std::numeric_limits<uint64_t>::max();
// How often deadlines are checked, in milliseconds: the granularity of every
// timeout above.
constexpr int kTickMs = 50;

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

const char* StatusText(int status) {
  switch (status) {
    case 400:
      return "Bad Request";
    case 408:
      return "Request Timeout";
    case 413:
      return "Payload Too Large";
    case 414:
      return "URI Too Long";
    case 417:
      return "Expectation Failed";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 503:
      return "Service Unavailable";
    default:
      return "Error";
  }
}

Peer PeerOf(int fd, const sockaddr_storage& addr) {
  Peer p;
  char buf[INET6_ADDRSTRLEN] = "";
  auto fill = [&](const sockaddr_storage& a, std::string& ip, int& port) {
    if (a.ss_family == AF_INET) {
      const auto* s = reinterpret_cast<const sockaddr_in*>(&a);
      inet_ntop(AF_INET, &s->sin_addr, buf, sizeof buf);
      port = ntohs(s->sin_port);
    } else if (a.ss_family == AF_INET6) {
      const auto* s = reinterpret_cast<const sockaddr_in6*>(&a);
      inet_ntop(AF_INET6, &s->sin6_addr, buf, sizeof buf);
      port = ntohs(s->sin6_port);
    } else {
      buf[0] = '\0';
    }
    ip = buf;
  };
  fill(addr, p.ip, p.port);
  sockaddr_storage local{};
  socklen_t len = sizeof local;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) == 0)
    fill(local, p.localIp, p.localPort);
  return p;
}

}  // namespace

std::string ErrorResponse(int status, const std::string& reason, bool close) {
  std::string body = "{\"error\":\"" + reason + "\"}";
  return "HTTP/1.1 " + std::to_string(status) + " " + StatusText(status) +
         "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
         (close ? "\r\nConnection: close" : "") + "\r\n\r\n" + body;
}

struct ConnectionFront::Conn {
  enum class St { Reading, Working, Writing, Lingering };
  Conn(uint64_t i, int f, Peer p, const RequestCaps& caps)
      : id(i), fd(f), peer(std::move(p)), group(services::AddressGroup(peer.ip)), scan(caps) {}
  uint64_t id;
  int fd;
  Peer peer;
  std::string group;
  St st = St::Reading;
  bool registered = false, started = false, eof = false;
  uint32_t events = 0;
  std::string in;
  RequestScanner scan;
  int requests = 0;
  std::string out;
  size_t outPos = 0;
  bool closeAfter = false;
  double deadline = 0;
};

ConnectionFront::ConnectionFront(const FrontLimits& limits, int workers, Handler handler)
    : limits_(limits), handler_(std::move(handler)) {
  epoll_ = epoll_create1(EPOLL_CLOEXEC);
  wake_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  if (epoll_ < 0 || wake_ < 0) throw std::runtime_error("no epoll or eventfd");
  workers_.reserve(static_cast<size_t>(workers));
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

ConnectionFront::~ConnectionFront() {
  {
    std::lock_guard<std::mutex> lock(jobMu_);
    workersStop_ = true;
    jobs_.clear();
  }
  jobCv_.notify_all();
  for (auto& t : workers_) t.join();
  for (auto& [id, c] : conns_) ::close(c->fd);
  ::close(epoll_);
  ::close(wake_);
}

void ConnectionFront::Stop() {
  stop_ = true;
  uint64_t one = 1;
  [[maybe_unused]] ssize_t n = ::write(wake_, &one, sizeof one);
}

void ConnectionFront::Watch(Conn& c, uint32_t events) {
  if (events == 0) {
    // Unregistered while it has nothing to wait for: a hang-up would
    // otherwise be reported again and again.
    if (c.registered) epoll_ctl(epoll_, EPOLL_CTL_DEL, c.fd, nullptr);
    c.registered = false;
    c.events = 0;
    return;
  }
  if (c.registered && c.events == events) return;
  epoll_event ev{};
  ev.events = events;
  ev.data.u64 = c.id;
  epoll_ctl(epoll_, c.registered ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, c.fd, &ev);
  c.registered = true;
  c.events = events;
}

void ConnectionFront::Close(uint64_t id) {
  auto it = conns_.find(id);
  if (it == conns_.end()) return;
  Conn& c = *it->second;
  if (c.registered) epoll_ctl(epoll_, EPOLL_CTL_DEL, c.fd, nullptr);
  ::close(c.fd);
  if (auto g = perGroup_.find(c.group); g != perGroup_.end() && --g->second <= 0)
    perGroup_.erase(g);
  conns_.erase(it);
  open_ = conns_.size();
}

void ConnectionFront::Accept(int listenFd, double now) {
  for (;;) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    int fd =
        accept4(listenFd, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;  // none waiting, or out of descriptors until one closes
    auto c = std::make_unique<Conn>(nextId_++, fd, PeerOf(fd, addr), limits_.request);
    int& inGroup = perGroup_[c->group];
    const bool full =
        conns_.size() >= static_cast<size_t>(limits_.maxConnections) ||
        (limits_.maxConnectionsPerGroup > 0 && inGroup >= limits_.maxConnectionsPerGroup);
    if (full) {
      if (inGroup == 0) perGroup_.erase(c->group);
      const std::string busy = ErrorResponse(503, "too many connections", true);
      [[maybe_unused]] ssize_t n =
          ::send(fd, busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      ::close(fd);
      continue;
    }
    ++inGroup;
    int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    c->deadline = now + limits_.headSeconds;
    Conn& ref = *c;
    conns_.emplace(ref.id, std::move(c));
    open_ = conns_.size();
    Watch(ref, EPOLLIN);
  }
}

void ConnectionFront::OnReadable(Conn& c, double now) {
  char buf[16384];
  if (c.st == Conn::St::Lingering) {
    // Whatever the client still sends is read and dropped until it stops.
    for (;;) {
      ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
      if (n > 0) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      return Close(c.id);
    }
  }
  if (c.st != Conn::St::Reading) return;
  ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
  if (n < 0) {
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
    return Close(c.id);
  }
  if (n == 0) {
    // The client sent all it will; a complete request is still answered.
    c.eof = true;
    Watch(c, 0);
    Advance(c, now);
    return;
  }
  c.in.append(buf, static_cast<size_t>(n));
  Advance(c, now);
}

void ConnectionFront::Advance(Conn& c, double now) {
  const RequestCaps& caps = limits_.request;
  // Chunk framing aside, a request is at most this long.
  const size_t rawCap = caps.maxHeaderBytes + 2 * caps.maxBodyBytes + 65536;
  if (c.st == Conn::St::Reading && !c.in.empty()) {
    if (!c.started) {
      c.started = true;
      c.deadline = now + limits_.headSeconds;
    }
    const bool hadHead = c.scan.headDone();
    RequestScanner::State s = c.scan.Scan(c.in);
    if (!hadHead && c.scan.headDone()) {
      c.deadline = now + limits_.bodySeconds;
      if (s == RequestScanner::State::NeedMore && c.scan.expectsContinue()) {
        static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
        [[maybe_unused]] ssize_t n =
            ::send(c.fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
      }
    }
    if (s == RequestScanner::State::Refused)
      return Refuse(c, c.scan.status(), c.scan.reason(), now);
    if (s == RequestScanner::State::NeedMore && c.in.size() > rawCap)
      return Refuse(c, 413, "the body is too long", now);
    if (s == RequestScanner::State::Complete) {
      Job job{c.id, c.scan.Forwarded(c.in), c.peer,
              ++c.requests >= limits_.maxRequestsPerConnection || stop_ || c.eof};
      c.in.erase(0, c.scan.end());
      c.scan = RequestScanner(caps);
      c.started = false;
      c.st = Conn::St::Working;
      Watch(c, 0);
      {
        std::lock_guard<std::mutex> lock(jobMu_);
        jobs_.push_back(std::move(job));
      }
      jobCv_.notify_one();
      return;
    }
  }
  if (c.st == Conn::St::Reading && c.eof) return Close(c.id);
}

void ConnectionFront::Refuse(Conn& c, int status, const std::string& reason, double now) {
  // The request's bytes go at once, however many there were.
  std::string().swap(c.in);
  c.scan = RequestScanner(limits_.request);
  StartWrite(c, ErrorResponse(status, reason, true), true, now);
}

void ConnectionFront::StartWrite(Conn& c, std::string bytes, bool close, double now) {
  c.out = std::move(bytes);
  c.outPos = 0;
  c.closeAfter = close;
  c.st = Conn::St::Writing;
  c.deadline = now + limits_.writeSeconds;
  OnWritable(c, now);
}

void ConnectionFront::OnWritable(Conn& c, double now) {
  if (c.st != Conn::St::Writing) return;
  while (c.outPos < c.out.size()) {
    ssize_t n = ::send(c.fd, c.out.data() + c.outPos, c.out.size() - c.outPos, MSG_NOSIGNAL);
    if (n > 0) {
      c.outPos += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      Watch(c, EPOLLOUT);
      return;
    }
    return Close(c.id);
  }
  std::string().swap(c.out);
  if (c.closeAfter || c.eof || stop_) return Linger(c, now);
  c.st = Conn::St::Reading;
  c.deadline = now + limits_.idleSeconds;
  Watch(c, EPOLLIN);
  // A pipelined request may be waiting in the buffer already.
  Advance(c, now);
}

void ConnectionFront::Linger(Conn& c, double now) {
  if (stop_ || c.eof) return Close(c.id);
  // Closing with unread bytes would reset the connection and could destroy
  // the answer before the client reads it; the client gets a moment to
  // finish sending first.
  ::shutdown(c.fd, SHUT_WR);
  std::string().swap(c.in);
  c.st = Conn::St::Lingering;
  c.deadline = now + limits_.lingerSeconds;
  Watch(c, EPOLLIN);
}

void ConnectionFront::Expire(double now) {
  std::vector<uint64_t> late;
  for (auto& [id, c] : conns_)
    if (c->st != Conn::St::Working && now > c->deadline) late.push_back(id);
  for (uint64_t id : late) {
    auto it = conns_.find(id);
    if (it == conns_.end()) continue;
    Conn& c = *it->second;
    if (c.st == Conn::St::Reading && c.started && !stop_)
      Refuse(c, 408, "the request took too long", now);
    else
      Close(id);
  }
}

void ConnectionFront::TakeAnswers(double now) {
  std::vector<Done> done;
  {
    std::lock_guard<std::mutex> lock(doneMu_);
    done.swap(done_);
  }
  for (Done& d : done) {
    auto it = conns_.find(d.id);
    if (it == conns_.end()) continue;
    Conn& c = *it->second;
    StartWrite(c, std::move(d.answer.bytes), d.answer.close || c.eof || stop_, now);
  }
}

void ConnectionFront::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock<std::mutex> lock(jobMu_);
      jobCv_.wait(lock, [this] { return workersStop_ || !jobs_.empty(); });
      if (workersStop_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Answer a;
    try {
      a = handler_(job.request, job.peer, job.closeAfter);
    } catch (const std::exception&) {
      a = {ErrorResponse(500, "internal error", true), true};
    }
    {
      std::lock_guard<std::mutex> lock(doneMu_);
      done_.push_back({job.id, std::move(a)});
    }
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(wake_, &one, sizeof one);
  }
}

void ConnectionFront::Run(int listenFd) {
  if (stop_) {
    ::close(listenFd);
    return;
  }
  fcntl(listenFd, F_SETFL, fcntl(listenFd, F_GETFL) | O_NONBLOCK);
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.u64 = kListenerId;
  epoll_ctl(epoll_, EPOLL_CTL_ADD, listenFd, &ev);
  ev.data.u64 = kWakeId;
  epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &ev);

  bool draining = false;
  double drainEnd = 0, lastTick = 0;
  epoll_event events[256];
  for (;;) {
    int n = epoll_wait(epoll_, events, 256, kTickMs);
    const double now = Now();
    for (int i = 0; i < n; ++i) {
      const uint64_t id = events[i].data.u64;
      if (id == kListenerId) {
        if (!draining) Accept(listenFd, now);
        continue;
      }
      if (id == kWakeId) {
        uint64_t count;
        [[maybe_unused]] ssize_t r = ::read(wake_, &count, sizeof count);
        continue;
      }
      auto it = conns_.find(id);
      if (it == conns_.end()) continue;
      Conn& c = *it->second;
      if (c.st == Conn::St::Writing)
        OnWritable(c, now);
      else
        OnReadable(c, now);
    }
    TakeAnswers(now);
    if (now - lastTick >= kTickMs / 1000.0) {
      lastTick = now;
      Expire(now);
    }
    if (stop_ && !draining) {
      draining = true;
      drainEnd = now + limits_.drainSeconds;
      epoll_ctl(epoll_, EPOLL_CTL_DEL, listenFd, nullptr);
      ::close(listenFd);
    }
    if (draining) {
      // Only answers under way are finished; everything else goes now.
      std::vector<uint64_t> idle;
      for (auto& [cid, c] : conns_)
        if (c->st == Conn::St::Reading || c->st == Conn::St::Lingering) idle.push_back(cid);
      for (uint64_t cid : idle) Close(cid);
      if (conns_.empty() || now > drainEnd) break;
    }
  }
  std::vector<uint64_t> all;
  for (auto& [cid, c] : conns_) all.push_back(cid);
  for (uint64_t cid : all) Close(cid);
}

}  // namespace tl::server
