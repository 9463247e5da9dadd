#include "services/RateLimiter.h"

#include <algorithm>

#include "services/ServicesCore.h"

namespace tl::services {

RateLimiter::RateLimiter(double burst, double refillSeconds, size_t maxClients, Clock clock)
    : burst_(burst), refill_(refillSeconds), max_(maxClients), clock_(std::move(clock)) {}

double RateLimiter::Now() const {
  if (clock_) return clock_();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void RateLimiter::Refill(Bucket& b, double now) const {
  if (now > b.at) b.tokens = std::min(burst_, b.tokens + (now - b.at) / refill_);
  b.at = now;
}

bool RateLimiter::Allowed(const std::string& client) {
  std::lock_guard<std::mutex> lock(mu_);
  double now = Now();
  auto it = buckets_.find(client);
  if (it == buckets_.end()) {
    if (buckets_.size() < max_) return true;
    // Forget the clients whose bucket has refilled: they lose nothing.
    for (auto i = buckets_.begin(); i != buckets_.end();) {
      Refill(i->second, now);
      i = i->second.tokens >= burst_ ? buckets_.erase(i) : std::next(i);
    }
    return buckets_.size() < max_;
  }
  Refill(it->second, now);
  return it->second.tokens >= 1;
}

void RateLimiter::Failed(const std::string& client) {
  std::lock_guard<std::mutex> lock(mu_);
  double now = Now();
  auto it = buckets_.find(client);
  if (it == buckets_.end()) {
    if (buckets_.size() >= max_) return;
    it = buckets_.emplace(client, Bucket{burst_, now}).first;
  }
  Refill(it->second, now);
  it->second.tokens = std::max(0.0, it->second.tokens - 1);
}

bool StoreAttemptLimiter::Allowed(const std::string& client) {
  return core_.AttemptAllowed(client, burst_, refill_);
}

void StoreAttemptLimiter::Failed(const std::string& client) {
  core_.AttemptFailed(client, burst_, refill_);
}

}  // namespace tl::services
