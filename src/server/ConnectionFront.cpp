/*
 * Serves HTTP/1.1 on several epoll loops that share one listening socket. A connection stays with
 * the loop that accepted it: OnReadable feeds its bytes to Advance, which hands a complete request
 * to the handler on the loop's own thread, and StartWrite and OnWritable send the answer before
 * the connection reads again, lingers or closes. The loops share the stop flag, the id counter and
 * the connection counts. Close frees the Conn, so a Conn& must not be used after a call that can
 * lead there.
 */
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
#include <thread>

#include "services/AddressGroup.h"

namespace tl::server {

namespace {

// Connection ids start at 1 (nextId_), so 0 and the largest 64-bit value are free to mark the
// listener and the wake eventfd.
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
      // Both calls of fill share buf, so without this the local side could show the client's
      // address.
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

// The reason enters the JSON unescaped, so it must hold no quotes, backslashes or control
// characters. For "internal error" Content-Length is 10 + 14 + 2 = 26.
std::string ErrorResponse(int status, const std::string& reason, bool close) {
  std::string body = "{\"error\":\"" + reason + "\"}";
  return "HTTP/1.1 " + std::to_string(status) + " " + StatusText(status) +
         "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
         (close ? "\r\nConnection: close" : "") + "\r\n\r\n" + body;
}

// Destroying a Conn does not close fd; Close and ~Loop do that first. group is built from peer.ip,
// so peer must stay declared before it.
struct ConnectionFront::Conn {
  enum class St { Reading, Writing, Lingering };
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

// One event loop: its own epoll set and connections.
struct ConnectionFront::Loop {
  Loop() {
    epoll = epoll_create1(EPOLL_CLOEXEC);
    wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (epoll < 0 || wake < 0) throw std::runtime_error("no epoll or eventfd");
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = kWakeId;
    epoll_ctl(epoll, EPOLL_CTL_ADD, wake, &ev);
  }
  ~Loop() {
    for (auto& [id, c] : conns) ::close(c->fd);
    ::close(epoll);
    ::close(wake);
  }
  void Watch(Conn& c, uint32_t events) {
    if (events == 0) {
      // Unregistered while it has nothing to wait for: a hang-up would
      // otherwise be reported again and again.
      if (c.registered) epoll_ctl(epoll, EPOLL_CTL_DEL, c.fd, nullptr);
      c.registered = false;
      c.events = 0;
      return;
    }
    if (c.registered && c.events == events) return;
    epoll_event ev{};
    ev.events = events;
    ev.data.u64 = c.id;
    epoll_ctl(epoll, c.registered ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, c.fd, &ev);
    c.registered = true;
    c.events = events;
  }
  int epoll = -1, wake = -1;
  // The unique_ptr keeps each Conn at a fixed address, so a Conn& survives a rehash when others
  // are added.
  std::unordered_map<uint64_t, std::unique_ptr<Conn>> conns;
};

ConnectionFront::ConnectionFront(const FrontLimits& limits, int loops, Handler handler)
    : limits_(limits), handler_(std::move(handler)) {
  for (int i = 0; i < std::max(1, loops); ++i) loops_.push_back(std::make_unique<Loop>());
}

ConnectionFront::~ConnectionFront() = default;

void ConnectionFront::Stop() {
  // The flag goes first, so a loop woken by the write finds it set. A wake written before a loop
  // waits stays counted and ends its first wait.
  stop_ = true;
  for (auto& loop : loops_) {
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = ::write(loop->wake, &one, sizeof one);
  }
}

// Closing an id that is already gone does nothing. The id is passed by value because callers hand
// in c.id, which dies with the erase.
void ConnectionFront::Close(Loop& loop, uint64_t id) {
  auto it = loop.conns.find(id);
  if (it == loop.conns.end()) return;
  Conn& c = *it->second;
  if (c.registered) epoll_ctl(loop.epoll, EPOLL_CTL_DEL, c.fd, nullptr);
  ::close(c.fd);
  {
    std::lock_guard<std::mutex> lock(groupMu_);
    if (auto g = perGroup_.find(c.group); g != perGroup_.end() && --g->second <= 0)
      perGroup_.erase(g);
  }
  loop.conns.erase(it);
  --open_;
}

// Turns clients away with a 503 until one fits or none waits. A refused group with a count of 0
// loses its fresh map entry, so perGroup_ doesn't grow with refusals.
void ConnectionFront::Accept(Loop& loop, int listenFd, double now) {
  for (;;) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    int fd =
        accept4(listenFd, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;  // none waiting, another loop took it, or out of descriptors
    auto c = std::make_unique<Conn>(nextId_++, fd, PeerOf(fd, addr), limits_.request);
    bool full = false;
    {
      // Checking and counting under one lock keeps two loops from both taking the last place: with
      // 4095 of 4096 open, the second sees 4096 and refuses.
      std::lock_guard<std::mutex> lock(groupMu_);
      int& inGroup = perGroup_[c->group];
      full = open_ >= static_cast<size_t>(limits_.maxConnections) ||
             (limits_.maxConnectionsPerGroup > 0 && inGroup >= limits_.maxConnectionsPerGroup);
      if (!full) {
        ++inGroup;
        ++open_;
      } else if (inGroup == 0) {
        perGroup_.erase(c->group);
      }
    }
    if (full) {
      const std::string busy = ErrorResponse(503, "too many connections", true);
      [[maybe_unused]] ssize_t n =
          ::send(fd, busy.data(), busy.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      ::close(fd);
      continue;
    }
    int yes = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    c->deadline = now + limits_.headSeconds;
    Conn& ref = *c;
    loop.conns.emplace(ref.id, std::move(c));
    loop.Watch(ref, EPOLLIN);
    // One at a time: the other loops take the next ones.
    return;
  }
}

// A reading connection gets one recv of at most 16384 bytes per event. Level-triggered epoll
// reports the rest on the next wait, so a fast sender can't keep the loop to itself.
void ConnectionFront::OnReadable(Loop& loop, Conn& c, double now) {
  char buf[16384];
  if (c.st == Conn::St::Lingering) {
    // Whatever the client still sends is read and dropped until it stops.
    for (;;) {
      ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
      if (n > 0) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
      return Close(loop, c.id);
    }
  }
  if (c.st != Conn::St::Reading) return;
  ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
  if (n < 0) {
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
    return Close(loop, c.id);
  }
  if (n == 0) {
    // The client sent all it will; a complete request is still answered.
    c.eof = true;
    loop.Watch(c, 0);
  } else {
    c.in.append(buf, static_cast<size_t>(n));
  }
  Advance(loop, c, now);
}

// Answers at most one request per call. OnWritable calls back here for the next one once the
// answer is out, which keeps pipelined answers in order.
void ConnectionFront::Advance(Loop& loop, Conn& c, double now) {
  if (c.st == Conn::St::Reading && !c.in.empty()) {
    if (!c.started) {
      c.started = true;
      // Only the first byte restarts the head's time: with 10 seconds allowed, a client that
      // connects at 0 and first sends at 9 has until 19, however slowly the rest comes.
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
      return Refuse(loop, c, c.scan.status(), c.scan.reason(), now);
    // Chunk framing aside, a request is at most this long.
    const size_t rawCap = limits_.request.maxHeaderBytes + 2 * c.scan.bodyCap() + 65536;
    // The scanner caps the decoded total of a chunked body, so this bounds the raw bytes kept,
    // framing included: a one-byte chunk takes six bytes on the wire.
    if (s == RequestScanner::State::NeedMore && c.in.size() > rawCap)
      return Refuse(loop, c, 413, "the body is too long", now);
    if (s == RequestScanner::State::Complete) {
      // The scanner's offsets refer to c.in, so the copy comes before the erase and the erase
      // before the new scanner. With two 40-byte requests buffered, end() is 40 and the second
      // moves to the front.
      const std::string request = c.scan.Forwarded(c.in);
      const bool closeAfter = ++c.requests >= limits_.maxRequestsPerConnection || stop_ || c.eof;
      c.in.erase(0, c.scan.end());
      c.scan = RequestScanner(limits_.request);
      c.started = false;
      Answer a;
      try {
        a = handler_(request, c.peer, closeAfter);
      } catch (const std::exception&) {
        a = {ErrorResponse(500, "internal error", true), true};
      }
      // The handler ran for a while: deadlines count from its answer.
      return StartWrite(loop, c, std::move(a.bytes), a.close || closeAfter, Now());
    }
  }
  if (c.st == Conn::St::Reading && c.eof) return Close(loop, c.id);
}

void ConnectionFront::Refuse(Loop& loop, Conn& c, int status, const std::string& reason,
                             double now) {
  // The request's bytes go at once, however many there were.
  std::string().swap(c.in);
  c.scan = RequestScanner(limits_.request);
  StartWrite(loop, c, ErrorResponse(status, reason, true), true, now);
}

// Tries the socket at once and waits for EPOLLOUT only if send can't go on. The deadline covers
// the whole answer; partial progress doesn't extend it.
void ConnectionFront::StartWrite(Loop& loop, Conn& c, std::string bytes, bool close, double now) {
  c.out = std::move(bytes);
  c.outPos = 0;
  c.closeAfter = close;
  c.st = Conn::St::Writing;
  c.deadline = now + limits_.writeSeconds;
  OnWritable(loop, c, now);
}

void ConnectionFront::OnWritable(Loop& loop, Conn& c, double now) {
  if (c.st != Conn::St::Writing) return;
  while (c.outPos < c.out.size()) {
    ssize_t n = ::send(c.fd, c.out.data() + c.outPos, c.out.size() - c.outPos, MSG_NOSIGNAL);
    if (n > 0) {
      c.outPos += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      // Replaces EPOLLIN, so no further requests are read from a client that doesn't take its
      // answer.
      loop.Watch(c, EPOLLOUT);
      return;
    }
    return Close(loop, c.id);
  }
  std::string().swap(c.out);
  if (c.closeAfter || c.eof || stop_) return Linger(loop, c, now);
  c.st = Conn::St::Reading;
  c.deadline = now + limits_.idleSeconds;
  loop.Watch(c, EPOLLIN);
  // A pipelined request may be waiting in the buffer already.
  Advance(loop, c, now);
}

// The half-close tells the client the answer is over while its own bytes can still be read. Expire
// ends the wait after lingerSeconds if the client keeps sending.
void ConnectionFront::Linger(Loop& loop, Conn& c, double now) {
  if (stop_ || c.eof) return Close(loop, c.id);
  // Closing with unread bytes would reset the connection and could destroy
  // the answer before the client reads it; the client gets a moment to
  // finish sending first.
  ::shutdown(c.fd, SHUT_WR);
  std::string().swap(c.in);
  c.st = Conn::St::Lingering;
  c.deadline = now + limits_.lingerSeconds;
  loop.Watch(c, EPOLLIN);
}

// Late ids are collected first because Close erases from the map being walked. Only a request that
// has begun earns a 408, and Refuse gives it a new write deadline.
void ConnectionFront::Expire(Loop& loop, double now) {
  std::vector<uint64_t> late;
  for (auto& [id, c] : loop.conns)
    if (now > c->deadline) late.push_back(id);
  for (uint64_t id : late) {
    auto it = loop.conns.find(id);
    if (it == loop.conns.end()) continue;
    Conn& c = *it->second;
    if (c.st == Conn::St::Reading && c.started && !stop_)
      Refuse(loop, c, 408, "the request took too long", now);
    else
      Close(loop, id);
  }
}

void ConnectionFront::Serve(Loop& loop, int listenFd) {
  epoll_event ev{};
  ev.events = EPOLLIN | EPOLLEXCLUSIVE;
  ev.data.u64 = kListenerId;
  epoll_ctl(loop.epoll, EPOLL_CTL_ADD, listenFd, &ev);
  bool draining = false;
  double drainEnd = 0, lastTick = 0;
  epoll_event events[64];
  for (;;) {
    // Deadlines need a tick only while there are connections to time.
    int n = epoll_wait(loop.epoll, events, 64, loop.conns.empty() && !draining ? -1 : kTickMs);
    const double now = Now();
    for (int i = 0; i < n; ++i) {
      const uint64_t id = events[i].data.u64;
      if (id == kListenerId) {
        if (!draining) Accept(loop, listenFd, now);
        continue;
      }
      if (id == kWakeId) {
        uint64_t count;
        // Reading resets the counter; otherwise the eventfd would stay readable and the loop would
        // spin.
        [[maybe_unused]] ssize_t r = ::read(loop.wake, &count, sizeof count);
        continue;
      }
      auto it = loop.conns.find(id);
      if (it == loop.conns.end()) continue;
      Conn& c = *it->second;
      // The state picks the method, not the event bits: a hang-up or error shows in what the next
      // send or recv returns.
      if (c.st == Conn::St::Writing)
        OnWritable(loop, c, now);
      else
        OnReadable(loop, c, now);
    }
    if (now - lastTick >= kTickMs / 1000.0) {
      lastTick = now;
      Expire(loop, now);
    }
    // Each loop removes the listener from its own epoll set and keeps its own drain end.
    if (stop_ && !draining) {
      draining = true;
      drainEnd = now + limits_.drainSeconds;
      epoll_ctl(loop.epoll, EPOLL_CTL_DEL, listenFd, nullptr);
    }
    if (draining) {
      // Only answers being written are finished; everything else goes now.
      std::vector<uint64_t> idle;
      for (auto& [cid, c] : loop.conns)
        if (c->st != Conn::St::Writing) idle.push_back(cid);
      for (uint64_t cid : idle) Close(loop, cid);
      if (loop.conns.empty() || now > drainEnd) break;
    }
  }
  std::vector<uint64_t> all;
  for (auto& [cid, c] : loop.conns) all.push_back(cid);
  for (uint64_t cid : all) Close(loop, cid);
}

void ConnectionFront::Run(int listenFd) {
  if (!stop_) {
    // Several loops can wake for the same client, and one that loses the race must get an error
    // from accept4 rather than block.
    fcntl(listenFd, F_SETFL, fcntl(listenFd, F_GETFL) | O_NONBLOCK);
    std::vector<std::thread> others;
    for (size_t i = 1; i < loops_.size(); ++i)
      others.emplace_back([this, i, listenFd] { Serve(*loops_[i], listenFd); });
    Serve(*loops_[0], listenFd);
    // Joined before the close, so no loop still uses the descriptor when its number becomes free
    // for reuse.
    for (auto& t : others) t.join();
  }
  ::close(listenFd);
}

}  // namespace tl::server
