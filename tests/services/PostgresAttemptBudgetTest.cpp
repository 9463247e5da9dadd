// The attempt budgets two processes share through one PostgreSQL store: two
// stores opened on one database stand for two server instances.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "TestStores.h"
#include "services/SharedAttemptBudget.h"

namespace tl::test {
namespace {

using namespace services;

struct PostgresAttemptBudget : ::testing::Test {
  void SetUp() override {
    if (PostgresClusterUri().empty())
      GTEST_SKIP() << "no PostgreSQL cluster (run through tests/services/with_postgres.sh)";
    store = std::make_unique<TestStore>(StoreKind::Postgres);
    a = std::make_unique<ServicesCore>(store->uri(), 8);
    b = std::make_unique<ServicesCore>(store->uri(), 8);
  }
  static AttemptLimits Limits() {
    AttemptLimits l;
    l.perAddress = {3, 1000};
    l.perGroup = {5, 1000};
    l.server = {1000, 1000};
    return l;
  }
  std::unique_ptr<TestStore> store;
  std::unique_ptr<ServicesCore> a, b;
};

TEST_F(PostgresAttemptBudget, AttemptsAtEitherInstanceDrawOnTheSameBuckets) {
  SharedAttemptBudget onA(*a, "coupon", Limits()), onB(*b, "coupon", Limits());
  EXPECT_TRUE(onA.Reserve("10.0.0.1"));
  EXPECT_TRUE(onB.Reserve("10.0.0.1"));
  auto third = onA.Reserve("10.0.0.1");
  ASSERT_TRUE(third);
  EXPECT_FALSE(onB.Reserve("10.0.0.1"));  // the address's three are spent
  // A refund at one instance is seen at the other.
  onA.Refund(*third);
  EXPECT_TRUE(onB.Reserve("10.0.0.1"));
  // The group's five hold across both: the refund gave one back, so two
  // neighbours get one each, at either instance, and a third none.
  EXPECT_TRUE(onA.Reserve("10.0.0.2"));
  EXPECT_TRUE(onB.Reserve("10.0.0.3"));
  EXPECT_FALSE(onA.Reserve("10.0.0.4"));
  // Another budget's buckets are its own.
  SharedAttemptBudget signIns(*b, "signin", Limits());
  EXPECT_TRUE(signIns.Reserve("10.0.0.1"));
}

TEST_F(PostgresAttemptBudget, ManyThreadsAtBothInstancesNeverOverrunTheBurst) {
  SharedAttemptBudget onA(*a, "coupon", Limits()), onB(*b, "coupon", Limits());
  std::atomic<int> granted{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int i = 0; i < 32; ++i)
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      granted += (i % 2 ? onA : onB).Reserve("10.1.1." + std::to_string(i)).has_value();
    });
  go = true;
  for (auto& t : threads) t.join();
  EXPECT_EQ(granted, 5);  // the group's burst
}

}  // namespace
}  // namespace tl::test
