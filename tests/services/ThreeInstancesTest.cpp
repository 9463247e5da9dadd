// Three tidelorn-server processes on one PostgreSQL store serve the same
// players: what must agree between them lives in the database.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "StoreServer.h"
#include "TestStores.h"
#include "services/Base64.h"

namespace tl::test {
namespace {

using nlohmann::json;

struct ThreeInstances : ::testing::Test {
  void SetUp() override {
    if (PostgresClusterUri().empty())
      GTEST_SKIP() << "no PostgreSQL cluster (run through tests/services/with_postgres.sh)";
    store = std::make_unique<TestStore>(StoreKind::Postgres);
    // The schema first, so the three start on it together.
    { services::ServicesCore made(store->uri(), 1); }
    for (int i = 0; i < 3; ++i) {
      servers.push_back(std::make_unique<StoreServer>(
          store->uri(), store->dir().str() + "/port" + std::to_string(i),
          std::vector<std::string>{"--trust-forwarded-for"}));
      ASSERT_GT(servers.back()->port(), 0) << i;
    }
  }
  httplib::Client Client(size_t i) {
    httplib::Client c("127.0.0.1", servers[i % servers.size()]->port());
    c.set_connection_timeout(5, 0);
    c.set_read_timeout(10, 0);
    return c;
  }
  httplib::Result Spend(size_t i, int number) {
    return Client(i).Post("/Velmora/SpendCoupon.php", "num=" + std::to_string(number),
                          "application/x-www-form-urlencoded");
  }
  static httplib::Headers Bearer(const std::string& token) {
    return {{"Authorization", "Bearer " + token}};
  }

  std::unique_ptr<TestStore> store;
  std::vector<std::unique_ptr<StoreServer>> servers;
};

// A hundred players, each from an address of their own behind the proxy, so
// that the failed-guess limit stays out of the way.
TEST_F(ThreeInstances, AHundredParallelSpendsOfASingleUseCouponPayOnce) {
  { services::ServicesCore(store->uri(), 1).AddCoupon(12345678, 5000, 1); }
  std::atomic<int> paid{0}, zero{0}, other{0};
  std::atomic<bool> go{false};
  std::vector<std::thread> clients;
  for (size_t i = 0; i < 100; ++i)
    clients.emplace_back([&, i] {
      httplib::Client c = Client(i);
      // The connection is open before the start, so the spends meet.
      c.Get("/v1/status");
      while (!go) std::this_thread::yield();
      const httplib::Headers from = {{"X-Forwarded-For", "10." + std::to_string(i) + ".0.1"}};
      auto r = c.Post("/Velmora/SpendCoupon.php", from, "num=12345678",
                      "application/x-www-form-urlencoded");
      if (r && r->status == 200 && r->body == "5000")
        ++paid;
      else if (r && r->status == 200 && r->body == "0")
        ++zero;
      else
        ++other;
    });
  go = true;
  for (auto& t : clients) t.join();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(zero, 99);
  EXPECT_EQ(other, 0);
  auto coupons = services::ServicesCore(store->uri(), 1).Coupons();
  ASSERT_EQ(coupons.size(), 1u);
  EXPECT_EQ(coupons[0].spent, 1);
  EXPECT_EQ(coupons[0].usesLeft, 0);
}

// Two games of one player open a slot, then commit it at the same moment
// through different instances; the next open, through the third, keeps the
// longest played time whichever commit came first.
TEST_F(ThreeInstances, TwoGamesCommittingOneSlotSettleByTheLongestPlayedTime) {
  auto signin = Client(0).Post("/v1/signin", R"({"name":"Ana"})", "application/json");
  ASSERT_TRUE(signin && signin->status == 200);
  const std::string token = json::parse(signin->body)["token"];
  struct Case {
    int64_t playedA, playedB;
    std::string winner;
  } cases[] = {{23 * 3600 * 1000LL, 8 * 3600 * 1000LL, "from A"},
               {8 * 3600 * 1000LL, 23 * 3600 * 1000LL, "from B"}};
  int n = 0;
  for (const Case& c : cases) {
    const std::string slot = "/v1/savedgames/slot" + std::to_string(n++);
    auto a = Client(0).Post(slot + "/open", Bearer(token), "{}", "application/json");
    auto b = Client(1).Post(slot + "/open", Bearer(token), "{}", "application/json");
    ASSERT_TRUE(a && a->status == 200 && b && b->status == 200);
    const int64_t version = json::parse(a->body)["slot"]["version"];
    ASSERT_EQ(json::parse(b->body)["slot"]["version"], version);
    auto commit = [&](size_t instance, int64_t played, const std::string& data) {
      json body = {{"version", version},
                   {"description", data},
                   {"playedMs", played},
                   {"data", services::Base64Encode(data)}};
      auto r =
          Client(instance).Post(slot + "/commit", Bearer(token), body.dump(), "application/json");
      return r ? r->status : -1;
    };
    int statusA = 0, statusB = 0;
    std::thread ta([&] { statusA = commit(0, c.playedA, "from A"); });
    std::thread tb([&] { statusB = commit(1, c.playedB, "from B"); });
    ta.join();
    tb.join();
    ASSERT_EQ(statusA, 200);
    ASSERT_EQ(statusB, 200);
    auto opened = Client(2).Post(slot + "/open", Bearer(token), "{}", "application/json");
    ASSERT_TRUE(opened && opened->status == 200);
    auto read = Client(2).Get(slot, Bearer(token));
    ASSERT_TRUE(read && read->status == 200);
    EXPECT_EQ(services::Base64Decode(json::parse(read->body)["data"].get<std::string>()), c.winner);
    // The loser is gone: every instance reads the winner.
    for (size_t i = 0; i < 3; ++i)
      EXPECT_EQ(json::parse(Client(i).Get(slot, Bearer(token))->body)["slot"]["description"],
                c.winner)
          << i;
  }
}

TEST_F(ThreeInstances, TheCouponLimitCountsGuessesSentToAnyInstance) {
  { services::ServicesCore(store->uri(), 1).AddCoupon(12345678, 5000, 1); }
  // The server's burst is ten failed guesses, wherever they were sent.
  for (size_t i = 0; i < 10; ++i) {
    auto r = Spend(i, 1000 + static_cast<int>(i));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << i;
    EXPECT_EQ(r->body, "0") << i;
  }
  for (size_t i = 0; i < 3; ++i) {
    auto r = Spend(i, 12345678);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 429) << i;
  }
  EXPECT_EQ(services::ServicesCore(store->uri(), 1).Coupons()[0].usesLeft, 1);
}

// A score reported through one instance reaches the boards of the others
// once their copy of the board has aged, within about a second.
TEST_F(ThreeInstances, ScoresReachEveryInstancesBoard) {
  auto signin = Client(0).Post("/v1/signin", R"({"name":"Bo"})", "application/json");
  ASSERT_TRUE(signin && signin->status == 200);
  const std::string token = json::parse(signin->body)["token"];
  const char kBoard[] = "/v1/leaderboards/leaderboard_fish_level";
  for (size_t i = 0; i < 3; ++i)
    ASSERT_EQ(json::parse(Client(i).Get(kBoard, Bearer(token))->body)["players"], 0) << i;
  ASSERT_EQ(Client(0)
                .Post(std::string(kBoard) + "/scores", Bearer(token), R"({"score":40})",
                      "application/json")
                ->status,
            200);
  EXPECT_EQ(json::parse(Client(0).Get(kBoard, Bearer(token))->body)["own"]["score"], 40);
  for (size_t i = 1; i < 3; ++i) {
    json page;
    for (int tries = 0; tries < 30; ++tries) {
      page = json::parse(Client(i).Get(kBoard, Bearer(token))->body);
      if (page["players"] == 1) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(page["own"]["score"], 40) << i;
  }
}

}  // namespace
}  // namespace tl::test
