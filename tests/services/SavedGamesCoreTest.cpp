// Saved-game slots on the services store: owner-only slots, the caps, and
// the conflict rule between devices that commit over each other.
#include <gtest/gtest.h>

#include "TestStores.h"
#include "services/ServiceRules.h"
#include "services/ServicesCore.h"

namespace tl::services {
namespace {

struct SlotsFixture : test::StoreTest {
  void SetUp() override {
    StoreTest::SetUp();
    if (IsSkipped()) return;
    core = std::make_unique<ServicesCore>(store->uri());
    ana = core->SignIn("Ana").account.id;
    bo = core->SignIn("Bo").account.id;
  }
  std::unique_ptr<ServicesCore> core;
  int64_t ana = 0, bo = 0;
};
TL_STORE_SUITE(SlotsFixture);

TEST_P(SlotsFixture, OpenCommitReadListDelete) {
  SlotResult o = core->OpenSavedGame(ana, "261217_170509");
  ASSERT_EQ(o.status, SlotStatus::Ok);
  EXPECT_EQ(o.meta.size, 0);
  std::string bytes("{\"a\":1}\0tail", 12);  // data is bytes, NULs included
  SlotResult c = core->CommitSavedGame(ana, "261217_170509", o.meta.version, "Saved", 5000, bytes);
  ASSERT_EQ(c.status, SlotStatus::Ok);
  SlotResult r = core->ReadSavedGame(ana, "261217_170509");
  ASSERT_EQ(r.status, SlotStatus::Ok);
  EXPECT_EQ(r.data, bytes);
  EXPECT_EQ(r.meta.description, "Saved");
  EXPECT_EQ(r.meta.playedMs, 5000);
  ASSERT_EQ(core->ListSavedGames(ana).size(), 1u);
  EXPECT_EQ(core->ListSavedGames(ana)[0].size, 12);
  // Only the owner reaches it.
  EXPECT_TRUE(core->ListSavedGames(bo).empty());
  EXPECT_EQ(core->ReadSavedGame(bo, "261217_170509").status, SlotStatus::NotFound);
  EXPECT_EQ(core->CommitSavedGame(bo, "261217_170509", o.meta.version, "x", 1, "x").status,
            SlotStatus::NotFound);
  EXPECT_FALSE(core->DeleteSavedGame(bo, "261217_170509"));
  EXPECT_EQ(core->ReadSavedGame(ana, "261217_170509").data, bytes);
  EXPECT_TRUE(core->DeleteSavedGame(ana, "261217_170509"));
  EXPECT_TRUE(core->ListSavedGames(ana).empty());
}

TEST_P(SlotsFixture, BadInputIsRefusedAndChangesNothing) {
  SlotResult o = core->OpenSavedGame(ana, "s");
  ASSERT_EQ(core->CommitSavedGame(ana, "s", o.meta.version, "ok", 1, "keep").status,
            SlotStatus::Ok);
  int64_t v = core->ReadSavedGame(ana, "s").meta.version;
  struct Case {
    std::string name, description;
    int64_t played;
    std::string data;
  } cases[] = {
      {"s", "ok", 1, std::string(kMaxSavedGameBytes + 1, 'x')},
      {"s", std::string(kMaxDescriptionBytes + 1, 'd'), 1, "x"},
      {"s", "\xff\xfe", 1, "x"},
      {"s", "ok", -1, "x"},
      {"s", "ok", kMaxPlayedMs + 1, "x"},
      {"../s", "ok", 1, "x"},
      {"", "ok", 1, "x"},
      {std::string(101, 'a'), "ok", 1, "x"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(core->CommitSavedGame(ana, c.name, v, c.description, c.played, c.data).status,
              SlotStatus::Invalid)
        << c.name << " " << c.played;
  EXPECT_EQ(core->ReadSavedGame(ana, "s").data, "keep");
  EXPECT_EQ(core->OpenSavedGame(ana, "a b").status, SlotStatus::Invalid);
  EXPECT_EQ(
      core->CommitSavedGame(ana, "s", v, "ok", 1, std::string(kMaxSavedGameBytes, 'x')).status,
      SlotStatus::Ok);
}

TEST_P(SlotsFixture, SlotsPerAccountAreCapped) {
  for (int i = 0; i < kMaxSlotsPerAccount; ++i)
    ASSERT_EQ(core->OpenSavedGame(ana, "s" + std::to_string(i)).status, SlotStatus::Ok);
  EXPECT_EQ(core->OpenSavedGame(ana, "one_more").status, SlotStatus::TooMany);
  EXPECT_EQ(core->OpenSavedGame(ana, "s0").status,
            SlotStatus::Ok);  // opening an old one still works
  EXPECT_EQ(core->OpenSavedGame(bo, "one_more").status, SlotStatus::Ok);
}

// Two devices open the same slot, then both commit. Played times are the
// time of day of the save, so the later time of day wins even when it was
// saved on an earlier day (committed first here).
TEST_P(SlotsFixture, TheLongestPlayedTimeWinsTheNextOpenAndBothAreKeptUntilThen) {
  struct Case {
    int64_t firstPlayed, secondPlayed;
    const char* winner;
  } cases[] = {
      {23 * 3600 * 1000LL, 8 * 3600 * 1000LL, "first"},  // 23:00 yesterday beats 08:00 today
      {8 * 3600 * 1000LL, 23 * 3600 * 1000LL, "second"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string slot = "slot" + std::to_string(n++);
    SlotResult a = core->OpenSavedGame(ana, slot), b = core->OpenSavedGame(ana, slot);
    ASSERT_EQ(a.meta.version, b.meta.version);
    ASSERT_EQ(core->CommitSavedGame(ana, slot, a.meta.version, "A", c.firstPlayed, "first").status,
              SlotStatus::Ok);
    ASSERT_EQ(
        core->CommitSavedGame(ana, slot, b.meta.version, "B", c.secondPlayed, "second").status,
        SlotStatus::Ok);
    // Before the next open a read already answers the winner, and both
    // snapshots are still kept.
    EXPECT_EQ(core->ReadSavedGame(ana, slot).data, c.winner);
    SlotResult opened = core->OpenSavedGame(ana, slot);
    ASSERT_EQ(opened.status, SlotStatus::Ok);
    EXPECT_EQ(core->ReadSavedGame(ana, slot).data, c.winner);
    // The loser is gone: a commit over the opened snapshot replaces it alone.
    ASSERT_EQ(core->CommitSavedGame(ana, slot, opened.meta.version, "C", 1, "third").status,
              SlotStatus::Ok);
    EXPECT_EQ(core->ReadSavedGame(ana, slot).data, "third");
  }
}

TEST_P(SlotsFixture, SlotsSurviveReopeningTheStore) {
  SlotResult o = core->OpenSavedGame(ana, "keep");
  core->CommitSavedGame(ana, "keep", o.meta.version, "d", 7, "bytes");
  ServicesCore again(store->uri());
  EXPECT_EQ(again.ReadSavedGame(ana, "keep").data, "bytes");
}

}  // namespace
}  // namespace tl::services
