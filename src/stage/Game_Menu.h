#pragma once
// The hunting-stage component: stage tables, stage buttons and the four stage
// screens (selection, pre-stage items, play, result), of which exactly one
// shows at a time.
#include <array>
#include <functional>
#include <vector>

#include "platform/Link.h"
#include "platform/Math.h"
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
class MyFish_Menu;
class GamePlayBtn;

class Game_Menu : public Component {
 public:
  explicit Game_Menu(GameContext& ctx) : ctx_(ctx) {}
  Link<Data> DataControl{this, "Game_Menu.DataControl"};
  Link<UI_Control> uiControl{this, "Game_Menu.uiControl"};
  Link<Sound_Control> sound{this, "Game_Menu.sound"};
  Link<Game_Result_Menu> gameResultMenu{this, "Game_Menu.gameResultMenu"};  // Game_Result_Menu
  Link<Game_Effect_Menu> gameEffectMenu{this, "Game_Menu.gameEffectMenu"};  // Game_Effect_Menu
  Link<Whale_Game> whaleGame{this, "Game_Menu.whaleGame"};                  // the player's fish
  Link<SceneObject> Game_Level_Menu{this, "Game_Menu.Game_Level_Menu"};
  Link<SceneObject> Game_Play_Menu{this, "Game_Menu.Game_Play_Menu"};

  // Start-up step run by the UI controller: builds the stage buttons, then
  // fills the three computed per-level tables of Data.
  void FirstSetting();

  // Stage set-up and progress
  // ---------------------------------------------------------------------
  // A stage is named by its stage level 2..78; its band 0..6 groups twelve
  // levels (the last band five). Points are earned by size class of the
  // fish swallowed: tiny 1, small 2, medium 3, big 4.
  static constexpr int kFirstStage = 2, kLastStage = 78;
  Link<UiImage> GameEatenProgressBar{this,
                                     "Game_Menu.GameEatenProgressBar"};  // fill = points / target
  Link<UiText> GameLevelText{this, "Game_Menu.GameLevelText"};           // the stage level
  Link<UiText> GameCoinImgText{this, "Game_Menu.GameCoinImgText"};  // coins collected in this stage
  Link<FishObject> fishObject{this, "Game_Menu.fishObject"};        // FishObject
  Link<MainCamera> mainCamera{this, "Game_Menu.mainCamera"};        // MainCamera
  int GameLevel = 0;
  int GameLevel_3_Unit = 0;  // (GameLevel - 2) / 3, 0..25
  Vec3 vectorZero{0, 0, 0};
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

  // Stage selection
  static constexpr int kBandCount = 7;
  static constexpr int kCreatedButtons = 72;  // levels 2..73, twelve a panel
  static constexpr int kMinStageLevel = 2, kMaxStageLevel = 78;
  // A template of the scene: builds a fish object of one level at a world
  // position and rotation (the fish manager's level templates).
  using FishTemplate = std::function<SceneObject*(Vec3 position, Quat rotation)>;
  // A template building one stage button object carrying a GamePlayBtn.
  using ButtonTemplate = std::function<SceneObject*(Vec3 position, Quat rotation)>;

  Link<MyFish_Menu> myFishMenu{this, "Game_Menu.myFishMenu"};  // source of the button colours
  std::vector<FishTemplate> LevelFishTemplate_List;  // by fish level; copies share the models
  ButtonTemplate GamePlayBtn_Template;
  std::array<SceneObject*, kBandCount> GameLevelPanel_List{};
  std::array<SceneObject*, kBandCount> GameLevelPanelSetBtn_List{};
  std::array<SceneObject*, kBandCount> GameLevelPanelSetBtn_Img_List{};
  std::array<SceneObject*, kBandCount> GameLevelPanelSetBtn_Lock_List{};  // each has a UiImage
  std::array<int, kBandCount> GameLevelPanel_State_List{};  // 0 unreached, 1 open, 2 for sale
  int GameFinalFishLevel_index = 0;
  int GamePlayFishLevel_index = 0;
  int btnCount = 0;
  Link<SceneObject> GameLevelPanel_Unlock_Panel{this, "Game_Menu.GameLevelPanel_Unlock_Panel"};
  Link<UiText> GameLevel_Unlock_Level_Text{this, "Game_Menu.GameLevel_Unlock_Level_Text"};
  Link<UiText> GameLevel_Unlock_Value_Text{this, "Game_Menu.GameLevel_Unlock_Value_Text"};
  int GameLevel_Unlock_Value = 0;  // fish coins
  int GameLevel_Unlock_LevelIndex = 0;
  // Placed in the scene with their levels, models and handlers.
  GamePlayBtn *GamePlayBtn_74 = nullptr, *GamePlayBtn_75 = nullptr, *GamePlayBtn_76 = nullptr,
              *GamePlayBtn_77 = nullptr, *GamePlayBtn_78 = nullptr;
  std::vector<GamePlayBtn*> GamePlayBtnClass_List;  // levels 2..78 in order
  Vec3 vectorOne = Vec3::One(), vector_0_6{0.6f, 0.6f, 0.6f};
  Vec3 positionFish{0, 0, -100};  // local position of a button's fish model
  Quat rotationFish = Quat::Euler(0, 90, 0);

  // Shows the stage selection; -1 means no band to jump to.
  void Game_Level_Menu_Open(int openStageNum);
  void Game_Level_Menu_Open_Setting(int openStageNum);
  void Game_Level_Menu_Close();
  void GameLevelPanel_State_Set();
  // Shows band `index` when open, offers it when for sale; otherwise nothing.
  void GameLevelPanel_Set_OnClick(int index);
  void GameLevelPanel_Unlock_Panel_Open(int index);
  void GameLevelPanel_Unlock_Command();
  void GameLevelPanel_Unlock_Panel_Close();
  // Chooses the stage of `fishLevel` when it is playable.
  void GameStartBtn_OnClick(int fishLevel);
  void Game_Effect_Menu_Open();
  void Game_Play_Menu_Open();
  // Ends the running stage (if any) and shows its result.
  void Game_Result_Menu_Open();

  void Register(Registry& r);

 private:
  // Builds the 72 created buttons and appends the five placed ones.
  void BuildStageButtons();
  void AttachFishModel(GamePlayBtn& btn, int level);
  void RefreshStageButton(int index, GamePlayBtn& btn);
  void RegisterSelection(Registry& r);
  GameContext& ctx_;
};

}  // namespace tl
