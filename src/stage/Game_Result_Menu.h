#pragma once
// The stage result menu. During a stage it keeps the tally of what the player
// ate and collected; at the end it shows it on a first page with the coins
// earned and two video offers (a second chance for a lost stage, double
// coins), pays out on OK, counts the eaten fish towards unlocking the stage's
// fish level, and turns to a second page that leaves the menu.
#include <array>

#include "platform/Link.h"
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

  Link<AdMob> adMob{this, "Game_Result_Menu.adMob"};
  Link<FishObject> fishObject{this, "Game_Result_Menu.fishObject"};
  Link<Game_Menu> gameMenu{this, "Game_Result_Menu.gameMenu"};
  Link<Data> DataControl{this, "Game_Result_Menu.DataControl"};  // unlock goals by fish level
  Link<Sound_Control> sound{this, "Game_Result_Menu.sound"};
  Link<UI_Control> uiControl{this, "Game_Result_Menu.uiControl"};
  Link<Reward_Menu> rewardMenu{this, "Game_Result_Menu.rewardMenu"};
  // Fish eaten and their coins by kind: 0 small, 1 medium, 2 big.
  std::array<int, 3> FishCount_int_List{}, FishValue_int_List{};
  std::array<int, 4> BottleValue_int_List{};  // coins by bottle 0..3
  std::array<UiText*, 3> FishCount_Text_List{}, FishValue_Text_List{};
  std::array<UiText*, 4> Bottle_Text_List{};
  int ListIndex = 0;
  Link<UiText> GameResultCoinText{this, "Game_Result_Menu.GameResultCoinText"};
  Link<UiText> DoubleCoinValue_Text{this, "Game_Result_Menu.DoubleCoinValue_Text"};
  Link<SceneObject> CompleteImage{this, "Game_Result_Menu.CompleteImage"};
  Link<SceneObject> LevelNumImage{this, "Game_Result_Menu.LevelNumImage"};
  Link<UiText> Level_Text{this, "Game_Result_Menu.Level_Text"};
  Link<SceneObject> GameOverImage{this, "Game_Result_Menu.GameOverImage"};
  Link<UiText> GameOverLevelText{this, "Game_Result_Menu.GameOverLevelText"};
  Link<SceneObject> Continue_Image{this, "Game_Result_Menu.Continue_Image"};
  Link<SceneObject> Continue_Btn{this, "Game_Result_Menu.Continue_Btn"};
  Link<SceneObject> Double_Image{this, "Game_Result_Menu.Double_Image"};
  Link<SceneObject> DoubleCoinValue_Btn{this, "Game_Result_Menu.DoubleCoinValue_Btn"};
  Link<SceneObject> DoubleValueImage{
      this, "Game_Result_Menu.DoubleValueImage"};  // marks coins that were doubled
  Link<SceneObject> ResultCoin_View{this, "Game_Result_Menu.ResultCoin_View"};  // first page
  Link<SceneObject> Reselect_View{this, "Game_Result_Menu.Reselect_View"};      // second page
  Link<SceneObject> NextLevelPlay_Btn{this, "Game_Result_Menu.NextLevelPlay_Btn"};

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
