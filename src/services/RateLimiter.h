#pragma once
// Failed attempts per client: each client has a bucket of `burst` attempts
// that refills one attempt every `refillSeconds`. Thread-safe. The table of
// clients is capped; when it is full of clients still being limited, new
// clients are refused too, so spraying addresses cannot wipe the limits.
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

namespace tl::services {

class ServicesCore;

// Failed attempts per client, wherever they are counted.
class AttemptLimiter {
 public:
  virtual ~AttemptLimiter() = default;
  // Whether `client` may make an attempt now (does not use one up).
  virtual bool Allowed(const std::string& client) = 0;
  // Uses up one attempt of `client` after a failure.
  virtual void Failed(const std::string& client) = 0;
};

// Counted in this process: for a server that is the only one on its store.
class RateLimiter : public AttemptLimiter {
 public:
  using Clock = std::function<double()>;  // seconds, monotonic
  RateLimiter(double burst, double refillSeconds, size_t maxClients = 65536, Clock clock = {});

  bool Allowed(const std::string& client) override;
  void Failed(const std::string& client) override;

 private:
  struct Bucket {
    double tokens;
    double at;
  };
  double Now() const;
  void Refill(Bucket& b, double now) const;

  double burst_, refill_;
  size_t max_;
  Clock clock_;
  std::mutex mu_;
  std::unordered_map<std::string, Bucket> buckets_;
};

// Counted in a PostgreSQL store, so that every instance on it sees the
// attempts sent to any of them; the same buckets as RateLimiter's.
class StoreAttemptLimiter : public AttemptLimiter {
 public:
  StoreAttemptLimiter(ServicesCore& core, double burst, double refillSeconds)
      : core_(core), burst_(burst), refill_(refillSeconds) {}
  bool Allowed(const std::string& client) override;
  void Failed(const std::string& client) override;

 private:
  ServicesCore& core_;
  double burst_, refill_;
};

}  // namespace tl::services
