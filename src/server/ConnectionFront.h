#pragma once
// The server's front: one thread that accepts connections and reads whole
// requests under the caps and deadlines below, and a pool of workers that
// only ever see complete requests. A slow or silent connection costs a
// socket and a small buffer, never a worker, so a normal request is answered
// while hundreds of such connections are open. Answers are written by the
// front thread too, so a client that does not read cannot hold a worker.
//
// Requests on one connection are answered one after the other in the order
// they came, pipelined ones included. Whatever the front refuses is answered
// with a status and "Connection: close", and the connection's buffers are
// freed at once.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
  // Answers one complete request (its raw bytes); runs on a worker.
  // `closeAfter` asks for "Connection: close" in the answer.
  using Handler =
      std::function<Answer(const std::string& request, const Peer& peer, bool closeAfter)>;

  ConnectionFront(const FrontLimits& limits, int workers, Handler handler);
  ~ConnectionFront();

  // Serves `listenFd` (bound and listening; the front makes it non-blocking
  // and closes it) until Stop. Returns at once when Stop came first.
  void Run(int listenFd);
  // Safe from any thread, before, during or after Run: stops accepting,
  // drops requests not yet complete, writes the answers under way for at
  // most drainSeconds, then closes every connection.
  void Stop();

  // Open connections, for tests and the operator's view.
  size_t connections() const { return open_.load(); }

 private:
  struct Conn;
  struct Done {
    uint64_t id;
    Answer answer;
  };

  void Accept(int listenFd, double now);
  void OnReadable(Conn& c, double now);
  void Advance(Conn& c, double now);
  void Refuse(Conn& c, int status, const std::string& reason, double now);
  void StartWrite(Conn& c, std::string bytes, bool close, double now);
  void OnWritable(Conn& c, double now);
  void Linger(Conn& c, double now);
  void Close(uint64_t id);
  void Watch(Conn& c, uint32_t events);
  void Expire(double now);
  void TakeAnswers(double now);
  void Work();

  FrontLimits limits_;
  Handler handler_;
  int epoll_ = -1, wake_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<size_t> open_{0};
  uint64_t nextId_ = 1;
  std::unordered_map<uint64_t, std::unique_ptr<Conn>> conns_;
  std::unordered_map<std::string, int> perGroup_;

  // Complete requests for the workers, and their answers for the front.
  struct Job {
    uint64_t id;
    std::string request;
    Peer peer;
    bool closeAfter;
  };
  std::mutex jobMu_;
  std::condition_variable jobCv_;
  std::deque<Job> jobs_;
  bool workersStop_ = false;
  std::mutex doneMu_;
  std::vector<Done> done_;
  std::vector<std::thread> workers_;
};

// A short complete response with a JSON error body, for answers the front
// makes itself.
std::string ErrorResponse(int status, const std::string& reason, bool close);

}  // namespace tl::server
