/*
 * Builds the whole game scene in the constructor and keeps pointers to its main components. The
 * core objects come first, then the user interface, the stage play and the video content, each
 * able to use what was made before it. Only then are the components registered as script
 * operations and the finished scene checked. The registered operations and callbacks hold
 * references and pointers into the engine and the scene, so they are usable only while both live.
 */
#include "scene/GameScene.h"

#include "aquarium/FishObject.h"
#include "camera/MainCamera.h"
#include "collection/Boast_Menu.h"
#include "collection/MyFish_Menu.h"
#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/Ui.h"
#include "scene/AquariumContent.h"
#include "scene/HandlerNames.h"
#include "scene/LinkCheck.h"
#include "scene/StagePlayContent.h"
#include "scene/VideoContent.h"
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
#include "shell/SaveWarning.h"
#include "shell/SavedGame_Picker.h"
#include "shell/ToastMessage.h"
#include "shell/UI_Control.h"
#include "stage/Game_Effect_Menu.h"
#include "stage/Game_Menu.h"
#include "stage/Game_Result_Menu.h"
#include "stage/Whale_Game.h"
#include "state/Data.h"
#include "state/Sound_Control.h"

namespace tl {

namespace {

// Size-class scales of stage fish: tiny, small, the player at start, medium,
// the player grown once, big, the player grown twice.
const std::vector<float> kGameFishScale = {0.55f, 0.8f, 1.05f, 1.35f, 1.7f, 2.1f, 2.6f};

}  // namespace

static void RegisterStore(Registry& r, SettingsStore& s);

// `Services.WaitIdle [SECONDS]`: waits (wall time, default 10 s) until no
// answer of an outside service is under way, so a script's next step applies
// it. Returns whether none is.
static void RegisterServicesWait(Registry& r, Engine& e) {
  // The call blocks its thread while it waits. Seconds are optional: with no argument the limit is
  // 10.0, with "2.5" it is 2.5.
  r.AddOp(
      "Services.WaitIdle",
      [&e](const Args& a) -> std::optional<Json> {
        return Json(e.mainLoop.WaitIdle(HasArg(a, 0) ? ArgFloat(a, 0) : 10.0));
      },
      "[SECONDS]: wait (wall time, default 10) until no outside service's answer is under way");
}

// The order of the steps is fixed. BuildCore sets the pointers the later builders work with,
// RegisterAll dereferences components from all of them, and the two checks come last so that they
// see the scene complete. The assets are moved into the member first, because the fish templates
// keep a reference to it.
GameScene::GameScene(Engine& engine, GameConfig config, SceneAssets sceneAssets)
    : ctx(engine, std::move(config)), assets(std::move(sceneAssets)) {
  ctx.data.GooglePlayURL = ctx.config.GooglePlayURL;
  ctx.data.GooglePlayMarketURL = ctx.config.GooglePlayMarketURL;
  BuildCore();
  BuildUi();
  StagePlayContent::Build(*this);
  VideoContent::Build(*this);
  RegisterAll();
  CheckHandlerNames(ctx.engine);
  CheckLinks(ctx.engine);
}

GameScene::~GameScene() = default;

// Creates the core objects first and links them afterwards, since several point at each other and
// none can be linked before both ends exist.
void GameScene::BuildCore() {
  Scene& scene = ctx.engine.scene;

  SceneObject* camObj = scene.Create("Main Camera");
  camObj->localPosition = {910, 0, 0};
  // Turned a quarter circle about y, the camera looks along the x axis. That leaves y and z as the
  // picture plane, which is why collider sizes here read as depth, height, length.
  camObj->localRotation = Quat::Euler(0, -90, 0);
  camera = camObj->AddComponent<Camera>();
  camera->orthographicSize = ctx.data.orthographicSize;
  // Two different things share this name: the engine and MainCamera::mainCamera hold the Camera
  // component, while the scene's own mainCamera is the MainCamera behaviour.
  ctx.engine.mainCamera = camera;
  mainCamera = camObj->AddComponent<MainCamera>(ctx);
  mainCamera->mainCamera = camera;

  SceneObject* soundObj = scene.Create("Sound_Control");
  sound = soundObj->AddComponent<Sound_Control>(ctx);
  SceneObject* music = scene.Create("Music_Audio", soundObj);
  sound->Music_Audio = music->AddComponent<AudioSource>();
  sound->Music_Audio->loop = true;
  sound->Music_Audio->volume = 0.6f;
  SceneObject* effects = scene.Create("Sound_Audio", soundObj);
  sound->Sound_Audio = effects->AddComponent<AudioSource>();
  // Without a clip provider the clip fields simply keep their defaults.
  if (assets.clips) {
    // Pairs a clip's name with the Sound_Control member that receives it, so a new clip needs only
    // a new row in the table.
    struct ClipField {
      const char* name;
      AudioClipRef Sound_Control::*field;
    };
    static const ClipField kClips[] = {
        {"CommonMusic_Clip", &Sound_Control::CommonMusic_Clip},
        {"GameMusic_Clip", &Sound_Control::GameMusic_Clip},
        {"Button_Clip", &Sound_Control::Button_Clip},
        {"Appear_Effect_Clip", &Sound_Control::Appear_Effect_Clip},
        {"Completion_true_Clip", &Sound_Control::Completion_true_Clip},
        {"Completion_false_Clip", &Sound_Control::Completion_false_Clip},
        {"Eatten_Clip", &Sound_Control::Eatten_Clip},
        {"Coin_Clip", &Sound_Control::Coin_Clip},
        {"Defense_Clip", &Sound_Control::Defense_Clip},
        {"PassFish3_Clip", &Sound_Control::PassFish3_Clip},
        {"Magnet_Clip", &Sound_Control::Magnet_Clip},
        {"Bomb_Clip", &Sound_Control::Bomb_Clip},
        {"Explosion_Clip", &Sound_Control::Explosion_Clip},
        {"Boast_Clip", &Sound_Control::Boast_Clip},
    };
    // Fetching does not wait for the sound: with real sound a clip may still be pending when it is
    // stored here. A name the provider does not know gives a null clip.
    for (const ClipField& c : kClips) sound->*c.field = assets.clips(c.name);
  }

  SceneObject* dataObj = scene.Create("Data");
  data = dataObj->AddComponent<Data>(ctx);
  // Seven entries in rising order, of which the player uses the third, fifth and seventh: 1.05,
  // 1.7 and 2.6.
  data->GameFishScale_List = kGameFishScale;

  SceneObject* fishObj = scene.Create("FishObject");
  fishObject = fishObj->AddComponent<FishObject>(ctx);

  SceneObject* whaleObj = scene.Create("Whale_Game");
  whaleObj->tag = "Whale";
  auto* whaleBox = whaleObj->AddComponent<BoxCollider>(Vec3{0.3f, 0.45f, 1.0f});
  whale = whaleObj->AddComponent<Whale_Game>(ctx);
  whale->CollisionBoxObject = whaleBox;
  // The whale starts inactive, but it is still linked and registered like the rest.
  whaleObj->SetActive(false);

  SceneObject* menuObj = scene.Create("Game_Menu");
  gameMenu = menuObj->AddComponent<Game_Menu>(ctx);
  gameMenu->DataControl = data;

  SceneObject* adObj = scene.Create("AdMob");
  admob = adObj->AddComponent<AdMob>(ctx);

  SceneObject* uiObj = scene.Create("UI_Control");
  uiControl = uiObj->AddComponent<UI_Control>(ctx);

  data->sound = sound;
  data->mainCamera = mainCamera;
  data->fishObject = fishObject;
  data->whaleGame = whale;
  // Copies the two pointers as they stand now instead of capturing the scene, so admob and whale
  // must already be set. Assigning this earlier in the function would store pointers that were not
  // yet valid.
  data->onRecordLoaded = [admob = admob, whale = whale] {
    admob->AdMob_RewardVideo_Set();
    whale->ScaleSet(3);
  };
  // Must stay last, because it reads the camera, sound, data, whale, menu and UI pointers set
  // above.
  AquariumContent::Build(*this);
}

// The list is built on the first call and kept for the rest of the program, so the returned
// reference stays valid. Names keep the order of DataFieldInfos.
const std::vector<std::string>& GameScene::RecordFieldNames() {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> names;
    for (const DataFieldInfo& f : DataFieldInfos()) names.push_back(f.name);
    return names;
  }();
  return kNames;
}

// The stored-settings store, so scripts can plant and inspect stored values
// (malformed ones too). Every Set writes through at once.
static void RegisterStore(Registry& r, SettingsStore& s) {
  // These operations capture the store by reference and act on it directly, so they go past the
  // Data component: a value planted here does not by itself change what Data already holds in
  // memory.
  r.AddOp(
      "Store.HasKey",
      [&s](const Args& a) -> std::optional<Json> { return Json(s.HasKey(ArgString(a, 0))); },
      "KEY: whether the stored settings hold KEY");
  r.AddOp(
      "Store.GetInt",
      [&s](const Args& a) -> std::optional<Json> {
        // The second argument is optional: with no stored "coins", asking for "coins 5" gives 5
        // and asking for "coins" gives 0.
        return Json(s.GetInt(ArgString(a, 0), HasArg(a, 1) ? ArgInt(a, 1) : 0));
      },
      "KEY [DEFAULT]: the stored int KEY, or DEFAULT (0) without one");
  r.AddOp(
      "Store.GetFloat",
      [&s](const Args& a) -> std::optional<Json> {
        return FloatJson(s.GetFloat(ArgString(a, 0), HasArg(a, 1) ? ArgFloat(a, 1) : 0.0f));
      },
      "KEY [DEFAULT]: the stored float KEY, or DEFAULT (0) without one");
  r.AddOp(
      "Store.GetString",
      [&s](const Args& a) -> std::optional<Json> {
        return Json(s.GetString(ArgString(a, 0), HasArg(a, 1) ? ArgString(a, 1) : ""));
      },
      "KEY [DEFAULT]: the stored string KEY, or DEFAULT (\"\") without one");
  r.AddProc(
      "Store.SetInt", [&s](const Args& a) { s.SetInt(ArgString(a, 0), ArgInt(a, 1)); },
      "KEY VALUE: store the int VALUE as KEY at once");
  r.AddProc(
      "Store.SetFloat", [&s](const Args& a) { s.SetFloat(ArgString(a, 0), ArgFloat(a, 1)); },
      "KEY VALUE: store the float VALUE as KEY at once");
  r.AddProc(
      "Store.SetString", [&s](const Args& a) { s.SetString(ArgString(a, 0), ArgString(a, 1)); },
      "KEY VALUE: store the string VALUE as KEY at once");
  r.AddProc(
      "Store.DeleteKey", [&s](const Args& a) { s.DeleteKey(ArgString(a, 0)); },
      "KEY: remove KEY from the stored settings");
}

// Calls through each component pointer without a check, so every builder must have run and set its
// own. The exception is saveWarning, which may be null and is then left out. The egg and the
// camera part of the UI are registered earlier, in AquariumContent::Build.
void GameScene::RegisterAll() {
  Registry& r = ctx.engine.registry;
  RegisterStore(r, *ctx.engine.store);
  data->Register(r);
  sound->Register(r);
  fishObject->Register(r);
  mainCamera->Register(r);
  whale->Register(r);
  gameMenu->Register(r);
  uiControl->Register(r);
  uiControl->RegisterShare(r);
  toast->Register(r);
  admob->Register(r);
  localizing->Register(r);
  myFishMenu->Register(r);
  boastMenu->Register(r);
  rewardMenu->Register(r);
  finishMenu->Register(r);
  pauseMenu->Register(r);
  pictureMenu->Register(r);
  optionMenu->Register(r);
  savedGamePicker->Register(r);
  couponMenu->Register(r);
  playGamesScreens->Register(r);
  RegisterServicesWait(r, ctx.engine);
  displayTextPanel->Register(r);
  if (saveWarning) saveWarning->Register(r);
  gameResultMenu->Register(r);
  gameEffectMenu->Register(r);
  VideoContent::Register(*this, r);
}

}  // namespace tl
