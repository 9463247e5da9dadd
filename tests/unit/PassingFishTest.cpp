/*
 * Runs a headless stage to follow passing fish from the warning sign to their effect on others.
 * The tests step the stage by frames or seconds and then read positions, active flags and the life
 * count: one waits for the sign to send a fish in, the others place hostile fish themselves with
 * PassFishInstanceGet.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "StageFixture.h"
#include "platform/Camera.h"

namespace tl {
namespace {

TEST(PassingFish, WarningSignStaysAtItsEdgeThenSendsTheFishIn) {
  test::StageGame g;
  g.Start(5);
  PassFishInsertImage& sign = *g.fish().passFishInsertImage;
  SceneObject& cam = g.s().camera->gameObject();
  sign.Insert();
  // The sign belongs 1.1 units inside the view's edge, at low z when RightCheck is set and at high
  // z otherwise.
  const float edge = sign.RightCheck ? -1 : 1;
  const float w = g.s().ctx.view.viewWidth_half;
  // The camera moves between checks, so a sign left at a fixed world position would fail. The sign
  // may finish during the loop, which then ends early.
  for (int i = 0; i < 6; ++i) {
    cam.SetPosition(cam.position() + Vec3{0, 0, 0.5f});
    g.Frames(10);
    if (!sign.gameObject().activeSelf()) break;
    EXPECT_NEAR(sign.gameObject().position().z, cam.position().z + edge * (w - 1.1f), 1e-3f);
  }
  g.Seconds(2.3f);
  EXPECT_FALSE(sign.gameObject().activeSelf());
  int hostile = 0;
  // The two lists run in parallel: entry i of each describes the same fish.
  for (size_t i = 0; i < g.fish().PassFish_List.size(); ++i)
    hostile += g.fish().PassFish_List[i]->activeSelf() && g.fish().PassFishClass_List[i]->type == 0;
  EXPECT_EQ(hostile, 1);
}

TEST(PassingFish, HostileFishSwallowsEvenTheGrownPlayerUnlessShielded) {
  for (bool shield : {false, true}) {
    test::StageGame g;
    g.Start(5);
    g.Seconds(1.6f);
    Whale_Game& w = g.whale();
    w.gameFishLevel = 6;
    if (shield) w.Defense_Effect_On();
    const int lives = g.d().FishLifeAgain_Count;
    SceneObject* o = g.fish().PassFishInstanceGet(0, 1, {300, 0, -2}, Quat::Identity());
    ASSERT_NE(o, nullptr);
    PassingFish* pf = o->GetComponent<PassingFish>();
    // The square root of height times length gives one size for the box, here 2.5095.
    EXPECT_FLOAT_EQ(std::sqrt(pf->MyCollisionBoxSize.y * pf->MyCollisionBoxSize.z), 0.5975f * 4.2f);
    g.Frames(20);
    // Taken means being swallowed now, or already revived with a life spent.
    EXPECT_EQ(w.beEatenIng || g.d().FishLifeAgain_Count < lives, !shield);
  }
}

TEST(PassingFish, EscortBlowsAwayBiggerFishAndHostilePassingFish) {
  test::StageGame g;
  g.Start(5);
  Whale_Game& w = g.whale();
  w.DefencePassingFish_On();
  EXPECT_GT(w.DefencePassingFish_Y, 1.0f);  // sized from the escort's collider
  PassingFish* front = w.DefencePassingFish_List[0];
  FishMove* big = g.FirstOfClass(5);
  ASSERT_TRUE(front && big);
  SceneObject* hostile = g.fish().PassFishInstanceGet(0, 2, {300, 0, 0}, Quat::Identity());
  g.Frames(1);
  // The nose lies half a length ahead of the centre along the escort's heading.
  const Vec3 nose = front->gameObject().position() + front->gameObject().forward() * front->Z_Half;
  big->gameObject().SetPosition({300, nose.y, nose.z});
  hostile->SetPosition({200, nose.y, nose.z + 0.3f});
  g.Frames(1);
  EXPECT_FALSE(hostile->activeSelf());
  EXPECT_GT(std::abs(big->gameObject().position().z - nose.z), 3);
}

}  // namespace
}  // namespace tl
