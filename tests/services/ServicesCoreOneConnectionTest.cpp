// The services store with no read pool, as the game's embedded services run
// it: reads take turns with the writes on the writer's connection.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "TestStores.h"
#include "services/ServiceRules.h"
#include "services/ServicesCore.h"

namespace tl::services {
namespace {

// On PostgreSQL, a pool of one connection.
struct OneConnection : test::StoreTest {
  void SetUp() override {
    StoreTest::SetUp();
    if (!IsSkipped()) core = std::make_unique<ServicesCore>(store->uri(), 0);
  }
  std::unique_ptr<ServicesCore> core;
};
TL_STORE_SUITE(OneConnection);

TEST_P(OneConnection, EveryCallWorksAndReadsSeeTheWrites) {
  SignInResult a = core->SignIn("Ana");
  ASSERT_TRUE(core->Authenticate(a.token));
  EXPECT_EQ(core->Authenticate(a.token)->id, a.account.id);
  const int64_t id = a.account.id;

  EXPECT_EQ(core->ReportScore(id, kFishLevelBoard, 31).newlyUnlocked.size(), 2u);
  auto page = core->Leaderboard(id, kFishLevelBoard, 10);
  ASSERT_TRUE(page && page->own);
  EXPECT_EQ(page->own->score, 31);
  int unlocked = 0;
  for (const AchievementState& s : core->Achievements(id)) unlocked += s.unlocked;
  EXPECT_EQ(unlocked, 2);

  // A coupon the operator adds beside the running game, through a store of
  // its own on the same file, is seen and spent.
  {
    ServicesCore operatorStore(store->uri(), 1);
    ASSERT_TRUE(operatorStore.AddCoupon(4242, 900, 1));
  }
  ASSERT_EQ(core->Coupons().size(), 1u);
  EXPECT_EQ(core->SpendCoupon(4242), 900);
  EXPECT_FALSE(core->SpendCoupon(4242));

  SlotResult open = core->OpenSavedGame(id, "Cloud");
  ASSERT_EQ(open.status, SlotStatus::Ok);
  ASSERT_EQ(
      core->CommitSavedGame(id, "Cloud", open.meta.version, "level 31", 5000, "record").status,
      SlotStatus::Ok);
  ASSERT_EQ(core->ListSavedGames(id).size(), 1u);
  SlotResult read = core->ReadSavedGame(id, "Cloud");
  ASSERT_EQ(read.status, SlotStatus::Ok);
  EXPECT_EQ(read.data, "record");
  EXPECT_TRUE(core->DeleteSavedGame(id, "Cloud"));
  EXPECT_EQ(core->ReadSavedGame(id, "Cloud").status, SlotStatus::NotFound);
}

TEST_P(OneConnection, CallersOnSeveralThreadsTakeTurns) {
  constexpr int kThreads = 4, kRounds = 20;
  std::vector<int64_t> ids(kThreads);
  std::vector<int> wrong(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      SignInResult me = core->SignIn("P" + std::to_string(t));
      ids[t] = me.account.id;
      for (int r = 0; r < kRounds; ++r) {
        const int64_t score = kMinScore + r;
        core->ReportScore(me.account.id, kFishLevelBoard, score);
        auto page = core->Leaderboard(me.account.id, kFishLevelBoard, 10);
        if (!page || !page->own || page->own->score != score) ++wrong[t];
        if (core->Authenticate(me.token).value_or(Account{}).id != me.account.id) ++wrong[t];
        core->Achievements(me.account.id);
      }
    });
  for (auto& th : threads) th.join();
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(wrong[t], 0) << t;
  auto page = core->Leaderboard(ids[0], kFishLevelBoard, 10);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->players, kThreads);
}

}  // namespace
}  // namespace tl::services
