#pragma once
// The hunting-stage component: stage tables, stage buttons and the four stage
// screens (selection, pre-stage items, play, result), of which exactly one
// shows at a time.
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "state/GameContext.h"

namespace tl {

class Data;
class UI_Control;
class Sound_Control;
class Game_Result_Menu;
class Game_Effect_Menu;
class Whale_Game;
class FishObject;
class MainCamera;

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
  void Register(Registry& r);

  // Stage set-up and progress
  // ---------------------------------------------------------------------
  // A stage is named by its stage level 2..78; its band 0..6 groups twelve
  // levels (the last band five). Points are earned by size class of the
  // fish swallowed: tiny 1, small 2, medium 3, big 4.
  static constexpr int kFirstStage = 2, kLastStage = 78;
  UiImage* GameEatenProgressBar = nullptr;  // fill = points / target
  UiText* GameLevelText = nullptr;          // the stage level
  UiText* GameCoinImgText = nullptr;        // coins collected in this stage
  FishObject* fishObject = nullptr;         // FishObject
  MainCamera* mainCamera = nullptr;         // MainCamera
  int GameLevel = 0;
  int GameLevel_3_Unit = 0;  // (GameLevel - 2) / 3, 0..25
  Vec3 vectorZero{0, 0, 0}, vectorOne{1, 1, 1}, vector_0_6{0.6f, 0.6f, 0.6f};
  Quat rotationZero = Quat::Identity();
  float GameEatenProgressBar_Amount = 0;
  int PlusValue = 0;
  // Shared with the lucky items and the progress of the running stage.
  int GameEatenFish_Total = 0, GameEatenFish_Now = 0;
  int Random_0_low = 0, Random_0_high = 0;  // small fish levels, inclusive
  int Random_2_low = 0, Random_2_high = 0;  // medium
  int Random_4_low = 0, Random_4_high = 0;  // big
  int Fish_Count_S = 20, Fish_Count_M = 6, Fish_Count_B = 3, Fish_Count_Elec = 3;

  // Prepares and starts the stage of `level`; `gameContinue` keeps the points,
  // coins, model and size class of the interrupted attempt. A level outside
  // 2..78 does nothing.
  void GameFishSet(int level, bool gameContinue);
  void GameEatenFish_Total_And_FishCoin_Set(int level);
  void Fish_Random_Kind_Set();
  void Create_Random_Fishes();
  void Elec_Fish_Count_Set();
  void passingFish_FullTime_Set();
  void Item_FullTime_List_Set();
  // Band 0..6 of a stage level; levels below 14 are band 0, above 73 band 6.
  static int StageNumGet(int level);
  void SetAndActiveTrue() { gameObject().SetActive(true); }
  void SetActiveFalse() { gameObject().SetActive(false); }
  bool ActiveStateGet() const { return gameObject().activeSelf(); }
  // A stage fish of size class `gameFishLevel` worth `CoinValue` coins has
  // arrived in the player's mouth: points, growth, and the win.
  void GameEatenProgressBar_Set(int gameFishLevel, int CoinValue);
  void RegisterStage(Registry& r);
  // ---------------------------------------------------------------------

 private:
  GameContext& ctx_;
};

}  // namespace tl
