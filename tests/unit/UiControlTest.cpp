/*
 * Drives the shell of a complete game, with its store in memory, and checks which screens and
 * panels show after menu calls, back presses, pauses and taps. A UiGame builds the game, and the
 * tests then call menu handlers directly, go through the registry, or feed the pointer and run
 * frames. What a handler did is read from the active flags of scene objects, from the game data
 * and from the store.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "app/Game.h"
#include "collection/Boast_Menu.h"
#include "shell/Coupon_Menu.h"
#include "shell/DisplayTextPanel.h"
#include "shell/Finish_Menu.h"
#include "shell/Option_Menu.h"
#include "shell/Pause_Menu.h"
#include "shell/ToastMessage.h"
#include "shell/UI_Control.h"
#include "stage/Game_Menu.h"
#include "stage/Game_Result_Menu.h"

namespace tl {
namespace {

// A whole game on its own data folder. The folder is declared before the game, so it is removed
// only after the game has been destroyed.
struct UiGame {
  UiGame() {
    auto s = std::make_unique<MemoryStore>();
    // The plain pointer is taken before ownership moves into the game. It stays usable for reading
    // stored values as long as the game keeps the store.
    store = s.get();
    GameOptions o;
    o.dataDir = dir.str();
    game = std::make_unique<Game>(o, std::move(s));
  }
  test::TempDir dir;
  MemoryStore* store;
  std::unique_ptr<Game> game;
  GameScene& s() { return game->scene(); }
  UI_Control& ui() { return *s().uiControl; }
  // Looks at the object's own flag, not its parents', and counts a null object as not shown.
  bool on(const SceneObject* o) { return o && o->activeSelf(); }
};

TEST(UiControl, StartupShowsTheMainMenuWithCoinsButNoFishCount) {
  UiGame g;
  EXPECT_TRUE(g.on(g.ui().Main_Menu));
  EXPECT_FALSE(g.on(g.ui().Aquarium_Menu));
  EXPECT_TRUE(g.on(g.ui().CoinView));
  EXPECT_FALSE(g.on(g.ui().FishCountImage));
}

TEST(UiControl, CoinViewCodes) {
  UiGame g;
  // Code 2 turns the fish count on, which is off at startup. Without that, the check after code 0
  // could not tell "left as it was" from "switched off".
  g.ui().CoinView_Set(2);
  g.ui().CoinView_Set(0);
  EXPECT_FALSE(g.on(g.ui().CoinView));
  EXPECT_TRUE(g.on(g.ui().FishCountImage));  // code 0 leaves the count as it was
  // Coins are already hidden by code 0 here, so this shows that an unlisted code does not bring
  // them back.
  g.ui().CoinView_Set(7);
  EXPECT_FALSE(g.on(g.ui().CoinView));
  g.ui().CoinView_Set(1);
  EXPECT_TRUE(g.on(g.ui().CoinView));
  EXPECT_FALSE(g.on(g.ui().FishCountImage));
}

// One long walk in a single game: each step starts from the screen the step before it left open,
// so the order of the calls matters.
TEST(UiControl, BackStepsThroughTheScreens) {
  UiGame g;
  UI_Control& u = g.ui();
  // Main menu with nothing open: quit confirmation, and back again closes it.
  u.EscapeKeyDown();
  EXPECT_TRUE(g.s().finishMenu->ActiveStateGet());
  u.EscapeKeyDown();
  EXPECT_FALSE(g.s().finishMenu->ActiveStateGet());
  // Aquarium, full-size view and back.
  u.AquariumMenuBtn();
  EXPECT_TRUE(g.on(u.Aquarium_Menu));
  EXPECT_TRUE(g.on(u.FishCountImage));
  u.FullSizeScreen_Set();
  EXPECT_TRUE(g.s().ctx.data.FullSizeScreen);
  EXPECT_FALSE(g.on(u.Aquarium_Menu));
  EXPECT_FALSE(g.on(u.CoinView));
  u.EscapeKeyDown();
  EXPECT_FALSE(g.s().ctx.data.FullSizeScreen);
  EXPECT_TRUE(g.on(u.Aquarium_Menu));
  u.EscapeKeyDown();
  EXPECT_TRUE(g.on(u.Main_Menu));
  // Stage side: selection, then back to the main menu, which rebuilds the aquarium.
  u.Game_Level_MenuBtn();
  EXPECT_TRUE(g.s().ctx.data.GamePlaying);
  EXPECT_TRUE(g.on(u.Game_Level_Menu));
  EXPECT_FALSE(g.on(u.Main_Menu));
  u.EscapeKeyDown();
  EXPECT_FALSE(g.s().ctx.data.GamePlaying);
  EXPECT_TRUE(g.on(u.Main_Menu));
  EXPECT_FALSE(g.on(u.Game_Level_Menu));
  // Play screen → pause → play again; pause → give up → result → selection.
  u.Game_Level_MenuBtn();
  g.s().gameMenu->Game_Level_Menu_Close();
  // The play screen is switched on by hand, without going through the start of a stage. The back
  // key then meets the state it has during play.
  g.s().gameMenu->Game_Play_Menu->SetActive(true);
  u.EscapeKeyDown();
  EXPECT_TRUE(g.s().pauseMenu->ActiveStateGet());
  // Pausing must not count as the end of the stage; the result may appear only after giving up.
  EXPECT_FALSE(g.s().gameResultMenu->ActiveStateGet());
  u.EscapeKeyDown();
  EXPECT_FALSE(g.s().pauseMenu->ActiveStateGet());
  EXPECT_TRUE(g.on(g.s().gameMenu->Game_Play_Menu));
  u.EscapeKeyDown();
  g.s().pauseMenu->GiveUp_Btn_OnClick();
  EXPECT_FALSE(g.s().pauseMenu->ActiveStateGet());
  EXPECT_TRUE(g.s().gameResultMenu->ActiveStateGet());
  EXPECT_FALSE(g.on(g.s().gameMenu->Game_Play_Menu));
  // Back waits while the coins are on show; after OK it leaves the result.
  u.EscapeKeyDown();
  EXPECT_TRUE(g.s().gameResultMenu->ActiveStateGet());
  // Moves the result on from the coins, which is what lets the next back press through.
  g.s().gameResultMenu->GameResult_OK_Btn_OnClick();
  u.EscapeKeyDown();
  EXPECT_FALSE(g.s().gameResultMenu->ActiveStateGet());
  EXPECT_TRUE(g.on(u.Game_Level_Menu));
}

// The stage stands still under the pause, whatever opened it, and goes on
// from where it stopped; outside a stage nothing pauses.
TEST(UiControl, APauseStopsTheStageClockUntilResumed) {
  UiGame g;
  Engine& e = g.game->engine();
  // Sends the pause notice straight to the scene, as a loss of focus would, without the back key.
  e.scene.BroadcastPause(true);
  EXPECT_FALSE(g.s().pauseMenu->ActiveStateGet()) << "paused on the main menu";
  e.scene.BroadcastPause(false);
  g.ui().Game_Level_MenuBtn();
  g.s().gameMenu->Game_Level_Menu_Close();
  g.s().gameMenu->Game_Play_Menu->SetActive(true);
  g.game->Frame();
  e.scene.BroadcastPause(true);
  // Focus returns at once, yet the pause menu has to stay: getting focus back does not resume the
  // stage, only the player does.
  e.scene.BroadcastPause(false);
  ASSERT_TRUE(g.s().pauseMenu->ActiveStateGet()) << "focus loss in a stage did not pause";
  const double stopped = e.time.time;
  for (int i = 0; i < 30; ++i) g.game->Frame();
  // Exact equality is meant: the clock must not creep by even a fraction during the 30 frames.
  EXPECT_EQ(e.time.time, stopped);
  EXPECT_EQ(e.time.deltaTime, 0.0f);
  g.s().pauseMenu->Resume_Btn_OnClick();
  g.game->Frame();
  EXPECT_GT(e.time.time, stopped);
  EXPECT_TRUE(g.on(g.s().gameMenu->Game_Play_Menu));
  EXPECT_FALSE(g.s().gameResultMenu->ActiveStateGet());
}

// Without the game services Ranking and Awards say so instead of doing
// nothing.
TEST(UiControl, RankingAndAwardsSayWhenTheServicesCannotBeReached) {
  for (const char* button : {"UI_Control.PlayGameLeaderBoardShow_OnClick",
                             "UI_Control.PlayGameAchievementShow_OnClick"}) {
    // A new game for each button, so the message raised by the first cannot satisfy the check for
    // the second.
    UiGame g;
    ASSERT_EQ(g.game->engine().gameServices, nullptr);
    g.game->engine().registry.Call(button);
    ASSERT_NE(g.s().toast, nullptr);
    EXPECT_TRUE(g.s().toast->gameObject().activeSelf()) << button;
    EXPECT_EQ(g.s().toast->MessageText->text, "The game services cannot be reached") << button;
  }
}

// The view-size panel marks the step in use, and only that one.
TEST(UiControl, TheViewSizePanelMarksTheStepInUse) {
  UiGame g;
  g.ui().AquariumMenuBtn();
  g.ui().CaremaSetPanel_Setting();
  // Goes from the middle to both ends of the range 1 to 7, so a mark left behind by the previous
  // choice would be caught.
  for (int chosen : {5, 1, 7}) {
    g.ui().CaremaSetByLevel(chosen);
    g.game->Frame();
    for (int level = 1; level <= 7; ++level) {
      const SceneObject* b = g.ui().CaremaSetPanel->Find("Size" + std::to_string(level));
      ASSERT_NE(b, nullptr);
      // Compares two truth values, so it fails both for a missing mark on the chosen step and for
      // a stray mark on another.
      EXPECT_EQ(b->GetComponent<UiImage>()->sprite == "button_tint", level == chosen)
          << "step " << level << " with " << chosen << " in use";
    }
  }
}

// Opens two menus together: each back press may close one of them, options first and then the
// coupon menu.
TEST(UiControl, BackClosesOnlyTheTopmostByPriority) {
  UiGame g;
  g.s().optionMenu->Option_Menu_Open();
  g.s().couponMenu->gameObject().SetActive(true);
  g.ui().EscapeKeyDown();
  EXPECT_FALSE(g.s().optionMenu->ActiveStateGet());
  EXPECT_TRUE(g.s().couponMenu->ActiveStateGet());
  g.ui().EscapeKeyDown();
  EXPECT_FALSE(g.s().couponMenu->ActiveStateGet());
  // The press that closed the last menu must not also carry on to the quit confirmation.
  EXPECT_FALSE(g.s().finishMenu->ActiveStateGet());
}

TEST(UiControl, BackIsIgnoredWhileBlockingPanelsShow) {
  UiGame g;
  g.s().gameResultMenu->Game_Result_Menu_Open();
  // Shows the coin view by hand, the state in which back has to wait.
  g.s().gameResultMenu->ResultCoin_View->SetActive(true);
  g.ui().EscapeKeyDown();
  EXPECT_TRUE(g.s().gameResultMenu->ActiveStateGet());
  // An ignored press is used up: it does not fall through to the quit confirmation either.
  EXPECT_FALSE(g.s().finishMenu->ActiveStateGet());
  g.s().gameResultMenu->Game_Result_Menu_Close();
  g.s().optionMenu->Option_Menu_Open();
  g.s().optionMenu->CloudInfoImg->SetActive(true);
  g.ui().EscapeKeyDown();
  EXPECT_TRUE(g.s().optionMenu->ActiveStateGet());
}

TEST(UiControl, UnlockStoresTheListAtOnceAndBoasts) {
  UiGame g;
  g.ui().Unlock_Boast_Menu_Open(40);
  // An entry of -1 marks the level as unlocked; the stored text below holds the same mark for the
  // first two levels.
  EXPECT_EQ(g.s().ctx.data.FishLevelPermission_List[40], -1);
  std::string stored = g.store->GetString("FishLevelPermission_List");
  EXPECT_EQ(stored.substr(0, 6), "-1,-1,");
  // A single key in the store proves that the unlock wrote just this list and not the rest of the
  // save.
  EXPECT_EQ(g.store->values().size(), 1u);
  EXPECT_TRUE(g.s().boastMenu->ActiveStateGet());
  EXPECT_EQ(g.s().boastMenu->shownLevel, 40);
  // A level outside the list does nothing.
  g.ui().Unlock_Boast_Menu_Open(79);
  g.ui().Unlock_Boast_Menu_Open(-1);
  // Still 40, so neither call reached the boast menu with its own level.
  EXPECT_EQ(g.s().boastMenu->shownLevel, 40);
}

TEST(FinishMenu, YesSavesOnceAndQuits) {
  UiGame g;
  g.s().ctx.data.fishCoin = 4242;
  g.s().finishMenu->FinishYesBtn_OnClick();
  EXPECT_TRUE(g.game->app().quitRequested);
  EXPECT_EQ(g.store->GetString("fishCoin"), "4242");
  // Changed after the save so that a second one would show: if the pause or the quit below saved
  // again, the store would read 1.
  g.s().ctx.data.fishCoin = 1;
  g.game->engine().Pause(true);
  g.game->SendQuit();
  EXPECT_EQ(g.store->GetString("fishCoin"), "4242");
}

TEST(FinishMenu, RecommendLinksOpenOnlyForKnownIndices) {
  UiGame g;
  // A reference, so addresses opened later are seen through it. The cast throws if the game runs
  // on another kind of application.
  auto& opened = dynamic_cast<DesktopApplication&>(g.game->app()).openedUrls;
  // Six indices go in and four addresses come out; the others must be passed over without opening
  // anything.
  for (int i : {0, 1, 2, 10, 50, -1}) g.s().finishMenu->Recommend_Btn_OnClick(i);
  ASSERT_EQ(opened.size(), 4u);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  for (auto& u : opened) EXPECT_EQ(u.rfind("market://details?id=", 0), 0u) << u;
  EXPECT_EQ(opened[3], g.s().ctx.data.GooglePlayMarketURL);
}

TEST(DisplayTextPanel, CountdownRunsOnceAndIsNeverReset) {
  UiGame g;
  DisplayTextPanel& p = *g.s().displayTextPanel;
  p.Show();
  // 290 frames of 1/60 s are about 4.83 s, and the 20 below bring it to about 5.17 s, so the panel
  // has to close between those two moments.
  for (int i = 0; i < 290; ++i) g.game->Frame(1.0f / 60);
  EXPECT_TRUE(p.ActiveStateGet());
  for (int i = 0; i < 20; ++i) g.game->Frame(1.0f / 60);
  EXPECT_FALSE(p.ActiveStateGet());
  // The countdown is already used up, so one frame is enough to hide the panel again.
  p.Show();
  g.game->Frame(1.0f / 60);
  EXPECT_FALSE(p.ActiveStateGet());
}

TEST(UiControl, ButtonsReachTheirHandlersByTap) {
  UiGame g;
  Engine& e = g.game->engine();
  // The tap point comes from the laid-out rectangle, so the test follows the button if the layout
  // changes.
  UiRect r = e.ui.ScreenRect(*g.ui().Main_Menu->Find("AquariumBtn"));
  Vec2 p{r.x + r.w / 2, r.y + r.h / 2};
  e.input.PointerPress(p);
  // Press and release need a frame each, so that the interface sees the pointer go down before it
  // comes up.
  g.game->Frame();
  e.input.PointerRelease();
  g.game->Frame();
  EXPECT_TRUE(g.on(g.ui().Aquarium_Menu));
}

}  // namespace
}  // namespace tl
