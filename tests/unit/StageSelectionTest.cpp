/*
 * Covers the way from choosing a stage to playing it: the seven bands of stage buttons, their
 * locks and prices, and the switch between the selection, items, play and result screens. Tests
 * write progress straight into the data record and then open the menu, because opening is what
 * brings panels, locks and button looks in line with the record. GameFinalFishLevel decides which
 * bands and stages are reached, GameStageLevel which bands are bought, and GamePlayFishLevel which
 * band is shown first. Handlers are called directly instead of through simulated clicks.
 */
#include <gtest/gtest.h>

#include <climits>

#include "StageMenusTestSupport.h"
#include "collection/MyFish_Menu.h"
#include "platform/Renderables.h"
#include "shell/UI_Control.h"
#include "stage/GamePlayBtn.h"
#include "stage/Whale_Game.h"

namespace tl {
namespace {

using test::StageGame;
using Screens = std::vector<bool>;
// Comparing the whole vector also proves that the other three screens are hidden.
const Screens kSelection{true, false, false, false}, kItems{false, true, false, false},
    kPlay{false, false, true, false}, kResult{false, false, false, true};

// One state per band: 0 is not reached yet, 2 is reached but still to be bought, 1 is open.
// Copying to a plain vector lets a test compare all seven at once.
std::vector<int> States(Game_Menu& m) {
  return {m.GameLevelPanel_State_List.begin(), m.GameLevelPanel_State_List.end()};
}
std::vector<bool> PanelsShown(Game_Menu& m) {
  std::vector<bool> r;
  for (SceneObject* p : m.GameLevelPanel_List) r.push_back(StageGame::on(p));
  return r;
}
// The sprite counts only while the lock is active, so a hidden lock that still holds a sprite is
// not taken for a visible one.
std::string LockSprite(Game_Menu& m, int band) {
  SceneObject* lock = m.GameLevelPanelSetBtn_Lock_List[band];
  return StageGame::on(lock) ? lock->GetComponent<UiImage>()->sprite : "";
}

TEST(StageSelection, ButtonsCoverEveryStageInLevelOrderWithTheirLabels) {
  StageGame g;
  auto& list = g.menu().GamePlayBtnClass_List;
  // The checks below index up to 76, so a wrong size has to end the test here.
  ASSERT_EQ(list.size(), 77u);
  // Index and level differ by 2. Index 11 is level 13 and is labelled "1. 12": band 11 / 12 + 1,
  // place 11 % 12 + 1.
  for (int i = 0; i < 77; ++i) EXPECT_EQ(list[i]->fishLevel, i + 2);
  EXPECT_EQ(list[0]->GameLevel_Txt->text, "1. 1");
  EXPECT_EQ(list[11]->GameLevel_Txt->text, "1. 12");
  EXPECT_EQ(list[11]->FishLevel_Txt->text, "13");
  EXPECT_EQ(list[71]->GameLevel_Txt->text, "6. 12");
  EXPECT_EQ(list[71]->FishLevel_Txt->text, "73");
  // Panel p holds the twelve buttons of band p; the last panel the five placed ones.
  for (int i = 0; i < 77; ++i)
    EXPECT_EQ(list[i]->gameObject().parent(), g.menu().GameLevelPanel_List[std::min(i / 12, 6)]);
  // Each created button carries its level's fish model, sized by the model's collider.
  for (GamePlayBtn* b : list) {
    ASSERT_NE(b->FishModel, nullptr) << b->fishLevel;
    EXPECT_NE(b->FishModel->GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(b->FishModel->parent(), b->FishModel_Back);
  }
  // Clicking a playable button starts its own stage.
  g.d().GameFinalFishLevel = 30;
  // Index 20 is level 22, which is playable because level 30 has been reached.
  for (auto& f : list[20]->Command_Btn->onClickFns) f();
  EXPECT_EQ(g.d().GamePlayFishLevel, 22);
}

TEST(StageSelection, NewGameOpensBandZeroWithBlackLocksOnTheRest) {
  StageGame g;
  // Level 9 lies in band 0, which ends at 13, so even band 1 is out of reach.
  g.d().GameFinalFishLevel = 9;
  g.s().uiControl->Game_Level_MenuBtn();
  EXPECT_EQ(g.Screens(), kSelection);
  EXPECT_EQ(States(g.menu()), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(PanelsShown(g.menu()),
            (std::vector<bool>{true, false, false, false, false, false, false}));
  EXPECT_EQ(LockSprite(g.menu(), 0), "");
  for (int b = 1; b < 7; ++b) EXPECT_EQ(LockSprite(g.menu(), b), "lock_black") << b;
  EXPECT_EQ(g.menu().GameLevelPanelSetBtn_List[0]->localScale.x, 1.0f);
  EXPECT_FLOAT_EQ(g.menu().GameLevelPanelSetBtn_List[1]->localScale.x, 0.6f);
  // Unreached bands do nothing at all, not even a sound.
  g.MarkSounds();
  g.menu().GameLevelPanel_Set_OnClick(3);
  EXPECT_TRUE(g.SoundsSinceMark().empty());
  EXPECT_FALSE(StageGame::on(g.menu().GameLevelPanel_List[3]));
}

TEST(StageSelection, ButtonLooksFollowTheLockAndTheCheckerboard) {
  StageGame g;
  g.d().GameFinalFishLevel = 79;  // every stage playable
  g.d().GameStageLevel = 6;
  g.menu().Game_Level_Menu_Open(-1);
  const auto& colors = g.s().uiControl->BackImgColorList;
  const auto& list = g.menu().GamePlayBtnClass_List;
  // Rows of four alternate their first colour: 0 1 0 1 / 1 0 1 0 / ...
  const int kPattern[8] = {0, 1, 0, 1, 1, 0, 1, 0};
  // The pattern repeats after two rows: index 13 gives 13 % 8 = 5, hence colour 0. It ends at
  // index 74; the last two buttons, levels 77 and 78, stay white.
  for (int i = 0; i < 75; ++i)
    EXPECT_EQ(list[i]->All_BackImg->color, colors[kPattern[i % 8]]) << "index " << i;
  for (int i : {75, 76}) EXPECT_EQ(list[i]->All_BackImg->color, (Color{1, 1, 1, 1}));
  for (GamePlayBtn* b : list) {
    EXPECT_TRUE(StageGame::on(&b->FishLevel_Txt->gameObject()));
    EXPECT_FALSE(StageGame::on(b->Lock_Img));
    EXPECT_EQ(b->FishModelColor(), (Color{1, 1, 1, 1}));
  }
  // Stages above the player's fish level show a dark silhouette on grey.
  g.d().GameFinalFishLevel = 40;
  g.menu().Game_Level_Menu_Open(-1);
  const MyFish_Menu& mf = *g.s().myFishMenu;
  for (GamePlayBtn* b : list) {
    // The reached level itself is playable: 40 is open, 41 is the first locked one.
    const bool locked = b->fishLevel > 40;
    EXPECT_EQ(StageGame::on(b->Lock_Img), locked) << b->fishLevel;
    EXPECT_EQ(StageGame::on(&b->FishLevel_Txt->gameObject()), !locked);
    if (locked) {
      EXPECT_EQ(b->FishModelColor(), mf.FishBlackMaterialColor);
      EXPECT_EQ(b->All_BackImg->color, mf.BackImgColor_gray);
    }
  }
}

// Level 14 is the first of band 1, so exactly that band turns buyable. The dialog counts bands
// from one, showing "2" for index 1, and shows the price of 10000 as "x 1". Having exactly the
// price must be enough and leaves 0 coins.
TEST(StageSelection, BuyingABandWithExactlyItsPrice) {
  StageGame g;
  g.d().GameFinalFishLevel = 14;
  g.d().fishCoin = 10000;
  g.menu().Game_Level_Menu_Open(-1);
  EXPECT_EQ(States(g.menu()), (std::vector<int>{1, 2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(LockSprite(g.menu(), 1), "lock_yellow");
  g.menu().GameLevelPanel_Set_OnClick(1);
  ASSERT_TRUE(StageGame::on(g.menu().GameLevelPanel_Unlock_Panel));
  EXPECT_EQ(g.menu().GameLevel_Unlock_Level_Text->text, "2");
  EXPECT_EQ(g.menu().GameLevel_Unlock_Value_Text->text, "x 1");
  // Marked after the dialog has opened, so only sounds of the purchase itself are looked at.
  g.MarkSounds();
  g.menu().GameLevelPanel_Unlock_Command();
  EXPECT_EQ(g.d().fishCoin, 0);
  EXPECT_EQ(g.d().GameStageLevel, 1);
  EXPECT_EQ(g.store->GetInt("GameStageLevel", -1), 1);  // stored at once
  EXPECT_FALSE(StageGame::on(g.menu().GameLevelPanel_Unlock_Panel));
  EXPECT_EQ(States(g.menu())[1], 1);
  EXPECT_EQ(PanelsShown(g.menu()),
            (std::vector<bool>{false, true, false, false, false, false, false}));
  EXPECT_EQ(g.SoundsSinceMark().front(), "Boast_Clip");
}

// Band 3 costs 30000, so 29999 is one coin short. A refused purchase must change neither the
// record nor the store, and the dialog stays open so that the same command works once the coins
// are there.
TEST(StageSelection, TooFewCoinsLeaveTheDialogOpenAndSilent) {
  StageGame g;
  g.d().GameFinalFishLevel = 40;
  g.d().fishCoin = 29999;
  g.menu().Game_Level_Menu_Open(3);  // default band first, then the dialog for band 3
  EXPECT_TRUE(StageGame::on(g.menu().GameLevelPanel_List[0]));
  ASSERT_TRUE(StageGame::on(g.menu().GameLevelPanel_Unlock_Panel));
  EXPECT_EQ(g.menu().GameLevel_Unlock_Value, 30000);
  g.MarkSounds();
  g.menu().GameLevelPanel_Unlock_Command();
  EXPECT_EQ(g.d().fishCoin, 29999);
  EXPECT_EQ(g.d().GameStageLevel, 0);
  EXPECT_FALSE(g.store->HasKey("GameStageLevel"));
  EXPECT_TRUE(StageGame::on(g.menu().GameLevelPanel_Unlock_Panel));
  EXPECT_TRUE(g.SoundsSinceMark().empty());
  // Buying band 3 opens the lower bands too.
  g.d().fishCoin = 30000;
  g.menu().GameLevelPanel_Unlock_Command();
  EXPECT_EQ(States(g.menu()), (std::vector<int>{1, 1, 1, 1, 0, 0, 0}));
}

TEST(StageSelection, OpensOnTheLastPlayedBandCappedByTheBandsBought) {
  struct Case {
    int finalLevel, stageLevel, playLevel, shownBand;
  };
  // The band shown is the smaller of the played level's band and the highest bought one. Level 70
  // is in band 5: with 3 bought the menu opens on 3, with 6 bought on 5.
  const Case kCases[] = {{75, 3, 70, 3}, {75, 6, 70, 5}, {30, 2, 20, 1}, {10, 0, 9, 0}};
  for (const Case& c : kCases) {
    StageGame g;
    g.d().GameFinalFishLevel = c.finalLevel;
    g.d().GameStageLevel = c.stageLevel;
    g.d().GamePlayFishLevel = c.playLevel;
    g.menu().Game_Level_Menu_Open(-1);
    std::vector<bool> want(7, false);
    want[c.shownBand] = true;
    EXPECT_EQ(PanelsShown(g.menu()), want) << c.playLevel << " with " << c.stageLevel << " bought";
  }
}

// Walks one game through all four screens in order; each step relies on the state left by the one
// before.
TEST(StageSelection, ExactlyOneStageScreenShowsAlongTheRoad) {
  StageGame g;
  g.d().GameFinalFishLevel = 20;
  g.s().uiControl->Game_Level_MenuBtn();
  EXPECT_EQ(g.Screens(), kSelection);
  g.menu().GameStartBtn_OnClick(21);  // locked: nothing
  EXPECT_EQ(g.Screens(), kSelection);
  // Set to true beforehand so that the check below shows that a fresh start clears it.
  g.d().GameContinuePlay = true;
  g.menu().GameStartBtn_OnClick(12);
  EXPECT_EQ(g.Screens(), kItems);
  EXPECT_EQ(g.d().GamePlayFishLevel, 12);
  EXPECT_FALSE(g.d().GameContinuePlay);
  g.effect().GamePlayGo_Btn_Onclick();
  EXPECT_EQ(g.Screens(), kPlay);
  EXPECT_FALSE(StageGame::on(g.s().uiControl->CoinView));
  g.menu().Game_Result_Menu_Open();
  EXPECT_EQ(g.Screens(), kResult);
  EXPECT_FALSE(StageGame::on(&g.s().whale->gameObject()));
  // Replay leads to the item screen first, not straight back into play.
  g.result().Replay_Btn_OnClick();
  EXPECT_EQ(g.Screens(), kItems);
  g.s().uiControl->EscapeKeyDown();  // back from the items returns to the selection
  EXPECT_EQ(g.Screens(), kSelection);
}

TEST(StageSelection, LevelsAndBandsOutOfRangeDoNothing) {
  StageGame g;
  g.d().GameFinalFishLevel = 79;
  g.d().GameStageLevel = 6;
  g.d().fishCoin = 1000000;
  g.menu().Game_Level_Menu_Open(-1);
  const std::vector<bool> shown = PanelsShown(g.menu());
  // 79 is refused although the record may hold it: winning stage 78 raises the reached level to
  // 79, but the last playable stage is 78.
  for (int level : {INT_MIN, -1, 0, 1, 79, 80, 1000, INT_MAX}) {
    g.menu().GameStartBtn_OnClick(level);
    EXPECT_EQ(g.Screens(), kSelection) << level;
  }
  // None of the refused levels was stored as the one being played.
  EXPECT_EQ(g.d().GamePlayFishLevel, 2);
  // -1 is left out on purpose: Game_Level_Menu_Open takes it as a request for the default band.
  for (int band : {INT_MIN, -2, 7, 8, INT_MAX}) {
    g.menu().GameLevelPanel_Set_OnClick(band);
    g.menu().GameLevelPanel_Unlock_Panel_Open(band);
    g.menu().Game_Level_Menu_Open(band);
    EXPECT_FALSE(StageGame::on(g.menu().GameLevelPanel_Unlock_Panel)) << band;
    EXPECT_EQ(PanelsShown(g.menu()), shown) << band;
  }
  // The index is planted directly and the price set to 0, so a lack of coins cannot be what stops
  // the purchase; the band index has to be refused by itself.
  g.menu().GameLevel_Unlock_LevelIndex = 9;
  g.menu().GameLevel_Unlock_Value = 0;
  g.menu().GameLevelPanel_Unlock_Command();
  EXPECT_EQ(g.d().GameStageLevel, 6);
  EXPECT_EQ(g.d().fishCoin, 1000000);
  // A stored band or fish level beyond the tables still opens the menu.
  g.d().GameStageLevel = 40;
  g.d().GamePlayFishLevel = -7;
  g.menu().Game_Level_Menu_Open(-1);
  // The played level of -7 comes out as band 0, and the stored band 40 only acts as an upper
  // limit.
  EXPECT_EQ(PanelsShown(g.menu())[0], true);
}

// Bands are twelve levels wide starting at level 2, so the band is (level - 2) / 12: 13 gives 11 /
// 12 = 0, 14 gives 1, and 74 gives 6. The pairs sit on both sides of each border.
TEST(StageSelection, StageNumGetBandBoundaries) {
  const std::pair<int, int> kCases[] = {{2, 0},  {13, 0}, {14, 1}, {25, 1}, {26, 2},
                                        {37, 2}, {38, 3}, {49, 3}, {50, 4}, {61, 4},
                                        {62, 5}, {73, 5}, {74, 6}, {78, 6}, {79, 6}};
  for (auto [level, band] : kCases) EXPECT_EQ(Game_Menu::StageNumGet(level), band) << level;
}

}  // namespace
}  // namespace tl
