#pragma once
// The server's front: a few event loops that accept connections, read whole
// requests under the caps and deadlines below, answer each complete request
// in place and write the answer without blocking. A slow or silent
// connection costs a socket and a small buffer, never a thread, so a normal
// request is answered while hundreds of such connections are open; a client
// that does not read its answer cannot hold a thread either.
//
// Requests on one connection are answered one after the other in the order
// they came, pipelined ones included. Whatever the front refuses is answered
// with a status and "Connection: close", and the connection's buffers are
// freed at once.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/RequestScanner.h"

namespace tl::server {

struct FrontLimits {
  RequestCaps request;
  // Seconds: from a connection's first byte (or its opening) to the end of a
  // request's head; from the end of the head to the end of the body; a
  // kept-alive connection's wait for its next request; writing one answer;
  // the grace after the last answer for the client to stop sending.
  double headSeconds = 10, bodySeconds = 30, idleSeconds = 5, writeSeconds = 10, lingerSeconds = 2;
  // After Stop, how long answers under way may take to be written.
  double drainSeconds = 5;
  // Open connections in all and per address group (AddressGroup); 0 lifts
  // the cap per group (behind a proxy every connection is the proxy's).
  int maxConnections = 4096, maxConnectionsPerGroup = 128;
  int maxRequestsPerConnection = 1000;
};

struct Peer {
  std::string ip, localIp;
  int port = 0, localPort = 0;
};

class ConnectionFront {
 public:
  struct Answer {
    std::string bytes;  // the whole HTTP response
    bool close = false;
  };
  // Answers one complete request (its raw bytes); runs on the event loop
  // that read it, several loops at once. `closeAfter` asks for
  // "Connection: close" in the answer.
  using Handler =
      std::function<Answer(const std::string& request, const Peer& peer, bool closeAfter)>;

  // `loops` event loops, each answering one request at a time.
  ConnectionFront(const FrontLimits& limits, int loops, Handler handler);
  ~ConnectionFront();

  // Serves `listenFd` (bound and listening; the front makes it non-blocking
  // and closes it) until Stop, on the calling thread and loops-1 more.
  // Returns at once when Stop came first.
  void Run(int listenFd);
  // Safe from any thread, before, during or after Run: stops accepting,
  // drops requests not yet complete, writes the answers under way for at
  // most drainSeconds, then closes every connection.
  void Stop();

  // Open connections, for tests and the operator's view.
  size_t connections() const { return open_.load(); }

 private:
  struct Conn;
  struct Loop;

  void Serve(Loop& loop, int listenFd);
  void Accept(Loop& loop, int listenFd, double now);
  void OnReadable(Loop& loop, Conn& c, double now);
  void Advance(Loop& loop, Conn& c, double now);
  void Refuse(Loop& loop, Conn& c, int status, const std::string& reason, double now);
  void StartWrite(Loop& loop, Conn& c, std::string bytes, bool close, double now);
  void OnWritable(Loop& loop, Conn& c, double now);
  void Linger(Loop& loop, Conn& c, double now);
  void Close(Loop& loop, uint64_t id);
  void Expire(Loop& loop, double now);

  FrontLimits limits_;
  Handler handler_;
  std::vector<std::unique_ptr<Loop>> loops_;
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> nextId_{1};
  // Open connections in all and per group, shared by the loops.
  std::atomic<size_t> open_{0};
  std::mutex groupMu_;
  std::unordered_map<std::string, int> perGroup_;
};

// A short complete response with a JSON error body, for answers the front
// makes itself.
std::string ErrorResponse(int status, const std::string& reason, bool close);

}  // namespace tl::server
