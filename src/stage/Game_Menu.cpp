#include "stage/Game_Menu.h"

#include "shell/Sound_Control.h"
#include "shell/UI_Control.h"
#include "stage/Game_Effect_Menu.h"
#include "stage/Game_Result_Menu.h"
#include "stage/Whale_Game.h"
#include "state/Data.h"
#include "state/FishLevelTables.h"

namespace tl {

void Game_Menu::FirstSetting() {
  if (!DataControl) return;
  FishLevelTables t = ComputeFishLevelTables();
  DataControl->FishLevelPermission_Total_List = std::move(t.unlockCount);
  DataControl->FishLevel_UnLock_Value_List = std::move(t.unlockPrice);
  DataControl->FishLevel_Add_Value_List = std::move(t.fishPrice);
}

void Game_Menu::Game_Level_Menu_Open(int openStageNum) {
  if (uiControl) uiControl->CoinView_Set(1);
  if (Game_Level_Menu && !Game_Level_Menu->activeSelf()) Game_Level_Menu->SetActive(true);
  if (Game_Play_Menu && Game_Play_Menu->activeSelf()) Game_Play_Menu->SetActive(false);
  if (gameResultMenu && gameResultMenu->ActiveStateGet()) gameResultMenu->Game_Result_Menu_Close();
  if (gameEffectMenu && gameEffectMenu->ActiveStateGet()) gameEffectMenu->Close();
  if (whaleGame) whaleGame->gameObject().SetActive(false);
  Game_Level_Menu_Open_Setting(openStageNum);
}

void Game_Menu::Game_Level_Menu_Open_Setting(int /*openStageNum*/) {
  if (GameLevelPanel_Unlock_Panel) GameLevelPanel_Unlock_Panel->SetActive(false);
}

void Game_Menu::Game_Level_Menu_Close() {
  if (Game_Level_Menu) Game_Level_Menu->SetActive(false);
}

void Game_Menu::GameLevelPanel_Unlock_Panel_Close() {
  if (sound) sound->ButtonPushSound_Play();
  if (GameLevelPanel_Unlock_Panel) GameLevelPanel_Unlock_Panel->SetActive(false);
}

void Game_Menu::Game_Result_Menu_Open() {
  if (uiControl) uiControl->CoinView_Set(1);
  if (Game_Level_Menu && Game_Level_Menu->activeSelf()) Game_Level_Menu_Close();
  if (Game_Play_Menu && Game_Play_Menu->activeSelf()) Game_Play_Menu->SetActive(false);
  if (gameResultMenu && !gameResultMenu->ActiveStateGet()) gameResultMenu->Game_Result_Menu_Open();
  if (gameEffectMenu && gameEffectMenu->ActiveStateGet()) gameEffectMenu->Close();
  if (whaleGame) {
    whaleGame->Whale_Initialization();
    whaleGame->gameObject().SetActive(false);
  }
}

void Game_Menu::Register(Registry& r) {
  r.AddAction("Game_Menu.FirstSetting", [this] { FirstSetting(); });
  r.AddProc("Game_Menu.Game_Level_Menu_Open",
            [this](const Args& a) { Game_Level_Menu_Open(HasArg(a, 0) ? ArgInt(a, 0) : -1); });
  r.AddAction("Game_Menu.Game_Level_Menu_Close", [this] { Game_Level_Menu_Close(); });
  r.AddAction("Game_Menu.GameLevelPanel_Unlock_Panel_Close",
              [this] { GameLevelPanel_Unlock_Panel_Close(); });
  r.AddAction("Game_Menu.Game_Result_Menu_Open", [this] { Game_Result_Menu_Open(); });
  r.AddObject("Game_Menu.Game_Level_Menu", [this] { return Game_Level_Menu; });
  r.AddObject("Game_Menu.Game_Play_Menu", [this] { return Game_Play_Menu; });
  r.AddObject("Game_Menu.GameLevelPanel_Unlock_Panel",
              [this] { return GameLevelPanel_Unlock_Panel; });
}

}  // namespace tl
