#pragma once
// The hunting-stage component: stage tables, stage buttons and the four stage
// screens (selection, pre-stage items, play, result), of which exactly one
// shows at a time.
#include "platform/Scene.h"
#include "state/GameContext.h"

namespace tl {

class Data;
class UI_Control;
class Sound_Control;
class Game_Result_Menu;
class Game_Effect_Menu;
class Whale_Game;

class Game_Menu : public Component {
 public:
  explicit Game_Menu(GameContext& ctx) : ctx_(ctx) {}
  Data* DataControl = nullptr;
  UI_Control* uiControl = nullptr;
  Sound_Control* sound = nullptr;
  Game_Result_Menu* gameResultMenu = nullptr;  // Game_Result_Menu
  Game_Effect_Menu* gameEffectMenu = nullptr;  // Game_Effect_Menu
  Whale_Game* whaleGame = nullptr;             // the player's fish
  SceneObject* Game_Level_Menu = nullptr;
  SceneObject* Game_Play_Menu = nullptr;
  SceneObject* GameLevelPanel_Unlock_Panel = nullptr;

  // Start-up step run by the UI controller: builds the stage buttons, then
  // fills the three computed per-level tables of Data.
  void FirstSetting();
  // Shows the stage selection; -1 means no band to jump to.
  void Game_Level_Menu_Open(int openStageNum);
  void Game_Level_Menu_Open_Setting(int openStageNum);
  void Game_Level_Menu_Close();
  void GameLevelPanel_Unlock_Panel_Close();
  // Ends the running stage (if any) and shows its result.
  void Game_Result_Menu_Open();
  void GameEatenProgressBar_Set(int gameFishLevel, int CoinValue);
  void Register(Registry& r);

 private:
  GameContext& ctx_;
};

}  // namespace tl
