// Every button of every screen answers a tap on the middle of what is drawn
// of it: nothing laid over it takes the tap, and it lies inside the screen.
#include <gtest/gtest.h>

#include <functional>

#include "TestSupport.h"
#include "app/Game.h"
#include "collection/Boast_Menu.h"
#include "collection/MyFish_Menu.h"
#include "platform/Ui.h"
#include "shell/Coupon_Menu.h"
#include "shell/Finish_Menu.h"
#include "shell/Option_Menu.h"
#include "shell/Pause_Menu.h"
#include "shell/Picture_Menu.h"
#include "shell/PlayGames_Screens.h"
#include "shell/Reward_Menu.h"
#include "shell/SavedGame_Picker.h"
#include "shell/UI_Control.h"
#include "stage/Game_Effect_Menu.h"
#include "stage/Game_Menu.h"
#include "stage/Game_Result_Menu.h"

namespace tl {
namespace {

// One row of the table below: the steps that lead to a screen and the object to search for
// buttons. The console calls run first, in order, then the optional function, each starting from a
// newly built game.
struct Screen {
  const char* name;
  // Console calls that open the screen from the main menu.
  std::vector<std::string> open;
  // The object whose buttons must all take their taps.
  std::function<SceneObject*(GameScene&)> root;
  // What opens the screen besides console calls, if anything.
  std::function<void(GameScene&)> show = nullptr;
};

// Passes null on, so a menu that does not exist ends as a reported "did not open" instead of a
// crash.
SceneObject* Obj(Component* c) { return c ? &c->gameObject() : nullptr; }

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const std::vector<Screen>& Screens() {
  static const std::vector<Screen> screens = {
      {"main menu", {}, [](GameScene& s) -> SceneObject* { return s.uiControl->Main_Menu; }},
      {"aquarium",
       {"UI_Control.AquariumMenuBtn"},
       [](GameScene& s) -> SceneObject* { return s.uiControl->Aquarium_Menu; }},
      {"view size",
       {"UI_Control.AquariumMenuBtn", "UI_Control.CaremaSetPanel_Setting"},
       [](GameScene& s) -> SceneObject* { return s.uiControl->CaremaSetPanel; }},
      {"full view",
       {"UI_Control.AquariumMenuBtn", "UI_Control.FullSizeScreen_Set"},
       [](GameScene& s) -> SceneObject* { return s.uiControl->FullSizeScreen; }},
      {"my fish",
       {"UI_Control.AquariumMenuBtn", "UI_Control.MyFish_Menu_Open"},
       [](GameScene& s) -> SceneObject* { return Obj(s.myFishMenu); }},
      {"boast",
       {"UI_Control.AquariumMenuBtn", "UI_Control.Unlock_Boast_Menu_Open 3"},
       [](GameScene& s) -> SceneObject* { return Obj(s.boastMenu); }},
      {"picture",
       {"UI_Control.AquariumMenuBtn", "Picture_Menu.Picture_Menu_ActiveTrue"},
       [](GameScene& s) -> SceneObject* { return Obj(s.pictureMenu); }},
      {"options",
       {"Option_Menu.Option_Menu_Open"},
       [](GameScene& s) -> SceneObject* { return Obj(s.optionMenu); }},
      {"coupon",
       {"Coupon_Menu.Coupon_Menu_Open"},
       [](GameScene& s) -> SceneObject* { return Obj(s.couponMenu); }},
      {"quit",
       {"UI_Control.EscapeKeyDown"},
       [](GameScene& s) -> SceneObject* { return Obj(s.finishMenu); }},
      // The services' screens as their answers open them.
      {"ranking",
       {},
       [](GameScene& s) -> SceneObject* { return s.playGamesScreens->LeaderboardScreen; },
       [](GameScene& s) {
         // Filled in by hand, since the ranking screen opens with an answer from the services and
         // the test supplies that answer itself.
         LeaderboardView v;
         v.top = {{1, "Finn", 12, false}};
         v.players = 1;
         s.playGamesScreens->ShowLeaderboard(v);
       }},
      {"awards",
       {},
       [](GameScene& s) -> SceneObject* { return s.playGamesScreens->AchievementsScreen; },
       [](GameScene& s) {
         s.playGamesScreens->ShowAchievements({{"a", "First", 5, true}});
       }},
      {"stage selection",
       {"UI_Control.Game_Level_MenuBtn"},
       [](GameScene& s) -> SceneObject* { return s.gameMenu->Game_Level_Menu; }},
      {"band unlock",
       {"UI_Control.Game_Level_MenuBtn", "Game_Menu.GameLevelPanel_Unlock_Panel_Open 1"},
       [](GameScene& s) -> SceneObject* { return s.gameMenu->GameLevelPanel_Unlock_Panel; }},
      {"before the stage",
       {"UI_Control.Game_Level_MenuBtn", "Game_Menu.GameStartBtn_OnClick 2"},
       [](GameScene& s) -> SceneObject* { return Obj(s.gameEffectMenu); }},
      {"pause",
       {"UI_Control.Game_Level_MenuBtn", "Game_Menu.GameStartBtn_OnClick 2",
        "Game_Effect_Menu.GamePlayGo_Btn_Onclick", "UI_Control.EscapeKeyDown"},
       [](GameScene& s) -> SceneObject* { return Obj(s.pauseMenu); }},
      {"result, coins",
       {"UI_Control.Game_Level_MenuBtn", "Game_Menu.GameStartBtn_OnClick 2",
        "Game_Effect_Menu.GamePlayGo_Btn_Onclick", "Game_Menu.Game_Result_Menu_Open"},
       [](GameScene& s) -> SceneObject* { return s.gameResultMenu->ResultCoin_View; }},
      {"result, next",
       {"UI_Control.Game_Level_MenuBtn", "Game_Menu.GameStartBtn_OnClick 2",
        "Game_Effect_Menu.GamePlayGo_Btn_Onclick", "Game_Menu.Game_Result_Menu_Open",
        "Game_Result_Menu.GameResult_OK_Btn_OnClick"},
       [](GameScene& s) -> SceneObject* { return s.gameResultMenu->Reselect_View; }},
  };
  return screens;
}

// Runs "Name.Op [int]" through the registry.
void CallLine(Registry& reg, const std::string& line) {
  // "Game_Menu.GameStartBtn_OnClick 2" is cut at the space into the name and the number 2. A line
  // without a space is called with no argument.
  size_t space = line.find(' ');
  if (space == std::string::npos) {
    reg.CallQuiet(line);
  } else {
    // The rest of the line has to begin with a whole number; std::stoi throws otherwise.
    reg.CallQuiet(line.substr(0, space), {Json(std::stoi(line.substr(space + 1)))});
  }
}

// Walks the tree depth first, a parent before its children. An inactive object cuts off its whole
// branch, while a button that is not interactable is left out but its children are still visited.
void CollectButtons(SceneObject& o, std::vector<UiButton*>& out) {
  if (!o.activeSelf()) return;
  if (auto* b = o.GetComponent<UiButton>(); b && b->interactable) out.push_back(b);
  for (SceneObject* c : o.children()) CollectButtons(*c, out);
}

// Climbs from the object to the top and puts each parent's name in front, giving for example
// "Canvas/Panel/Button" for failure messages.
std::string PathOf(const SceneObject& o) {
  std::string p = o.name;
  for (const SceneObject* a = o.parent(); a; a = a->parent()) p = a->name + "/" + p;
  return p;
}

// The parameter is the screen size in pixels, width first.
class UiHitArea : public ::testing::TestWithParam<std::pair<int, int>> {};

// Builds a new game for every screen, opens it, gathers its buttons and taps each one in the
// middle. Failures on a button are recorded without stopping, so one run lists all the buttons
// that miss their taps.
TEST_P(UiHitArea, EveryButtonTakesATapOnItsVisibleMiddle) {
  const auto [width, height] = GetParam();
  for (const Screen& screen : Screens()) {
    SCOPED_TRACE(screen.name);
    test::TempDir dir;
    GameOptions o;
    o.dataDir = dir.str();
    o.screenWidth = width;
    o.screenHeight = height;
    Game game(o, std::make_unique<MemoryStore>());
    ASSERT_TRUE(game.started());
    Engine& e = game.engine();
    // A frame before the calls and another after them let the game settle before rectangles are
    // read.
    game.Frame();
    for (const std::string& line : screen.open) CallLine(e.registry, line);
    if (screen.show) screen.show(game.scene());
    game.Frame();
    SceneObject* root = screen.root(game.scene());
    // Adds a failure and goes on, where a fatal assertion would leave the remaining screens
    // untested.
    if (!root || !root->activeInHierarchy()) {
      ADD_FAILURE() << "the screen did not open";
      continue;
    }
    std::vector<UiButton*> buttons;
    CollectButtons(*root, buttons);
    // Without this a screen that lost all its buttons would pass, as the loop below would have
    // nothing to check.
    EXPECT_FALSE(buttons.empty());
    for (UiButton* b : buttons) {
      // The list was gathered before the first tap, so each button is checked again when its turn
      // comes.
      if (!b->gameObject().activeInHierarchy()) continue;
      const std::string path = PathOf(b->gameObject());
      UiRect r = e.ui.ScreenRect(b->gameObject());
      // A button at (100, 40) measuring 200 by 60 is tapped at (200, 70).
      Vec2 middle{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
      // Allows one pixel of slack on each side: at width 1280 a right edge at 1281 passes and one
      // at 1282 fails.
      EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.x + r.w <= width + 1 && r.y + r.h <= height + 1)
          << path << " leaves the screen";
      // The button's own handlers give way to a marker for the tap, so the
      // screen stays as it is for the next button.
      auto names = std::move(b->onClick);
      // Both kinds of handler, by name and by function, are set aside; either one could close the
      // screen or open another.
      auto fns = std::move(b->onClickFns);
      bool ran = false;
      // A moved-from container is not in general promised to be empty, so the names are cleared
      // explicitly.
      b->onClick.clear();
      // The marker refers to a local variable of this pass, so it must be replaced before the pass
      // ends; the restore below does that.
      b->onClickFns = {[&ran] { ran = true; }};
      // Press and release each get their own round of processing and end of input frame, as in two
      // real frames. Calling these directly instead of running game frames keeps the rest of the
      // game from moving on between buttons.
      e.input.PointerPress(middle);
      e.ui.Process();
      e.input.EndFrame();
      e.input.PointerRelease();
      e.ui.Process();
      e.input.EndFrame();
      // Puts the real handlers back, so the button is whole again for whatever follows.
      b->onClick = std::move(names);
      b->onClickFns = std::move(fns);
      // Used just for the message: it names the object found at that point, usually the one lying
      // over the button.
      const SceneObject* hit = e.ui.Hit(middle);
      EXPECT_TRUE(ran) << path << " ignores a tap on its middle; it goes to "
                       << (hit ? PathOf(*hit) : std::string("nothing"));
    }
  }
}

// Runs the whole test once for a 16:9 and once for a 4:3 screen, since the layout may place
// buttons differently.
INSTANTIATE_TEST_SUITE_P(Sizes, UiHitArea,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1024, 768}),
                         [](const auto& info) {
                           // Yields names such as "1280x720"; GoogleTest accepts letters, digits
                           // and underscores there.
                           return std::to_string(info.param.first) + "x" +
                                  std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace tl
