/*
 * Checks how eaten fish turn into points, growth, coins and the unlocking of the next stage. Fish
 * are not simulated: each test calls the menu's GameEatenProgressBar_Set with a size class and a
 * coin value, then reads the whale, the result menu and the data record. The saved levels must be
 * set before Start.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "StageFixture.h"

namespace tl {
namespace {

// Feeds small fish (2 points each) until `points`, then returns the size
// class reached.
int FeedTo(test::StageGame& g, int points) {
  // Needs a started stage: without one the points stay at 0 and the loop would not end. It stops
  // at the target or once the result shows.
  while (g.menu().GameEatenFish_Now + 2 <= points && !g.result().ActiveStateGet())
    g.menu().GameEatenProgressBar_Set(1, 3);
  return g.whale().gameFishLevel;
}

TEST(StageProgress, GrowthAndWinAtTheSinglePrecisionThresholds) {
  struct Case {
    int level, grow4, grow6, win;
  };
  // Points are even here, so each threshold is met at the first even value.
  const Case cases[] = {{2, 60, 130, 200}, {14, 66, 144, 220}, {78, 82, 176, 270}};
  // The rows fit shares of 30% and 65% of the winning total: 270 gives 81 and 175.5, first reached
  // at 82 and 176.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    test::StageGame g;
    g.d().GameFinalFishLevel = c.level;
    g.d().GamePlayFishLevel = c.level;
    g.Start(c.level);
    EXPECT_EQ(FeedTo(g, c.grow4 - 2), 2);
    EXPECT_EQ(FeedTo(g, c.grow4), 4);
    EXPECT_EQ(FeedTo(g, c.grow6 - 2), 4);
    EXPECT_EQ(FeedTo(g, c.grow6), 6);
    EXPECT_FLOAT_EQ(g.whale().ScaleOrg * std::sqrt(g.whale().CollisionBoxObject->size.y *
                                                   g.whale().CollisionBoxObject->size.z),
                    0.5975f * g.fish().GameFishScale(6));
    FeedTo(g, c.win - 2);
    EXPECT_FALSE(g.result().ActiveStateGet());
    FeedTo(g, c.win);
    EXPECT_TRUE(g.result().ActiveStateGet());
    EXPECT_TRUE(g.result().GameCompletion_Check);
    EXPECT_FALSE(g.whale().gameObject().activeSelf());
    EXPECT_EQ(g.d().GameFinalFishLevel, c.level + 1);
    EXPECT_EQ(g.store->GetInt("GameFinalFishLevel", 0), c.level + 1);
    // A fish arriving after the end earns nothing.
    g.menu().GameEatenProgressBar_Set(5, 100);
    EXPECT_EQ(g.menu().GameEatenFish_Now, c.win);
    // Each feeding gave 2 points and 3 coins, so 200 points make 100 feedings and 300 coins.
    EXPECT_EQ(g.result().GameResultCoinValue, c.win / 2 * 3);
  }
}

TEST(StageProgress, PointsAndCoinsBySizeClass) {
  test::StageGame g;
  g.Start(2);
  const int cls[][2] = {{0, 1}, {1, 2}, {3, 3}, {5, 4}};
  int total = 0;
  for (const auto& c : cls) {
    g.menu().GameEatenProgressBar_Set(c[0], 10);
    total += c[1];
    EXPECT_EQ(g.menu().PlusValue, c[1]);
    EXPECT_EQ(g.menu().GameEatenFish_Now, total);
  }
  EXPECT_EQ(g.menu().GameCoinImgText->text, "40");
  EXPECT_FLOAT_EQ(g.menu().GameEatenProgressBar->fillAmount, 10.0f / 200.0f);
}

TEST(StageProgress, OnlyTheHighestStageUnlocksAndNothingBeyondSeventyNine) {
  struct Case {
    int played, finalBefore, finalAfter;
  };
  // Replaying stage 10 with 30 reached unlocks nothing.
  const Case cases[] = {{10, 30, 30}, {30, 30, 31}, {78, 78, 79}, {78, 79, 79}};
  for (const Case& c : cases) {
    test::StageGame g;
    g.d().GameFinalFishLevel = c.finalBefore;
    g.d().GamePlayFishLevel = c.played;
    g.Start(c.played);
    // 400 is above these stages' totals, so feeding ends by winning.
    FeedTo(g, 400);
    EXPECT_TRUE(g.result().GameCompletion_Check);
    EXPECT_EQ(g.d().GameFinalFishLevel, c.finalAfter) << c.played << " " << c.finalBefore;
  }
}

TEST(StageProgress, NoStageSetUpEarnsNothing) {
  test::StageGame g;
  g.menu().GameEatenProgressBar_Set(1, 5);
  EXPECT_EQ(g.menu().GameEatenFish_Now, 0);
  EXPECT_FALSE(g.result().ActiveStateGet());
}

}  // namespace
}  // namespace tl
