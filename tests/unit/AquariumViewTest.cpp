/*
 * Runs a whole game on an in-memory store and checks which fish, effects, bubbles and eggs are
 * visible after a set number of frames. EnterStageSide puts the owned fish away; AquariumViewSet
 * clears what the stage left and brings them back. Fish and bubbles are hidden and reused, so the
 * tests keep pointers and read activeSelf later. Saved counts must be in the store before the game
 * is built from it.
 */
#include <gtest/gtest.h>

#include "AquariumFixture.h"
#include "aquarium/FishCoinBubble.h"
#include "aquarium/Fish_Egg.h"
#include "stage/LuckyItem.h"
#include "stage/PassingFish.h"
#include "stage/Whale_Game.h"

namespace tl {
namespace {

using test::AquariumGame;

// Keeps the list's order, so comparing two results checks for the same objects, not just the same
// number.
std::vector<SceneObject*> ActiveFish(FishObject& f) {
  std::vector<SceneObject*> out;
  for (SceneObject* o : f.LevelFish_List)
    if (o->activeSelf()) out.push_back(o);
  return out;
}

TEST(AquariumView, OwnedFishSwimInsideTheLimitsAndComeBackFromThePool) {
  AquariumGame g;
  FishObject& f = g.fish();
  const auto first = ActiveFish(f);
  ASSERT_EQ(first.size(), 5u);
  EXPECT_EQ(f.LevelFishLevelNum_List, (std::vector<int>{0, 0, 0, 1, 1}));
  const ViewLimits& v = g.v();
  for (SceneObject* o : first) {
    Vec3 p = o->position();
    EXPECT_GE(p.z, v.eggLeftLimit);
    EXPECT_LE(p.z, v.eggRightLimit);
    EXPECT_GE(p.y, v.downLimit);
    EXPECT_LE(p.y, v.upLimit);
  }
  g.Frames(30);
  // Read before leaving, so the last check covers the stage frames and the return as well.
  const int64_t coins = g.d().fishCoin;
  g.EnterStageSide();
  EXPECT_TRUE(ActiveFish(f).empty());
  f.LevelFishInsert(0, 1, true);  // a stage fish borrows a level-0 fish
  g.Frames(30);
  g.data().AquariumViewSet();
  EXPECT_FALSE(g.d().GamePlaying);
  EXPECT_EQ(ActiveFish(f), first);
  // Still five: the stage insert reused a hidden fish instead of adding a sixth.
  EXPECT_EQ(f.LevelFish_List.size(), 5u);
  EXPECT_EQ(g.d().fishCoin, coins);  // the aquarium itself pays nothing
}

TEST(AquariumView, NoOwnedFishLeavesTheAquariumEmpty) {
  MemoryStore s;
  // Zeros are written out because an empty store starts with five fish, as the test above shows.
  std::string zeros = "0";
  for (int i = 1; i < kFishLevelCount; ++i) zeros += ",0";
  s.SetString("FishLevelCount_List", zeros);
  AquariumGame g(std::move(s));
  EXPECT_TRUE(g.fish().LevelFish_List.empty());
  EXPECT_EQ(g.fish().FishCountTxt->text, "0 / 80");
}

TEST(AquariumView, ADamagedRecordOfMillionsOfFishShowsAThousand) {
  MemoryStore s;
  // Fits a 32-bit int, and passes the cap alone, so the later levels' fives must add nothing to
  // the 1000.
  std::string counts = "2000000000";
  for (int i = 1; i < kFishLevelCount; ++i) counts += ",5";
  s.SetString("FishLevelCount_List", counts);
  AquariumGame g(std::move(s));
  ASSERT_TRUE(g.game->started());
  EXPECT_EQ(g.fish().LevelFish_List.size(), 1000u);
  EXPECT_EQ(g.d().FishLevelCount_List[0], 2000000000);  // the record itself is kept
}

TEST(AquariumView, LeavingClearsFishEffectsPassingFishItemsAndEscortSlots) {
  AquariumGame g;
  FishObject& f = g.fish();
  g.EnterStageSide();
  f.LevelFishInsert(10, 3, true);
  FishMove& m = g.Last();
  m.Elec_Particle_Set();
  m.Catched_Particle_Set();
  m.beEatenSet(&g.scene().whale->gameObject(), 0.5f);
  SceneObject* pass = f.PassFishInstanceGet(1, 0, {}, Quat::Identity());
  // The slot is a plain pointer to a pooled fish, so it has to be emptied when that fish is
  // hidden.
  g.scene().whale->DefencePassingFish_List[1] = pass->GetComponent<PassingFish>();
  f.LuckItem_Insert(0);
  g.data().AquariumViewSet();
  EXPECT_FALSE(m.gameObject().activeSelf());
  EXPECT_EQ(m.Elec_Particle, nullptr);
  EXPECT_EQ(m.Catched_Particle, nullptr);
  EXPECT_FALSE(m.beEatenIng);
  EXPECT_FALSE(f.elecParticleList[0]->activeSelf());
  EXPECT_FALSE(f.catchedParticleList[0]->activeSelf());
  EXPECT_FALSE(pass->activeSelf());
  EXPECT_FALSE(f.LuckyItemClassList[0]->ActiveSelf());
  for (PassingFish* slot : g.scene().whale->DefencePassingFish_List) EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(ActiveFish(f).size(), 5u);
}

TEST(CoinBubble, FirstShowLastsLongerThanLaterOnes) {
  AquariumGame g;
  FishObject& f = g.fish();
  f.InsertFishCoinBubble({700, 0, 0}, 3);
  SceneObject* b = f.FishCoinBubble_List[0];
  // At 1.6 s the bubble has risen 1.6 * 2.3 = 3.68 units and still shows; by 1.8 s it is gone. The
  // second show is visible at 1.1 s and gone by 1.3 s.
  g.Frames(16, 0.1f);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_NEAR(b->position().y, 1.6f * 2.3f, 1e-3f);
  g.Frames(2, 0.1f);
  EXPECT_FALSE(b->activeSelf());
  f.InsertFishCoinBubble({700, 0, 0}, 3);
  EXPECT_EQ(f.FishCoinBubble_List.size(), 1u);
  g.Frames(11, 0.1f);
  EXPECT_TRUE(b->activeSelf());
  g.Frames(2, 0.1f);
  EXPECT_FALSE(b->activeSelf());
  // Hiding leaves the timer refilled with the shorter time, ready for the next show.
  EXPECT_FLOAT_EQ(f.FishCoinBubbleClass_List[0]->leftTime_CoinAppear, 1.2f);
}

TEST(FishEgg, SinksForTwoSecondsThenHidesAndContinuesWhenShownAgain) {
  AquariumGame g;
  SceneObject* egg = g.engine().registry.Object("Fish_Egg");
  ASSERT_NE(egg, nullptr);
  Fish_Egg* e = egg->GetComponent<Fish_Egg>();
  egg->SetPosition({350, 0, 0});
  egg->SetActive(true);
  // The checks stand at 1.9 s and 2.1 s, either side of the limit, because repeated 0.1 steps do
  // not sum to exactly 2.
  g.Frames(19, 0.1f);
  EXPECT_TRUE(egg->activeSelf());
  g.Frames(2, 0.1f);
  EXPECT_FALSE(egg->activeSelf());
  EXPECT_EQ(e->leftTime_eggTofish, 2);
  const float hidAt = egg->position().y;
  // The tolerance is one frame's sinking, 0.1 * 0.5 = 0.05, plus a little for rounding, so hiding
  // one frame late still passes.
  EXPECT_NEAR(hidAt, -1.0f, 0.051f);  // 2 s at 0.5 units per second
  egg->SetActive(true);
  g.Frames(1, 0.1f);
  // One frame lower than where it hid: showing the egg again does not put it back at its starting
  // height.
  EXPECT_NEAR(egg->position().y, hidAt - 0.05f, 1e-4f);
}

}  // namespace
}  // namespace tl
