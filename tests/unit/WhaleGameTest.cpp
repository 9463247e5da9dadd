/*
 * Plays short stretches of a stage to check the player's swimming, biting, stun and being
 * swallowed, and the choice of passing fish colours. Tests start a stage, set the player's fields
 * directly, then either call its Update by hand or let the fixture run for some seconds.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "StageFixture.h"

namespace tl {
namespace {

TEST(WhaleGame, ReleasedPadEasesSpeedKeepsFacingAndStaysInsideTheBand) {
  test::StageGame g;
  g.Start(2);
  Whale_Game& w = g.whale();
  w.Speed = 6.25f, w.SpeedNow = 6.25f;
  w.Ctrl_Normalize = {0, 1, 0};
  w.MoveRight = false;
  w.UpDownValue = -30;
  // Update is called directly below, without engine frames, so the step length has to be set here.
  g.engine().time.deltaTime = 1.0f / 60;
  // The pad writes these every frame; hold them by hand for two seconds.
  for (int i = 0; i < 120; ++i) {
    w.Speed = 6.25f, w.Ctrl_Normalize = {0, 1, 0}, w.MoveRight = false, w.UpDownValue = -30;
    w.Update();
  }
  // The upper edge, centre plus half height, rests exactly on the limit after two seconds of
  // swimming up.
  EXPECT_FLOAT_EQ(w.gameObject().position().y + w.Y_Half, g.s().ctx.view.upLimit);
  w.Speed = 0, w.Ctrl_Normalize = {}, w.UpDownValue = 0;
  const float before = w.SpeedNow;
  for (int i = 0; i < 60; ++i) w.Update();
  // One second without input leaves under 6% of the speed, so below 0.375 if it had reached 6.25.
  EXPECT_LT(w.SpeedNow, 0.06f * before);
  EXPECT_LT(w.gameObject().forward().z, 0);  // still facing left
}

TEST(WhaleGame, BiteRespectsSizeClassesAndStun) {
  test::StageGame g;
  g.Start(2);
  Whale_Game& w = g.whale();
  g.Seconds(1.6f);  // past the appear effect
  FishMove* medium = g.FirstOfClass(3);
  ASSERT_NE(medium, nullptr);
  g.AtMouth(*medium);
  w.Update();
  EXPECT_FALSE(medium->beEatenIng);
  // Only the player's level changes between the two updates, so it alone decides whether the class
  // 3 fish can be bitten.
  w.gameFishLevel = 4;
  w.Update();
  EXPECT_TRUE(medium->beEatenIng);

  FishMove* small = g.FirstOfClass(1);
  ASSERT_NE(small, nullptr);
  w.Elec_Particle_Set();
  const Vec3 at = w.gameObject().position();
  w.Speed = 6, w.Ctrl_Normalize = {0, 0, 1};
  g.AtMouth(*small);
  w.Update();
  EXPECT_EQ(w.gameObject().position(), at);  // stunned: no swimming
  EXPECT_TRUE(small->beEatenIng);            // but still biting
}

TEST(WhaleGame, SecondShockRestartsTheStunWhichThenEnds) {
  test::StageGame g;
  g.Start(2);
  Whale_Game& w = g.whale();
  w.Elec_Particle_Set();
  g.Seconds(3);
  w.Elec_Particle_Set();
  EXPECT_FLOAT_EQ(w.Elec_Particle_leftTime, g.d().Elec_Particle_Full_Time);
  // 3.9 s after the second shock the stun still holds, and at 4.1 s it is over. Counted from the
  // first shock, 3 s earlier, it would have ended long before.
  g.Seconds(3.9f);
  EXPECT_NE(w.Elec_Particle, nullptr);
  g.Seconds(0.2f);
  EXPECT_EQ(w.Elec_Particle, nullptr);
  EXPECT_EQ(w.Elec_Particle_leftTime, -1);
}

TEST(WhaleGame, PassingFishColoursNeverRepeat) {
  test::StageGame g;
  // Matches no colour, so the first draw has nothing to repeat.
  int before = -1;
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 600; ++i) {
    const int c = g.whale().passingFish_ColorRandom_Get();
    ASSERT_GE(c, 0);
    ASSERT_LE(c, 2);
    EXPECT_NE(c, before);
    ++seen[c];
    before = c;
  }
  // An even spread would give about 200 of each colour in 600 draws; 100 leaves ample room for
  // chance.
  for (int n : seen) EXPECT_GT(n, 100);
}

TEST(WhaleGame, SwallowedLosesWithoutLifeAndRevivesWithOne) {
  for (int lives : {0, 1}) {
    test::StageGame g;
    g.d().FishLifeAgain_Count = lives;
    g.Start(2);
    g.Seconds(1.6f);
    FishMove* big = g.FirstOfClass(5);
    ASSERT_NE(big, nullptr);
    g.whale().beEatenSet(&big->gameObject(), big->Z_Half);
    g.Seconds(0.5f);
    EXPECT_EQ(g.whale().gameObject().activeSelf(), lives == 1);
    EXPECT_EQ(g.result().ActiveStateGet(), lives == 0);
    // Zero in both runs: the one life is spent, and a count of none does not go negative.
    EXPECT_EQ(g.d().FishLifeAgain_Count, 0);
    if (lives == 1) {
      EXPECT_TRUE(g.whale().AppearPlaying());
      EXPECT_FLOAT_EQ(g.whale().gameObject().localScale.x, g.whale().ScaleOrg);
    }
  }
}

}  // namespace
}  // namespace tl
