#pragma once
// The scene: every object and component of the game, their templates and the
// wiring between them. Building it registers every field and operation in the
// console registry.
#include <functional>
#include <memory>
#include <string>

#include "platform/AudioClip.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Mesh.h"
#include "state/GameContext.h"

namespace tl {

class Data;
class Sound_Control;
class FishObject;
class MainCamera;
class Whale_Game;
class Game_Menu;
class UI_Control;
class AdMob;
class Camera;
class Localizing;
class MyFish_Menu;
class Boast_Menu;
class Reward_Menu;
class Finish_Menu;
class Picture_Menu;
class Option_Menu;
class SavedGame_Picker;
class Coupon_Menu;
class PlayGames_Screens;
class UiBuilder;
class DisplayTextPanel;
class SaveWarning;
class Game_Result_Menu;
class Game_Effect_Menu;
class ToastMessage;
class Pause_Menu;
class VideoStandIns;

// Makes the audio clip of a clip field name ("Coin_Clip").
using ClipProvider = std::function<AudioClipRef(const std::string&)>;

// Where the scene's looks come from. Every provider may be empty (tests and
// headless runs without art); the scene then uses plain stand-ins. Providers
// are called lazily, when a template is first cloned, so start-up stays fast.
struct SceneAssets {
  ClipProvider clips;
  std::function<MeshRef(int level)> levelFishMesh;  // levels 0..79
  std::function<MeshRef()> electricFishMesh;
  std::function<MeshRef(int color)> passingFishMesh;        // colours 0..2
  std::function<ImageRef(const std::string& name)> images;  // sprites, icons, backdrops
};

class GameScene {
 public:
  GameScene(Engine& engine, GameConfig config, SceneAssets assets);
  ~GameScene();

  GameContext ctx;
  SceneAssets assets;
  Data* data = nullptr;
  Sound_Control* sound = nullptr;
  FishObject* fishObject = nullptr;
  MainCamera* mainCamera = nullptr;
  Camera* camera = nullptr;
  Whale_Game* whale = nullptr;
  Game_Menu* gameMenu = nullptr;
  UI_Control* uiControl = nullptr;
  AdMob* admob = nullptr;
  Localizing* localizing = nullptr;
  MyFish_Menu* myFishMenu = nullptr;
  Boast_Menu* boastMenu = nullptr;
  Reward_Menu* rewardMenu = nullptr;
  Finish_Menu* finishMenu = nullptr;
  Picture_Menu* pictureMenu = nullptr;
  Option_Menu* optionMenu = nullptr;
  SavedGame_Picker* savedGamePicker = nullptr;
  Coupon_Menu* couponMenu = nullptr;
  PlayGames_Screens* playGamesScreens = nullptr;
  DisplayTextPanel* displayTextPanel = nullptr;
  SaveWarning* saveWarning = nullptr;
  Game_Result_Menu* gameResultMenu = nullptr;
  Game_Effect_Menu* gameEffectMenu = nullptr;
  ToastMessage* toast = nullptr;
  Pause_Menu* pauseMenu = nullptr;
  SceneObject* canvas = nullptr;
  VideoStandIns* videoStandIns = nullptr;  // the two video networks

  // Names of the game state record's fields, in record order, as the console
  // shows them ("GamePlaying", ...).
  static const std::vector<std::string>& RecordFieldNames();

 private:
  void BuildCore();
  // The UI (in UiLayout.cpp): every screen in draw order, then the wiring.
  void BuildUi();
  void BuildMainMenu();
  void BuildAquariumMenu();
  void BuildViewSizePanel();
  void BuildFullSizeScreen();
  void BuildCoinView();
  void BuildFishCount();
  void BuildRewardMenu();
  void BuildCouponMenu();
  void BuildFinishMenu();
  void BuildPauseMenu();
  void BuildHintPanel();
  void BuildSaveWarning();
  void WireUiControl();
  // The coupon menu's field, button and status line, and the services'
  // screens (in ServicesLayout.cpp).
  void BuildCouponMenuContents(UiBuilder& ui);
  void BuildServicesScreens(UiBuilder& ui);
  // The stage side's screens (in StageMenusLayout.cpp): built where BuildUi
  // wants them in the draw order, wired once every component exists.
  void BuildStageMenus(SceneObject* canvas);
  void BuildEffectMenu(SceneObject* canvas);
  void BuildResultMenu(SceneObject* canvas);
  void WireStageMenus();
  // The options menu (in OptionMenuLayout.cpp).
  void BuildOptionMenu(SceneObject* canvas);
  void WireOptionMenu();
  // The saved-game slot picker (in SavedGamePickerLayout.cpp).
  void BuildSavedGamePicker(SceneObject* canvas);
  void WireSavedGamePicker();
  // The collection's screens (in MyFishLayout.cpp) and the message line.
  void BuildMyFishMenu(SceneObject* canvas);
  void BuildBoastMenu(SceneObject* canvas);
  void BuildPictureMenu(SceneObject* canvas);
  void BuildToast(SceneObject* canvas);
  void WireCollection();
  void RegisterAll();
};

}  // namespace tl
