/*
 * Switches between the main menu, the aquarium and the stage selection, and decides what the back
 * key does. The three openers show their own menu, hide the others and use the shared GamePlaying
 * flag to tell whether the scene itself must change too. The back key first passes EscapeKeyDown,
 * which swallows it while something must not be interrupted, and then MenuActiveCheckAndClose,
 * which acts on the first open layer it finds. Register offers the same calls by name.
 */
#include "shell/UI_Control.h"

#include "camera/MainCamera.h"
#include "collection/Boast_Menu.h"
#include "collection/MyFish_Menu.h"
#include "platform/Physics.h"
#include "shell/AdMob.h"
#include "shell/Coupon_Menu.h"
#include "shell/DisplayTextPanel.h"
#include "shell/Finish_Menu.h"
#include "shell/Localizing.h"
#include "shell/Option_Menu.h"
#include "shell/Pause_Menu.h"
#include "shell/Picture_Menu.h"
#include "shell/PlayGames_Screens.h"
#include "shell/Reward_Menu.h"
#include "shell/SavedGame_Picker.h"
#include "stage/Game_Effect_Menu.h"
#include "stage/Game_Menu.h"
#include "stage/Game_Result_Menu.h"
#include "stage/Whale_Game.h"
#include "state/Data.h"
#include "state/Sound_Control.h"

namespace tl {

namespace {
// Both helpers accept a null object: it counts as not active, and switching it does nothing.
bool Active(const SceneObject* o) { return o && o->activeSelf(); }
void SetActive(SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void UI_Control::Start() {
  CoinView_Set(1);
  // The stage code on the player's fish gets the collider from the same object. A fish without
  // Whale_Game is left alone.
  if (playerFish)
    if (auto* w = playerFish->GetComponent<Whale_Game>())
      w->CollisionBoxObject = playerFish->GetComponent<BoxCollider>();
  myFishMenu->FirstSetting();
  gameMenu->FirstSetting();
  localizing->LanguageSet();
}

// Code 0 hides the coin view, 1 shows it without the fish count and 2 shows it with the count. Any
// other code changes nothing.
void UI_Control::CoinView_Set(int code) {
  switch (code) {
    case 0:
      SetActive(CoinView, false);
      break;
    case 1:
      SetActive(CoinView, true);
      SetActive(FishCountImage, false);
      break;
    case 2:
      SetActive(CoinView, true);
      SetActive(FishCountImage, true);
      break;
    default:
      break;
  }
}

void UI_Control::Main_Menu_Open() {
  // The aquarium is set up again only when coming from the stage side. From the aquarium menu the
  // scene is already there and only the menus change.
  if (ctx_.data.GamePlaying) DataControl->AquariumViewSet();
  CoinView_Set(1);
  SetActive(Main_Menu, true);
  SetActive(Aquarium_Menu, false);
  gameMenu->Game_Level_Menu_Close();
  SetActive(playerFish, false);
}

void UI_Control::Game_Level_MenuBtn() {
  // The change to the stage side is made once: the camera is set, the aquarium's fish are removed
  // and the player's fish is hidden. With GamePlaying already true, only the menus are switched.
  if (!ctx_.data.GamePlaying) {
    ctx_.data.GamePlaying = true;
    mainCamera->ViewSetting();
    DataControl->ViewFishRemove();
    SetActive(playerFish, false);
  }
  SetActive(Main_Menu, false);
  gameMenu->Game_Level_Menu_Open(-1);
}

// Differs from Main_Menu_Open in the menu it shows and in coin view 2, which adds the fish count.
void UI_Control::AquariumMenuBtn() {
  if (ctx_.data.GamePlaying) DataControl->AquariumViewSet();
  CoinView_Set(2);
  sound->ButtonPushSound_Play();
  SetActive(Main_Menu, false);
  SetActive(Aquarium_Menu, true);
  SetActive(playerFish, false);
}

// The flag in data and the FullSizeScreen object must change together, here and in
// FullSizeScreen_Close. The close also brings back the aquarium menu and coin view 2, the state
// AquariumMenuBtn sets.
void UI_Control::FullSizeScreen_Set() {
  sound->ButtonPushSound_Play();
  ctx_.data.FullSizeScreen = true;
  SetActive(Aquarium_Menu, false);
  CoinView_Set(0);
  SetActive(FullSizeScreen, true);
}

void UI_Control::FullSizeScreen_Close() {
  ctx_.data.FullSizeScreen = false;
  SetActive(FullSizeScreen, false);
  SetActive(Aquarium_Menu, true);
  CoinView_Set(2);
}

void UI_Control::MyFish_Menu_Open() {
  sound->ButtonPushSound_Play();
  myFishMenu->MyFishMenuSetAndActive();
}

void UI_Control::Unlock_Boast_Menu_Open(int level) {
  auto& list = ctx_.data.FishLevelPermission_List;
  // A level outside the list changes nothing rather than writing past it.
  if (level < 0 || level >= static_cast<int>(list.size())) return;
  // The level is the index, so a list of 20 accepts 0 to 19. The -1 marks the level as open for
  // good, and it is saved before the menu shows the fish.
  list[level] = -1;
  DataControl->FishLevelPermission_List_Save();
  boastMenu->FishSetAndActive(level);
}

void UI_Control::EscapeKeyDown() {
  // VideoShowing may be unset, so it is tested before it is called. While a video shows, the key
  // does nothing.
  if (adMob->VideoShowing && adMob->VideoShowing()) return;
  // The key is also swallowed while the result's coins are on view, so the player cannot leave the
  // result at that point.
  if (gameResultMenu->ActiveStateGet() && gameResultMenu->ResultCoinViewShown()) return;
  // The slot picker shows over the working cloud panel: the back key leaves
  // the picker, which ends the chain with "Error".
  if (savedGamePicker->ActiveStateGet()) return savedGamePicker->Back_OnClick();
  // This must come after the picker's test: the panel lies under the picker, and testing it first
  // would leave the back key dead there.
  if (optionMenu->CloudInfoImgActiveStateGet()) return;
  MenuActiveCheckAndClose();
}

// The order of the tests is the rule here: what lies on top comes first, and each press handles
// one layer. A new menu belongs above whatever it can cover, or the key would close the menu
// beneath it.
void UI_Control::MenuActiveCheckAndClose() {
  // Together with the Game_Play_Menu test below, this makes the key a switch: one press during
  // play pauses, the next resumes.
  if (pauseMenu->ActiveStateGet()) return pauseMenu->Resume_Btn_OnClick();
  // The services' screens lie over everything else.
  if (playGamesScreens->CloseOne()) return;
  if (Active(FullSizeScreen)) return FullSizeScreen_Close();
  if (myFishMenu->ActiveStateGet()) return myFishMenu->SetActiveFalse();
  if (boastMenu->ActiveStateGet()) return boastMenu->ColseBtn_OnClick();
  if (rewardMenu->ActiveStateGet()) return rewardMenu->ColseBtn_OnClick();
  if (optionMenu->ActiveStateGet()) return optionMenu->Option_Menu_Close();
  if (couponMenu->ActiveStateGet()) return couponMenu->ColseBtn_OnClick();
  if (finishMenu->ActiveStateGet()) return finishMenu->Finish_Menu_Close();
  if (pictureMenu->ActiveStateGet()) return pictureMenu->Picture_Menu_Close();
  if (displayTextPanel->ActiveStateGet()) return displayTextPanel->DisplayTextPanel_Close();
  // Tested before the stage selection, so that the key closes only this panel and does not go
  // straight back to the main menu.
  if (Active(gameMenu->GameLevelPanel_Unlock_Panel))
    return gameMenu->GameLevelPanel_Unlock_Panel_Close();
  if (Active(Aquarium_Menu) || Active(Game_Level_Menu)) return Main_Menu_Open();
  if (Active(gameMenu->Game_Play_Menu)) return pauseMenu->Pause_Menu_Open();
  // After a stage the key leads to the stage selection, and a further press there leads to the
  // main menu.
  if ((gameResultMenu->ActiveStateGet()) || (gameEffectMenu->ActiveStateGet())) {
    gameMenu->Game_Level_Menu_Open(-1);
    return;
  }
  // Reached when none of the layers above is open, as on the bare main menu. Another press closes
  // the quit question through the finishMenu test.
  finishMenu->Finish_Menu_SetActive();
}

void UI_Control::Register(Registry& r) {
  r.AddProc("UI_Control.CoinView_Set", [this](const Args& a) { CoinView_Set(ArgInt(a, 0)); });
  r.AddAction(
      "UI_Control.Main_Menu_Open", [this] { Main_Menu_Open(); }, "back to the main menu");
  r.AddAction(
      "UI_Control.Game_Level_MenuBtn", [this] { Game_Level_MenuBtn(); },
      "open the stage selection");
  r.AddAction(
      "UI_Control.AquariumMenuBtn", [this] { AquariumMenuBtn(); }, "open the aquarium menu");
  r.AddAction(
      "UI_Control.FullSizeScreen_Set", [this] { FullSizeScreen_Set(); },
      "show the aquarium full screen, without menus");
  r.AddAction(
      "UI_Control.FullSizeScreen_Close", [this] { FullSizeScreen_Close(); },
      "leave the full-screen aquarium");
  r.AddAction(
      "UI_Control.MyFish_Menu_Open", [this] { MyFish_Menu_Open(); }, "open the collection");
  // The level comes from the caller as it is; Unlock_Boast_Menu_Open does the range check.
  r.AddProc(
      "UI_Control.Unlock_Boast_Menu_Open",
      [this](const Args& a) { Unlock_Boast_Menu_Open(ArgInt(a, 0)); },
      "LEVEL: open fish level LEVEL for good and show it");
  r.AddAction(
      "UI_Control.EscapeKeyDown", [this] { EscapeKeyDown(); },
      "the back key: close the top menu, or ask to quit");
  r.AddAction("UI_Control.MenuActiveCheckAndClose", [this] { MenuActiveCheckAndClose(); });
  RegisterRewards(r);
  BindActions(r, "UI_Control", *this,
              {TL_ACTION(UI_Control, PlayGameLeaderBoardShow_OnClick,
                         "sign in, report the level and show the leaderboard"),
               TL_ACTION(UI_Control, PlayGameAchievementShow_OnClick,
                         "show the achievements when signed in")});
  struct Obj {
    const char* name;
    Link<SceneObject> UI_Control::*field;
  };
  // The strings become part of the registered names, so changing one changes the name that callers
  // must use.
  static constexpr Obj kObjects[] = {{"Main_Menu", &UI_Control::Main_Menu},
                                     {"Aquarium_Menu", &UI_Control::Aquarium_Menu},
                                     {"Game_Level_Menu", &UI_Control::Game_Level_Menu},
                                     {"CoinView", &UI_Control::CoinView},
                                     {"FishCountImage", &UI_Control::FishCountImage},
                                     {"FullSizeScreen", &UI_Control::FullSizeScreen},
                                     {"CaremaSetPanel", &UI_Control::CaremaSetPanel}};
  // The member pointer is copied into each lambda, and the link is read when the object is asked
  // for, not at registration.
  for (const Obj& o : kObjects)
    r.AddObject(std::string("UI_Control.") + o.name,
                [this, f = o.field] { return (this->*f).ptr(); });
}

}  // namespace tl
