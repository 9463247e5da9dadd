/*
 * Puts lucky items into a started stage, takes them with Command and checks what changes on the
 * player, the camera, the coin result and the fish. Show is the common way in: it inserts an item
 * of one type and finds it again in the item list, so a null result means that nothing appeared.
 */
#include <gtest/gtest.h>

#include "StageFixture.h"

namespace tl {
namespace {

// Returns the first active item of the type, so an earlier one still showing could be returned
// instead of the new one. Callers that repeat a type run Command first, which switches the item
// off.
LuckyItem* Show(test::StageGame& g, int type) {
  g.fish().LuckItem_Insert(type);
  for (LuckyItem* i : g.fish().LuckyItemClassList)
    if (i->ActiveSelf() && i->Type == type) return i;
  return nullptr;
}

TEST(LuckyItem, EachTypeGivesItsReward) {
  struct Case {
    int type;
    bool magnet, shield, escort, shake;
  };
  // Type 2 sets none of the four effects, so its row checks only that it appears, goes away and
  // leaves them alone. Types 5 and 6 both shake the camera.
  const Case cases[] = {{1, true, false, false, false}, {2, false, false, false, false},
                        {3, false, true, false, false}, {4, false, false, true, false},
                        {5, false, false, false, true}, {6, false, false, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // A new game for each case, since an effect left from the previous item would spoil the false
    // columns.
    test::StageGame g;
    g.Start(2);
    LuckyItem* item = Show(g, c.type);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->UpCheck);
    item->Command();
    EXPECT_FALSE(item->ActiveSelf());
    Whale_Game& w = g.whale();
    EXPECT_EQ(w.Magnet_Effect, c.magnet);
    EXPECT_EQ(w.Defense_Effect, c.shield);
    EXPECT_EQ(w.DefencePassingFish_List[0] != nullptr, c.escort);
    EXPECT_EQ(g.s().mainCamera->CameraShake_LeftTime > 0, c.shake);
    EXPECT_EQ(g.d().CatchBomb_Count, 3);  // items are free
  }
}

TEST(LuckyItem, CoinBottlesPayTheirValueWithoutPoints) {
  test::StageGame g;
  g.Start(2);
  int seen[4] = {0, 0, 0, 0};
  for (int i = 0; i < 140; ++i) {
    LuckyItem* item = Show(g, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->UpCheck);
    const int values[4] = {20, 40, 60, 100};
    ASSERT_GE(item->bottleIndex, 0);
    ASSERT_LE(item->bottleIndex, 3);
    EXPECT_EQ(item->CoinValue, values[item->bottleIndex]);
    ++seen[item->bottleIndex];
    const int before = g.result().GameResultCoinValue;
    item->Command();
    EXPECT_EQ(g.result().GameResultCoinValue, before + item->CoinValue);
  }
  EXPECT_EQ(g.menu().GameEatenFish_Now, 0);
  // With weights 2:2:2:1, 140 draws give about 40 of kind 0 and 20 of kind 3.
  EXPECT_GT(seen[0], seen[3]);  // kind 3 comes half as often as each other kind
}

TEST(LuckyItem, FishSchoolBringsFifteenTinyFishThatDoNotReturn) {
  test::StageGame g;
  g.Start(9);
  LuckyItem* item = Show(g, 7);
  ASSERT_NE(item, nullptr);
  item->Command();
  EXPECT_EQ(g.ActiveOfClass(0), 15);
  for (size_t i = 0; i < g.fish().LevelFish_List.size(); ++i) {
    const FishMove* m = g.fish().LevelFishMove_List[i];
    // The two lists run in parallel: index i is the same fish in both.
    if (g.fish().LevelFish_List[i]->activeSelf() && m->gameFishLevel == 0) {
      EXPECT_FALSE(m->Revive);
      EXPECT_LE(m->fishLevel, g.menu().Random_0_high);
    }
  }
}

TEST(LuckyItem, UnknownTypesDoNothingAndItemsDriftOutOfView) {
  test::StageGame g;
  g.Start(2);
  for (int bad : {-1, 8, 1000}) g.fish().LuckItem_Insert(bad);
  for (LuckyItem* i : g.fish().LuckyItemClassList) EXPECT_FALSE(i->ActiveSelf());
  LuckyItem* item = Show(g, 3);
  ASSERT_NE(item, nullptr);
  item->gameObject().SetPosition({701, 0, 30});          // away from the player
  for (float& t : g.whale().Item_LeftTime_List) t = -1;  // no new items meanwhile
  const float h = g.s().ctx.view.viewHeight;
  // Time to drift one and a half view heights plus 1 at 1.4 a second, with 2 seconds to spare. For
  // a view height of 11 that is 17.5 / 1.4 + 2 = 14.5 seconds.
  g.Seconds((1.5f * h + 1) / 1.4f + 2);
  EXPECT_FALSE(item->ActiveSelf());
}

}  // namespace
}  // namespace tl
