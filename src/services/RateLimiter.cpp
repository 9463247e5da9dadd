/*
 * Keeps token buckets in memory and decides whether an attempt may go ahead. Reserve checks the
 * address, group and server buckets and draws on them under one lock; Refund puts back what was
 * drawn. No timer runs: a bucket catches up from the elapsed time when it is looked at. A key
 * without an entry counts as full, which is why refilled entries can be dropped.
 */
#include "services/RateLimiter.h"

#include <algorithm>

#include "services/AddressGroup.h"

namespace tl::services {

AttemptLimits CouponLimits() {
  AttemptLimits l;
  l.perAddress = {10, 6};
  l.perGroup = {30, 2};
  l.server = {300, 0.1};
  l.cleanPassesServerBudget = true;
  return l;
}

AttemptLimits SignInLimits() {
  AttemptLimits l;
  l.perAddress = {0, 1};  // groups only: a household shares one address
  l.perGroup = {20, 30};
  l.server = {200, 1};
  return l;
}

void RateLimiter::Refill(const BucketRule& rule, Bucket& b, double now) {
  // Tokens are fractional: with a burst of 10 and 6 s per token, a bucket at 4 holds 6.5 after 15
  // s.
  if (now > b.at) b.tokens = std::min(rule.burst, b.tokens + (now - b.at) / rule.refillSeconds);
  b.at = now;
}

RateLimiter::Bucket* RateLimiter::Table::Find(const std::string& key, double now) {
  auto it = map_.find(key);
  if (it == map_.end()) return nullptr;
  // Splicing moves the node without invalidating the iterators that map_ holds.
  lru_.splice(lru_.begin(), lru_, it->second);
  Refill(rule_, it->second->second, now);
  return &it->second->second;
}

RateLimiter::Bucket& RateLimiter::Table::Get(const std::string& key, double now) {
  if (Bucket* b = Find(key, now)) return *b;
  if (map_.size() >= max_ && !lru_.empty()) {
    // Full: the entry unused for longest goes, refilled or not.
    map_.erase(lru_.back().first);
    lru_.pop_back();
  }
  lru_.emplace_front(key, Bucket{rule_.burst, now});
  map_.emplace(key, lru_.begin());
  return lru_.front().second;
}

void RateLimiter::Table::DropRefilled(double now) {
  // Like a cache's expiry: at most two of the oldest per call, so the cost
  // stays constant while idle entries still drain away.
  for (int i = 0; i < 2 && !lru_.empty(); ++i) {
    Bucket& b = lru_.back().second;
    Refill(rule_, b, now);
    // Only the tail is looked at; a tail still refilling ends the call, even if fuller entries
    // stand before it.
    if (b.tokens < rule_.burst) return;
    map_.erase(lru_.back().first);
    lru_.pop_back();
  }
}

RateLimiter::RateLimiter(const AttemptLimits& limits, Clock clock)
    : limits_(limits),
      clock_(std::move(clock)),
      addresses_(limits.perAddress, limits.maxTracked),
      groups_(limits.perGroup, limits.maxTracked) {
  server_.tokens = limits.server.burst;
  server_.at = Now();
}

double RateLimiter::Now() const {
  if (clock_) return clock_();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::optional<AttemptBudget::Ticket> RateLimiter::Reserve(const std::string& address) {
  Ticket t{address, AddressGroup(address), false};
  std::lock_guard<std::mutex> lock(mu_);
  const double now = Now();
  addresses_.DropRefilled(now);
  groups_.DropRefilled(now);
  const bool useAddress = limits_.perAddress.enabled(), useGroup = limits_.perGroup.enabled();
  Bucket* a = useAddress ? addresses_.Find(t.address, now) : nullptr;
  Bucket* g = useGroup ? groups_.Find(t.group, now) : nullptr;
  // Checked before the server budget is touched, so an address that is refused here costs the
  // server no token.
  if ((a && a->tokens < 1) || (g && g->tokens < 1)) return std::nullopt;
  // Clean: nothing on record against the address or its group.
  const bool clean =
      (!a || a->tokens >= limits_.perAddress.burst) && (!g || g->tokens >= limits_.perGroup.burst);
  if (limits_.server.enabled()) {
    Refill(limits_.server, server_, now);
    if (server_.tokens >= 1) {
      server_.tokens -= 1;
      // Stays false for a clean attempt let past a spent budget, so Refund does not return a token
      // that was never taken.
      t.server = true;
    } else if (!(clean && limits_.cleanPassesServerBudget)) {
      return std::nullopt;
    }
  }
  // Entries are made only now, for attempts that go ahead.
  if (useAddress) addresses_.Get(t.address, now).tokens -= 1;
  if (useGroup) groups_.Get(t.group, now).tokens -= 1;
  return t;
}

void RateLimiter::Refund(const Ticket& t) {
  std::lock_guard<std::mutex> lock(mu_);
  const double now = Now();
  auto giveBack = [&](Bucket* b, const BucketRule& rule) {
    if (b) b->tokens = std::min(rule.burst, b->tokens + 1);
  };
  // Find rather than Get: an entry dropped since the reservation already counts as full and need
  // not be made again.
  if (limits_.perAddress.enabled()) giveBack(addresses_.Find(t.address, now), limits_.perAddress);
  if (limits_.perGroup.enabled()) giveBack(groups_.Find(t.group, now), limits_.perGroup);
  if (t.server) {
    Refill(limits_.server, server_, now);
    giveBack(&server_, limits_.server);
  }
}

size_t RateLimiter::tracked() const {
  std::lock_guard<std::mutex> lock(mu_);
  return addresses_.size() + groups_.size();
}

}  // namespace tl::services
