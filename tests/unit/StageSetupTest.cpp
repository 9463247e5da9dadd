/*
 * Checks what a stage looks like right after its start: point total, coin values, fish population,
 * timers and the whale's first size. Most tests go through Start, which takes the same way as the
 * go button, while the continue case calls GameFishSet directly with its second argument true. The
 * expected tables are written out here by hand, so a change to the game's stage tables has to be
 * repeated in them.
 */
#include <gtest/gtest.h>

#include <climits>

#include "StageFixture.h"

namespace tl {
namespace {

// s, m and b are the numbers of fish in size classes 1, 3 and 5; smallHigh, medium and big are the
// upper bounds of the fish levels drawn for them.
struct StageRow {
  int level, total, coin, s, m, b, elec;
  float passing;
  int smallHigh, medium, big;
};

// Rows of the stage tables, including the special predators of 76..78.
const StageRow kRows[] = {
    {2, 200, 5, 23, 3, 1, 0, -1, 1, 4, 5},      {5, 200, 5, 22, 4, 1, 3, 20, 4, 7, 8},
    {8, 200, 5, 20, 4, 2, 1, -1, 7, 10, 11},    {13, 200, 6, 20, 4, 2, 1, 20, 12, 15, 16},
    {14, 220, 8, 17, 4, 2, 2, 15, 13, 16, 17},  {40, 240, 14, 17, 5, 2, 3, -1, 39, 42, 43},
    {73, 260, 20, 17, 6, 3, 1, 20, 72, 75, 76}, {76, 270, 22, 17, 7, 3, 4, 10, 73, 77, 78},
    {77, 270, 22, 17, 7, 3, 4, 10, 73, 78, 79}, {78, 270, 22, 17, 7, 3, 4, 10, 73, 77, 79},
};

TEST(StageSetup, TablesAndPopulationOfEachStage) {
  for (const StageRow& r : kRows) {
    SCOPED_TRACE(r.level);
    test::StageGame g;
    g.Start(r.level);
    Game_Menu& m = g.menu();
    EXPECT_EQ(m.GameEatenFish_Total, r.total);
    EXPECT_EQ(g.fish().GameFishCoinValue_List[1], r.coin);
    EXPECT_EQ(g.fish().GameFishCoinValue_List[5], 2 * r.coin);
    EXPECT_EQ(m.Random_0_low, 0);
    EXPECT_EQ(m.Random_0_high, r.smallHigh);
    EXPECT_EQ(m.Random_2_high, r.medium);
    EXPECT_EQ(m.Random_4_high, r.big);
    EXPECT_EQ(g.ActiveOfClass(3), r.m);
    EXPECT_EQ(g.ActiveOfClass(5), r.b);
    // Electric fish share size class 1 with the small ones: stage 5 has 22 + 3 = 25.
    EXPECT_EQ(g.ActiveOfClass(1), r.s + r.elec);
    EXPECT_EQ(m.Fish_Count_Elec, r.elec);
    EXPECT_EQ(g.whale().passingFish_FullTime, r.passing);
    EXPECT_EQ(g.whale().passingFish_LeftTime, r.passing);
    EXPECT_EQ(g.whale().gameFishLevel, 2);
    EXPECT_TRUE(g.whale().gameObject().activeSelf());
    EXPECT_TRUE(g.whale().AppearPlaying());
    for (size_t i = 0; i < g.fish().LevelFish_List.size(); ++i) {
      const FishMove* f = g.fish().LevelFishMove_List[i];
      // Level 1000 marks an electric fish and lies outside the small fish's range, so it is
      // skipped.
      if (f->gameFishLevel == 1 && f->fishLevel != 1000) {
        EXPECT_GE(f->fishLevel, 0);
        EXPECT_LE(f->fishLevel, r.smallHigh);
      }
    }
  }
}

TEST(StageSetup, LuckyItemTimersStartBetweenFiveSecondsAndTheirFullTime) {
  const std::vector<float> early = {20, 35, 35, 35, 35, 35, 35, 35};
  const std::vector<float> later = {20, 110, 110, 110, 45, 40, 220, 70};
  // 4 is the last stage with the early times, 5 the first with the later ones.
  for (int level : {2, 4, 5, 60}) {
    test::StageGame g;
    g.Start(level);
    const auto& full = g.whale().Item_FullTime_List;
    EXPECT_EQ(full, level <= 4 ? early : later) << level;
    for (size_t i = 0; i < full.size(); ++i) {
      EXPECT_GE(g.whale().Item_LeftTime_List[i], 5);
      EXPECT_LE(g.whale().Item_LeftTime_List[i], full[i]);
    }
  }
}

TEST(StageSetup, ContinueKeepsProgressAndSizeButRenewsTheFish) {
  test::StageGame g;
  g.Start(20);
  Game_Menu& m = g.menu();
  for (int i = 0; i < 40; ++i) m.GameEatenProgressBar_Set(1, 5);  // 80 of 220 points
  // 80 points are past the first growth step at 66 and short of the second at 144, hence class 4.
  ASSERT_EQ(g.whale().gameFishLevel, 4);
  SceneObject* model = g.whale().FishModel;
  const std::string coins = m.GameCoinImgText->text;
  m.Game_Result_Menu_Open();
  g.Frames(1);
  m.GameFishSet(20, true);
  EXPECT_EQ(m.GameEatenFish_Now, 80);
  EXPECT_EQ(g.whale().gameFishLevel, 4);
  // The same pointer shows that the whale's model was kept, not built again.
  EXPECT_EQ(g.whale().FishModel, model);
  EXPECT_EQ(m.GameCoinImgText->text, coins);
  EXPECT_EQ(m.GameLevelText->text, "20");
  EXPECT_FLOAT_EQ(m.GameEatenProgressBar->fillAmount, 80.0f / 220.0f);
  EXPECT_EQ(g.ActiveOfClass(3), m.Fish_Count_M);
  EXPECT_TRUE(g.whale().gameObject().activeSelf());
}

TEST(StageSetup, LevelsOutsideTheStagesDoNothing) {
  test::StageGame g;
  g.Start(10);
  const size_t fish = g.fish().LevelFish_List.size();
  for (int bad : {INT_MIN, -1, 0, 1, 79, 1000, INT_MAX}) {
    g.menu().GameFishSet(bad, false);
    // Called separately as well, since it must refuse a bad level by itself and not rely on
    // GameFishSet.
    g.menu().GameEatenFish_Total_And_FishCoin_Set(bad);
    EXPECT_EQ(g.menu().GameLevel, 10);
    EXPECT_EQ(g.menu().GameEatenFish_Total, 200);
    EXPECT_FALSE(AutoPlay(*g.game).StartStage(bad));
  }
  EXPECT_EQ(g.fish().LevelFish_List.size(), fish);
  EXPECT_EQ(g.ActiveOfClass(5), 2);
}

// Levels outside the stages are clamped to the first or last band, even at the limits of int.
TEST(StageSetup, StageBandBoundaries) {
  const int cases[][2] = {{INT_MIN, 0}, {2, 0},  {13, 0}, {14, 1}, {25, 1}, {26, 2},
                          {49, 3},      {50, 4}, {73, 5}, {74, 6}, {78, 6}, {INT_MAX, 6}};
  for (const auto& c : cases) EXPECT_EQ(Game_Menu::StageNumGet(c[0]), c[1]) << c[0];
}

}  // namespace
}  // namespace tl
