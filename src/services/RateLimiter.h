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

class RateLimiter {
 public:
  using Clock = std::function<double()>;  // seconds, monotonic
  RateLimiter(double burst, double refillSeconds, size_t maxClients = 65536, Clock clock = {});

  // Whether `client` may make an attempt now (does not use one up).
  bool Allowed(const std::string& client);
  // Uses up one attempt of `client` after a failure.
  void Failed(const std::string& client);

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

}  // namespace tl::services
