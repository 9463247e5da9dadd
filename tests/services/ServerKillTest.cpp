// tidelorn-server killed with SIGKILL while coupons are being spent loses no
// answered spend and never pays a coupon more often than its uses: one
// server on SQLite, or one of three on a shared PostgreSQL store while the
// other two keep serving.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "StoreServer.h"
#include "TestStores.h"

namespace tl::test {
namespace {

constexpr int kCoupons = 40, kUses = 5;

struct ServerKill : StoreTest {};
TL_STORE_SUITE(ServerKill);

TEST_P(ServerKill, AnsweredSpendsSurviveAndNoCouponPaysTooOften) {
  {
    services::ServicesCore core(store->uri(), 1);
    for (int i = 0; i < kCoupons; ++i) core.AddCoupon(10000000 + i, 100 + i, kUses);
  }
  const int instances = GetParam() == StoreKind::Postgres ? 3 : 1;
  std::vector<std::unique_ptr<StoreServer>> servers;
  for (int i = 0; i < instances; ++i) {
    servers.push_back(std::make_unique<StoreServer>(
        store->uri(), store->dir().str() + "/port" + std::to_string(i),
        std::vector<std::string>{"--trust-forwarded-for"}));
    ASSERT_GT(servers.back()->port(), 0) << i;
  }

  std::mutex mu;
  std::map<int, int> answered;  // coupon -> spends answered with its payment
  std::atomic<int> total{0}, finished{0};
  std::vector<std::thread> clients;
  // A hang guard, not a speed bound: on a stalled server the clients and the
  // wait below give up instead of spinning until CTest's own time-out.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  const auto pastGiveUp = [&] { return std::chrono::steady_clock::now() > giveUp; };
  for (int t = 0; t < 18; ++t)
    clients.emplace_back([&, t] {
      httplib::Client c("127.0.0.1", servers[static_cast<size_t>(t % instances)]->port());
      c.set_connection_timeout(5, 0);
      c.set_read_timeout(5, 0);
      c.set_write_timeout(5, 0);
      // Each player behind the proxy has an address of their own, so the
      // failed-guess budgets stay out of the way.
      const httplib::Headers from = {{"X-Forwarded-For", "10." + std::to_string(t) + ".0.1"}};
      // Each client spends a coupon until it answers 0 (used up), then the
      // next, from a start of its own, so many spend the same coupon at once.
      int n = (t * 7) % kCoupons;
      for (int visited = 0; visited < kCoupons && !pastGiveUp();) {
        auto r = c.Post("/Velmora/SpendCoupon.php", from, "num=" + std::to_string(10000000 + n),
                        "application/x-www-form-urlencoded");
        if (!r || r->status != 200) break;  // the server is gone
        if (r->body == std::to_string(100 + n)) {
          std::lock_guard<std::mutex> lock(mu);
          ++answered[n];
          ++total;
        } else {
          n = (n + 1) % kCoupons;
          ++visited;
        }
      }
      ++finished;
    });
  // Kill the first in the middle of the spending.
  while (total < kCoupons * kUses / 3 && finished < static_cast<int>(clients.size()) &&
         !pastGiveUp())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(pastGiveUp()) << "the spends stalled before the kill";
  const int status = servers[0]->Stop(SIGKILL);
  ASSERT_TRUE(WIFSIGNALED(status));
  for (auto& t : clients) t.join();
  for (size_t i = 1; i < servers.size(); ++i) {
    const int s = servers[i]->Stop(SIGTERM);
    EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 0) << i;
  }

  // A server starts again on the store, which has every answered spend and
  // no more than each coupon's uses.
  {
    StoreServer again(store->uri(), store->dir().str() + "/port-again");
    ASSERT_GT(again.port(), 0);
    const int s = again.Stop(SIGTERM);
    EXPECT_TRUE(WIFEXITED(s) && WEXITSTATUS(s) == 0);
  }
  services::ServicesCore core(store->uri(), 1);
  auto coupons = core.Coupons();
  ASSERT_EQ(coupons.size(), static_cast<size_t>(kCoupons));
  int paid = 0;
  for (const services::Coupon& c : coupons) {
    const int n = c.number - 10000000;
    EXPECT_LE(c.spent, kUses) << n;
    EXPECT_EQ(c.spent + c.usesLeft, kUses) << n;
    EXPECT_GE(c.spent, answered[n]) << n;
    paid += answered[n];
  }
  EXPECT_GE(paid, kCoupons * kUses / 3);
}

}  // namespace
}  // namespace tl::test
