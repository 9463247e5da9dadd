#pragma once
// The fish population: placing fish of any level in the aquarium or a stage,
// every pool of reusable scene objects, the stage's coin values and fish
// speeds, and the coin and fish count displays.
//
// Pool rule: a request takes the first idle member of its list (inactive
// object, or a particle effect that is not playing) and otherwise clones the
// template and appends the clone. Members are never destroyed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Effects.h"
#include "platform/Link.h"
#include "platform/ObjectTemplate.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "state/GameContext.h"

namespace tl {

class Camera;
class Data;
class FishCoinBubble;
class FishMove;
class Game_Menu;
class LuckyItem;
class PassFishInsertImage;
class PassingFish;
class Sound_Control;
class UI_Control;
class Whale_Game;

class FishObject : public Component {
 public:
  explicit FishObject(GameContext& ctx) : ctx_(ctx) {}

  // Scene references.
  Link<UI_Control> uiControl{this, "FishObject.uiControl"};  // UI_Control
  Link<Camera> mainCamera{this, "FishObject.mainCamera"};    // aims the bite test
  Link<Game_Menu> gameMenu{this, "FishObject.gameMenu"};     // Game_Menu
  Link<Data> DataControl{this, "FishObject.DataControl"};
  Link<Sound_Control> sound{this, "FishObject.sound"};  // Sound_Control
  FishObject* fishObject = this;                        // handed to every object it creates
  Link<SceneObject> whaleObject{this,
                                "FishObject.whaleObject"};  // Whale_Game: the player's fish object
  Link<Whale_Game> Whale_Game_Class{this, "FishObject.Whale_Game_Class"};
  Link<PassFishInsertImage> passFishInsertImage{
      this, "FishObject.passFishInsertImage"};  // PassFishInsertImage

  // Templates.
  std::vector<ObjectTemplate> LevelFishTemplate_List;   // by fish level 0..79
  std::vector<ObjectTemplate> EffectFishTemplate_List;  // by fish level - 1000
  std::vector<ObjectTemplate> PassFishTemplate_List;    // by colour
  ObjectTemplate LuckyItem_Template;
  ObjectTemplate elecParticle_Template;
  ObjectTemplate catchedParticle_Template;
  ObjectTemplate appearParticle_Template;
  std::vector<ObjectTemplate> Hit_Particle_Template_List;  // four, used in turn
  ObjectTemplate FishCoinBubbleTemplate;

  // Pools; entry i of parallel lists belongs together.
  std::vector<SceneObject*> LevelFish_List;
  std::vector<FishMove*> LevelFishMove_List;
  std::vector<int> LevelFishLevelNum_List;
  std::vector<SceneObject*> PassFish_List;
  std::vector<PassingFish*> PassFishClass_List;
  std::vector<LuckyItem*> LuckyItemClassList;
  std::vector<SceneObject*> elecParticleList;
  std::vector<SceneObject*> catchedParticleList;
  std::vector<ParticleSystem*> AppearParticleList;
  std::vector<ParticleSystem*> Hit_ParticleList;
  std::vector<SceneObject*> FishCoinBubble_List;
  std::vector<FishCoinBubble*> FishCoinBubbleClass_List;

  // Stage parameters.
  int GameFishCoinValue_List[6] = {0, 0, 0, 0, 0, 0};  // coins by size class
  float fishSpeed_High = 2;
  float fishSpeed_Low = 2;
  float curveSpeed = 2.5f;
  float fishScale = 0;
  float PassFish_Type0_Speed = 7.5f;

  // Working values of the last insert.
  int fishIndex = 0;
  Vec3 newFishPosition;
  Quat newFishRotation;
  int randomInt = 0;
  float rightTemp = 0;
  FishMove* insertFishMove = nullptr;

  // Displays, wired by the scene.
  Link<UiText> FishCountTxt{this, "FishObject.FishCountTxt"};
  Link<UiImage> FishCountProgress{this, "FishObject.FishCountProgress"};
  Link<UiText> MyFish_MenuFishCountTxt{this, "FishObject.MyFish_MenuFishCountTxt"};
  Link<UiImage> MyFish_MenuFishCountProgress{this, "FishObject.MyFish_MenuFishCountProgress"};
  UiText* FishCoinTextUIList[2] = {nullptr, nullptr};  // below ten thousand, ten-thousands
  // The purse's box: the ten-thousands show beside a diamond (1 diamond =
  // 10000 coins), and only from 10000 coins on; the coins move left and the
  // box narrows when there is no diamond to show.
  SceneObject* FishCoinDiamondGroup = nullptr;
  RectTransform* FishCoinGroup = nullptr;
  RectTransform* FishCoinBox = nullptr;
  static constexpr float kDiamondGroupWidth = 165, kCoinGroupWidth = 190;  // canvas units

  // The pool member the console's FishMove.* names refer to.
  int selectedFish = 0;

  int FishCount = 0;
  int64_t fishCoin_quotient = 0, fishCoin_remainder = 0;

  // Receives a pool request whose index has no template. When unset, debug
  // builds stop with a report and release builds ignore the request; the
  // request itself never does anything either way.
  std::function<void(const std::string&)> onBadRequest;

  // Shows the fish count (without updating fishCountNow), then the coins.
  void Start() override;

  // Places one fish of `level` (0..79, or 1000 and up for special fish) of
  // size class `GameFishLevel`, in the aquarium or the stage by
  // Data.GamePlaying. `gamelevel_0_position`: a stage spawn centre.
  void LevelFishInsert(int level, int GameFishLevel, bool Revive,
                       std::optional<Vec3> gamelevel_0_position = std::nullopt);
  // Speeds of the stage played as fish level Data.GamePlayFishLevel.
  void GameFishSpeed_Set(int GameFishLevel);
  // Coins per size class from the small fish's value.
  void GameFishCoinValueList_Set(int Fish_1_CoinValue);
  SceneObject* PassFishInstanceGet(int type, int color_Num, Vec3 position, Quat rotation);
  void LuckItem_Insert(int type);
  // A stun effect on `targetFish`, sized from its scaled collider.
  SceneObject* elecParticleInstanceGet(SceneObject* targetFish, Vec3 MyCollisionBoxSize);
  SceneObject* catchedParticleInstanceGet(float Z_Half, Vec3 targetFishPosition);
  ParticleSystem* AppearParticleInstanceGet(Vec3 position, float scale);
  void Hit_ParticleInstanceSet(Vec3 position);
  // Shows "+value" rising from `FishCoinBubblePosition`; nothing in full-size view.
  void InsertFishCoinBubble(Vec3 FishCoinBubblePosition, int FishCoinValue);
  // Shows the purse in two texts; a negative purse becomes the largest value.
  void FishCoinUI_Set();
  // Recounts the owned fish into fishCountNow and shows "count / limit".
  void FishCountUI_Set();

  // Scale of size class k in a stage (Data.GameFishScale_List); 1 outside it.
  float GameFishScale(int k) const;
  int ActiveLevelFishCount() const;
  void Register(Registry& r);

 private:
  // Where and how a new fish swims: world position and rotation, speeds in
  // world units per second, turn rate and scale.
  struct FishSpawn {
    Vec3 position;
    Quat rotation;
    float high, low, turn, scale;
  };
  // The three steps of LevelFishInsert. The random draws happen in this
  // order, placement first and the fish's own speed and heading last, so a
  // seeded game places the same fish whatever the pool held before.
  FishSpawn SpawnParameters(int level, int GameFishLevel, std::optional<Vec3> stageCentre);
  // A resting pool member of `level` moved to the spawn point, else a new one
  // from `make`; nullptr when the template makes no working fish.
  FishMove* TakeFromPool(int level, const ObjectTemplate& make, const FishSpawn& spawn);
  void SetUpFish(FishMove& m, int level, int GameFishLevel, bool Revive, const FishSpawn& spawn);
  void RegisterSelectedFish(Registry& r);
  bool CheckIndex(int index, size_t size, const char* what, bool templateSet);
  void ShowCount(int count);
  void AddLevelFish(SceneObject* o, int level);
  GameContext& ctx_;
};

}  // namespace tl
