#pragma once
// Attempt budgets kept in a PostgreSQL store, so that every server instance
// on it draws on the same buckets: the guesses sent to any instance count
// against the guesser everywhere. The same buckets and rules as RateLimiter
// (per address, per address group, for the whole service), reserved before
// the attempt and refunded when it does not count, on the database's clock.
// The service's budget is split into equal shares by address group (each at
// least one group's burst), so that attempts from different players do not
// all wait for one row.
#include <atomic>
#include <string>

#include "services/RateLimiter.h"

namespace tl::services {

class ServicesCore;

// The functions and table the budgets use, part of the PostgreSQL schema.
extern const char kAttemptBudgetSchema[];

class SharedAttemptBudget final : public AttemptBudget {
 public:
  // `name` keeps this budget's buckets apart from other budgets' in the
  // store; `core` (a PostgreSQL store) must outlive the budget.
  SharedAttemptBudget(ServicesCore& core, std::string name, const AttemptLimits& limits);

  std::optional<Ticket> Reserve(const std::string& address) override;
  void Refund(const Ticket& ticket) override;

 private:
  // The row of the service's budget that `group` draws on.
  std::string ServiceKey(const std::string& group) const;

  ServicesCore& core_;
  std::string name_;
  AttemptLimits limits_;
  int shares_;  // rows of the service's budget
  std::atomic<uint64_t> reserves_{0};
};

}  // namespace tl::services
