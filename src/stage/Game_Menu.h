#pragma once
// The hunting-stage component: stage tables, stage buttons and the stage
// screens.
#include "platform/Scene.h"
#include "state/GameContext.h"

namespace tl {

class Data;

class Game_Menu : public Component {
 public:
  explicit Game_Menu(GameContext& ctx) : ctx_(ctx) {}
  Data* DataControl = nullptr;
  // Start-up step run by the UI controller: builds the stage buttons, then
  // fills the three computed per-level tables of Data.
  void FirstSetting();
  // A stage fish of size class `gameFishLevel` worth `CoinValue` coins has
  // arrived in the player's mouth.
  void GameEatenProgressBar_Set(int gameFishLevel, int CoinValue);
  int eatenReports = 0;  // arrivals reported so far
  void Register(Registry& r);

 private:
  GameContext& ctx_;
};

}  // namespace tl
