#pragma once
// The stage result menu. During a stage it keeps the tally of what the player
// ate and collected; at the end it shows it on a first page with the coins
// earned and two video offers (a second chance for a lost stage, double
// coins), pays out on OK, counts the eaten fish towards unlocking the stage's
// fish level, and turns to a second page that leaves the menu.
#include <array>

#include "platform/Ui.h"
#include "state/Menu.h"

namespace tl {

class AdMob;
class Data;
class FishObject;
class Game_Menu;
class Reward_Menu;
class Sound_Control;
class UI_Control;

class Game_Result_Menu : public Menu {
 public:
  using Menu::Menu;

  // Class-wide counters of the running stage (one menu per game).
  int GameResultCoinValue = 0;           // coins earned, kept across a continue
  bool GameCompletion_Check = false;     // the stage was won
  bool GameContinueEnable_Check = true;  // a second chance may still be offered

  AdMob* adMob = nullptr;
  FishObject* fishObject = nullptr;
  Game_Menu* gameMenu = nullptr;
  Data* DataControl = nullptr;  // unlock goals by fish level
  Sound_Control* sound = nullptr;
  UI_Control* uiControl = nullptr;
  Reward_Menu* rewardMenu = nullptr;
  // Fish eaten and their coins by kind: 0 small, 1 medium, 2 big.
  std::array<int, 3> FishCount_int_List{}, FishValue_int_List{};
  std::array<int, 4> BottleValue_int_List{};  // coins by bottle 0..3
  std::array<UiText*, 3> FishCount_Text_List{}, FishValue_Text_List{};
  std::array<UiText*, 4> Bottle_Text_List{};
  int ListIndex = 0;
  UiText* GameResultCoinText = nullptr;
  UiText* DoubleCoinValue_Text = nullptr;
  SceneObject *CompleteImage = nullptr, *LevelNumImage = nullptr;
  UiText* Level_Text = nullptr;
  SceneObject* GameOverImage = nullptr;
  UiText* GameOverLevelText = nullptr;
  SceneObject *Continue_Image = nullptr, *Continue_Btn = nullptr;
  SceneObject *Double_Image = nullptr, *DoubleCoinValue_Btn = nullptr;
  SceneObject* DoubleValueImage = nullptr;  // marks coins that were doubled
  SceneObject* ResultCoin_View = nullptr;   // first page
  SceneObject* Reselect_View = nullptr;     // second page
  SceneObject* NextLevelPlay_Btn = nullptr;

  // Clears the tally for a fresh stage; keeps it for a continued one.
  void Game_Result_Initialization();
  // A fish of size class `gameFishLevel` eaten, or coin bottle b when it is
  // 100 + b; `CoinValue` coins are added to the stage's coins.
  void PlusValueSet(int gameFishLevel, int CoinValue);
  void Game_Result_Menu_Open();
  void Game_Result_Menu_Close() { Hide(); }
  bool Game_Result_Menu_ActiveSelf() const { return ActiveStateGet(); }
  bool ResultCoinViewShown() const {
    return ResultCoin_View && ResultCoin_View->activeInHierarchy();
  }
  // Brings the two offer buttons back, a moment after the menu opened.
  void Side_Btn_Active_Set();
  void Game_ContinueBtn_OnClick();
  void DoubleCoinValue_Btn_OnClick();
  void Game_Result_Continue_Command();
  void Game_Result_DoubleCoin_Command();
  // Pays the coins, counts towards unlocking, turns to the second page.
  void GameResult_OK_Btn_OnClick();
  void GameLevelBack_Btn_OnClick();
  void Replay_Btn_OnClick();
  void NextLevelPlay_Btn_OnClick();

  void Register(Registry& r);

 private:
  void ShowTally();
};

}  // namespace tl
