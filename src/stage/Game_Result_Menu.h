#pragma once
// The stage result menu: tally, offers and payout.
#include "platform/Ui.h"
#include "shell/Menu.h"

namespace tl {

class Data;
class Sound_Control;
class UI_Control;
class FishObject;
class Game_Menu;
class Whale_Game;

class Game_Result_Menu : public Menu {
 public:
  using Menu::Menu;
  SceneObject* ResultCoin_View = nullptr;
  Game_Menu* gameMenu = nullptr;  // Game_Menu: the stage HUD's coin text

  // The running stage's tally.
  int GameResultCoinValue = 0;        // coins earned, kept across a continue
  bool GameCompletion_Check = false;  // the stage was won
  bool GameContinueEnable_Check = true;
  int FishCount_int_List[3] = {0, 0, 0};       // eaten: small (classes 0, 1), medium (3), big
  int FishValue_int_List[3] = {0, 0, 0};       // their coins
  int BottleValue_int_List[4] = {0, 0, 0, 0};  // coins from bottles by bottle index
  int ListIndex = 0;

  void Game_Result_Menu_Open() { Show(); }
  void Game_Result_Menu_Close() { Hide(); }
  bool ResultCoinViewShown() const {
    return ResultCoin_View && ResultCoin_View->activeInHierarchy();
  }
  // Prepares the tally: cleared for a fresh stage, kept for a continued one.
  void Game_Result_Initialization();
  // Adds an eaten fish of size class `gameFishLevel`, or a coin bottle of
  // index `gameFishLevel` - 100, worth `CoinValue` coins.
  void PlusValueSet(int gameFishLevel, int CoinValue);

  void Register(Registry& r);
};

}  // namespace tl
