#pragma once
// Budgets of attempts (failed coupon guesses, new accounts), each a token
// bucket: `burst` attempts, refilled one every `refillSeconds`. An attempt
// is reserved before it is carried out, so attempts that arrive at once can
// never overrun a bucket, and given back when it turns out not to count (a
// coupon that paid). Thread-safe; every call costs constant time.
//
// Buckets are kept per address, per address group (AddressGroup) and for
// the whole server. The tables of addresses and groups are bounded: the
// least recently used entry makes room for a new one, and entries that have
// refilled are dropped as they are met, so a spray of addresses costs a
// fixed amount of memory and no sweep.
#include <chrono>
#include <cstddef>
#include <functional>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace tl::services {

struct BucketRule {
  double burst = 10, refillSeconds = 6;
  bool enabled() const { return burst > 0; }
};

struct AttemptLimits {
  BucketRule perAddress, perGroup, server;
  // With an exhausted server budget, an address whose address and group have
  // no failed attempt on record still gets its attempt: a spray elsewhere
  // cannot lock out a player who never failed. The price is at most one
  // attempt past the server budget per address group not seen recently.
  bool cleanPassesServerBudget = false;
  size_t maxTracked = 65536;  // entries in each table
};

// Failed coupon guesses: 10 per address (then one per 6 s), 30 per group
// (then one per 2 s), 300 for the server (then 10 a second).
AttemptLimits CouponLimits();
// New accounts: 20 per group (then one per 30 s), 200 for the server (then
// one a second).
AttemptLimits SignInLimits();

// The shape a shared store's limiter would take as well.
class AttemptBudget {
 public:
  struct Ticket {
    std::string address, group;
    bool server = false;  // drew on the server budget
  };
  virtual ~AttemptBudget() = default;
  // Reserves one attempt for `address`; none (nothing reserved) when a
  // budget it draws on is spent.
  virtual std::optional<Ticket> Reserve(const std::string& address) = 0;
  // Gives a reserved attempt back.
  virtual void Refund(const Ticket& ticket) = 0;
};

class RateLimiter final : public AttemptBudget {
 public:
  using Clock = std::function<double()>;  // seconds, monotonic
  explicit RateLimiter(const AttemptLimits& limits, Clock clock = {});

  std::optional<Ticket> Reserve(const std::string& address) override;
  void Refund(const Ticket& ticket) override;
  // Entries kept in the address and group tables, for tests.
  size_t tracked() const;

 private:
  struct Bucket {
    double tokens = 0, at = 0;
  };
  // A bounded table of buckets in least-recently-used order.
  class Table {
   public:
    Table(const BucketRule& rule, size_t max) : rule_(rule), max_(max) {}
    // The bucket of `key`, refilled to `now`; null when the rule is off.
    Bucket* Find(const std::string& key, double now);
    Bucket& Get(const std::string& key, double now);
    void DropRefilled(double now);
    size_t size() const { return map_.size(); }
    const BucketRule& rule() const { return rule_; }

   private:
    using Entry = std::pair<std::string, Bucket>;
    BucketRule rule_;
    size_t max_;
    std::list<Entry> lru_;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> map_;
  };

  double Now() const;
  static void Refill(const BucketRule& rule, Bucket& b, double now);

  AttemptLimits limits_;
  Clock clock_;
  mutable std::mutex mu_;
  Table addresses_, groups_;
  Bucket server_;
};

}  // namespace tl::services
