/*
 * Plays a stage and checks the whale's power-ups: how stock is spent, how long effects last and
 * what they leave behind when they end. Effects are started through their buttons or directly,
 * then game time is stepped forward, or the time left is written by hand, before flags, objects
 * and counts are compared. Each test builds its own game, and stocks that are not set beforehand
 * begin at 3.
 */
#include <gtest/gtest.h>

#include "StageFixture.h"

namespace tl {
namespace {

TEST(PowerUps, TimedPowerUpsRenewOnlyInTheirLastSeconds) {
  // Member pointers let one sequence of presses run for all three power-ups. A press with
  // refusedAt seconds left must change nothing; one with allowedAt left must cost one item and set
  // the time to full.
  struct Case {
    const char* name;
    void (Whale_Game::*press)();
    float Whale_Game::*left;
    int DataRecord::*stock;
    float refusedAt, allowedAt, full;
  };
  // For shield and escort the two times lie close around the limit: 2.5 seconds still renews, 2.6
  // does not. The magnet's limit is only placed between 1.5 and 3.
  const Case cases[] = {
      {"magnet", &Whale_Game::Magnet_Effect_OnClick, &Whale_Game::Magnet_Effect_LeftTime,
       &DataRecord::Magnet_Effect_Count, 3, 1.5f, 7},
      {"shield", &Whale_Game::Defense_Effect_OnClick, &Whale_Game::Defense_Effect_LeftTime,
       &DataRecord::Defense_Effect_Count, 2.6f, 2.5f, 9},
      {"escort", &Whale_Game::DefencePassingFish_OnClick, &Whale_Game::DefencePassingFish_LeftTime,
       &DataRecord::DefencePassingFish_Count, 2.6f, 2.5f, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::StageGame g;
    g.Start(2);
    Whale_Game& w = g.whale();
    (w.*c.press)();
    EXPECT_EQ(g.d().*c.stock, 2);
    EXPECT_FLOAT_EQ(w.*c.left, c.full);
    w.*c.left = c.refusedAt;
    (w.*c.press)();
    EXPECT_EQ(g.d().*c.stock, 2);
    EXPECT_FLOAT_EQ(w.*c.left, c.refusedAt);
    w.*c.left = c.allowedAt;
    (w.*c.press)();
    EXPECT_EQ(g.d().*c.stock, 1);
    // Renewing replaces the time left instead of adding to it: the magnet goes from 1.5 to 7, not
    // to 8.5.
    EXPECT_FLOAT_EQ(w.*c.left, c.full);
  }
}

TEST(PowerUps, MagnetAndShieldRunOutAndTheShieldFollowsGrowth) {
  test::StageGame g;
  g.Start(2);
  Whale_Game& w = g.whale();
  w.Magnet_Effect_On();
  w.Defense_Effect_On();
  EXPECT_TRUE(w.Defense_Effect_Object_List[0]->activeSelf());
  g.menu().GameEatenFish_Now = 58;
  g.menu().GameEatenProgressBar_Set(1, 1);  // 60 points: grows to 4
  EXPECT_FALSE(w.Defense_Effect_Object_List[0]->activeSelf());
  EXPECT_TRUE(w.Defense_Effect_Object_List[1]->activeSelf());
  // Of the magnet's 7 seconds about 1.5 remain, so one of its objects is already off while the
  // effect still works. The next 1.6 seconds end it, and 2 more pass the shield's 9.
  g.Seconds(5.5f);
  EXPECT_FALSE(w.Magnet_Effect_Object_Bic->activeSelf());
  EXPECT_TRUE(w.Magnet_Effect);
  g.Seconds(1.6f);
  EXPECT_FALSE(w.Magnet_Effect);
  EXPECT_FALSE(w.Magnet_Effect_Object->activeSelf());
  EXPECT_FLOAT_EQ(w.Magnet_Ring_Image->fillAmount, 0);
  g.Seconds(2);
  EXPECT_FALSE(w.Defense_Effect);
  EXPECT_FALSE(w.Defense_Effect_Object_List[1]->activeSelf());
}

TEST(PowerUps, EscortsReleaseSidesThenFront) {
  test::StageGame g;
  g.Start(2);
  Whale_Game& w = g.whale();
  w.DefencePassingFish_On();
  // The pointers are taken now because a released escort's slot in the list is cleared, while its
  // type is still to be checked.
  PassingFish* front = w.DefencePassingFish_List[0];
  PassingFish* side = w.DefencePassingFish_List[1];
  ASSERT_TRUE(front && side && w.DefencePassingFish_List[2]);
  EXPECT_EQ(front->type, 1);
  EXPECT_FALSE(front->CollisionBoxObject->enabled);
  // This leaves 2.4 of the 9 seconds: the sides have gone, the front fish stays until the time is
  // up.
  g.Seconds(6.6f);
  EXPECT_EQ(side->type, 11);
  EXPECT_EQ(w.DefencePassingFish_List[1], nullptr);
  EXPECT_EQ(w.DefencePassingFish_List[0], front);
  g.Seconds(2.5f);
  EXPECT_EQ(front->type, 11);
  EXPECT_EQ(w.DefencePassingFish_LeftTime, -1);
}

TEST(PowerUps, FullBombUndoesASwallowingAndClearsTheScreen) {
  test::StageGame g;
  g.Start(2);
  Whale_Game& w = g.whale();
  FishMove* big = g.FirstOfClass(5);
  FishMove* small = g.FirstOfClass(1);
  ASSERT_TRUE(big && small);
  big->gameObject().SetPosition({300, 0.5f, 1});
  small->gameObject().SetPosition({300, -0.5f, -1});
  w.beEatenSet(&big->gameObject(), big->Z_Half);
  g.Frames(3);
  // Makes sure the swallowing has begun to shrink the whale; otherwise the restored scale below
  // would prove nothing.
  ASSERT_LT(w.gameObject().localScale.x, w.ScaleOrg);
  w.CatchBomb_Btn_OnClick();
  EXPECT_EQ(g.d().CatchBomb_Count, 2);
  EXPECT_FALSE(w.beEatenIng);
  EXPECT_FLOAT_EQ(w.gameObject().localScale.x, w.ScaleOrg);
  EXPECT_TRUE(small->beEatenIng);
  EXPECT_FALSE(big->beEatenIng);
  EXPECT_GT(std::abs(big->gameObject().position().z), 5);  // sent back beyond the view
  EXPECT_FLOAT_EQ(g.s().mainCamera->CameraShake_LeftTime, 0.9f);
  // Numbers outside the accepted commands must not cost a bomb.
  for (int bad : {-1, 3, 1000}) w.CatchBomb_Command(bad);
  EXPECT_EQ(g.d().CatchBomb_Count, 2);
}

TEST(PowerUps, EmptyStocksShowNoNumberAndHideTheirRings) {
  test::StageGame g;
  // Set before Start, so that the stage opens with these stocks already empty.
  g.d().CatchBomb_Count = 0;
  g.d().FishLifeAgain_Count = 0;
  g.d().Magnet_Effect_Count = 0;
  g.Start(2);
  Whale_Game& w = g.whale();
  w.Magnet_Effect_BtnView_Set();
  EXPECT_EQ(w.Magnet_Count_Text->text, "");
  EXPECT_EQ(w.CatchBomb_Count_Text->text, "");
  EXPECT_FALSE(w.CatchBomb_Ring_Image->gameObject().activeSelf());
  EXPECT_FALSE(w.FishLifeAgain_Ring_Image->gameObject().activeSelf());
  // The untouched stock still shows its number, so the blanks above come from the zeros.
  EXPECT_EQ(w.Defense_Count_Text->text, "3");
}

}  // namespace
}  // namespace tl
