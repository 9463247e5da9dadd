#pragma once
// The player's fish in a hunting stage: swimming by the control pad, the bite,
// being swallowed, the stun, the revival by an extra life, the five power-ups
// and the timers that bring passing fish and lucky items.
//
// Units: world units and seconds, angles in degrees. The fish stays at depth
// x = 0; every test against other fish ignores depth.
#include <vector>

#include "platform/Effects.h"
#include "platform/Link.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "state/GameContext.h"

namespace tl {

class Camera;
class FishMove;
class FishObject;
class Game_Menu;
class MainCamera;
class PassFishInsertImage;
class PassingFish;
class Sound_Control;

class Whale_Game : public Component {
 public:
  explicit Whale_Game(GameContext& ctx) : ctx_(ctx) {}

  // Scene references.
  SceneObject* Elec_Particle = nullptr;  // stun effect; present = stunned
  Link<ParticleSystem> Appear_Effect{
      this, "Whale_Game.Appear_Effect"};  // while it plays the fish cannot be swallowed
  Link<Game_Menu> gameMenu{this, "Whale_Game.gameMenu"};   // Game_Menu
  Link<Camera> mainCamera{this, "Whale_Game.mainCamera"};  // aims the bite cast
  Link<MainCamera> mainCameraControl{
      this, "Whale_Game.mainCameraControl"};  // MainCamera: quarter view height, shake
  Link<FishObject> fishObject{this, "Whale_Game.fishObject"};  // FishObject
  Link<Sound_Control> sound{this, "Whale_Game.sound"};         // Sound_Control
  Link<PassFishInsertImage> passFishInsertImage{
      this, "Whale_Game.passFishInsertImage"};  // the warning sign
  SceneObject* FishModel = nullptr;             // the model, a child of this object
  BoxCollider* CollisionBoxObject = nullptr;    // unscaled size of the model's collider

  int gameFishLevel = 1;  // size class: 2 at stage start, 4 and 6 after growing
  Vec3 MyCollisionBoxSize;
  float updataLeftTime = 0;  // this frame's interval
  Vec3 moveVector{0, 0, 1};
  // Steering written by the control pad every stage frame.
  float Speed = 0.5f;     // target speed, units per second
  float SpeedNow = 0.5f;  // current speed
  bool MoveRight = true;  // facing +z
  float UpDownValue = 0;  // pitch, -30..30, negative = nose up
  Vec3 Ctrl_Normalize;    // unit steering vector in the y-z plane, zero when idle
  Quat fishRotation;
  float Z_Half = 0, Y_Half = 0;  // half length and height of the scaled collider
  float ScaleOrg = 1.2f;         // full uniform scale of the current size class
  bool beEatenIng = false;
  float beEatenTotalTime = 0.3f;  // seconds the swallowing takes
  float beEatenUnit = 0;
  Vec3 beEatenToPosition;
  SceneObject* EatFishObject = nullptr;
  float EatFishZ_Half = 0;
  SceneObject* catchFish = nullptr;
  FishMove* catchFishMove = nullptr;
  Vec3 catchCheckPoint;  // mouth point of the last bite
  float distance = 0;
  float Elec_Particle_leftTime = -1;  // seconds of stun left; -1 when not stunned
  int passingFish_Color_Before = -1, passingFish_Color_Random = -1;
  float curveSpeed = 1.25f;

  // Power-ups.
  bool Magnet_Effect = false;
  float Magnet_Effect_LeftTime = -1, Magnet_Effect_full_time = 7;
  Link<SceneObject> Magnet_Effect_Object{this, "Whale_Game.Magnet_Effect_Object"};
  Link<SceneObject> Magnet_Effect_Object_Bic{
      this, "Whale_Game.Magnet_Effect_Object_Bic"};  // hidden in the last 2 s
  bool Defense_Effect = false;                       // shield running: nothing can swallow the fish
  float Defense_Effect_LeftTime = -1, Defense_Effect_full_time = 9;
  SceneObject* Defense_Effect_Object_List[3] = {nullptr, nullptr, nullptr};  // classes 2, 4, 6
  std::vector<SceneObject*> Defense_Effect_Object_Bic_List;                  // six outer parts
  float DefencePassingFish_LeftTime = -1, DefencePassingFish_full_time = 9;
  // Escort slots: 0 in front, 1 above, 2 below; slot i holds an escort of colour i.
  PassingFish* DefencePassingFish_List[3] = {nullptr, nullptr, nullptr};
  PassingFish* DefencePassingFishClass = nullptr;
  float DefencePassingFish_Y = 1, DefencePassingFish_Center_Z = 1, DefencePassingFish_Side_Z = 1;
  SceneObject* CatchBombFish = nullptr;
  FishMove* CatchBombFishMove = nullptr;
  Vec3 CatchBombFish_Position;
  Vec3 viewMax, viewMin;  // bomb area, (unused x, y, z)
  float floatTemp = 0;
  Vec3 vectorTemp;
  Link<UiImage> Magnet_Ring_Image{this, "Whale_Game.Magnet_Ring_Image"};
  Link<UiImage> Defense_Ring_Image{this, "Whale_Game.Defense_Ring_Image"};
  Link<UiImage> D_PassFish_Ring_Image{this, "Whale_Game.D_PassFish_Ring_Image"};
  Link<UiImage> CatchBomb_Ring_Image{this, "Whale_Game.CatchBomb_Ring_Image"};
  Link<UiImage> FishLifeAgain_Ring_Image{this, "Whale_Game.FishLifeAgain_Ring_Image"};
  Link<UiText> Magnet_Count_Text{this, "Whale_Game.Magnet_Count_Text"};
  Link<UiText> Defense_Count_Text{this, "Whale_Game.Defense_Count_Text"};
  Link<UiText> D_PassFish_Count_Text{this, "Whale_Game.D_PassFish_Count_Text"};
  Link<UiText> CatchBomb_Count_Text{this, "Whale_Game.CatchBomb_Count_Text"};
  Link<UiText> FishLifeAgain_Count_Text{this, "Whale_Game.FishLifeAgain_Count_Text"};

  // Visitors: one timer per lucky-item type 0..7, and the passing-fish timer.
  std::vector<float> Item_FullTime_List = std::vector<float>(8, -1);
  std::vector<float> Item_LeftTime_List = std::vector<float>(8, -1);
  float passingFish_FullTime = -1, passingFish_LeftTime = -1;

  // The per-frame step; nothing while Data.GamePlaying is false.
  void Update() override;

  // Sizes the fish: the square root of the scaled collider's height times
  // length becomes 0.5975 * scale, whatever the model. Ends a swallowing.
  void ScaleSet(float scale);
  // Clears every running effect: power-ups, stun, swallowing.
  void Whale_Initialization();
  void Appear_Effect_Start();
  bool AppearPlaying() const;
  // Starts being swallowed by `EatFish`, whose half length is `EatFish_Z_Half`.
  // Callers test the shield, the appear effect and the size classes.
  void beEatenSet(SceneObject* EatFish, float EatFish_Z_Half);
  // Stuns the fish for Data.Elec_Particle_Full_Time seconds; a second shock
  // restarts the full time.
  void Elec_Particle_Set();
  void Elec_Particle_Remove();
  // The stage is lost.
  void RemoveGameFish();
  // Colour 0..2 of the next passing fish, never the previous one's.
  int passingFish_ColorRandom_Get();
  void ItemTimeCheckAndInsert();

  // Power-up buttons: a press that is not allowed does nothing.
  void Magnet_Effect_OnClick();
  void Defense_Effect_OnClick();
  void DefencePassingFish_OnClick();
  void CatchBomb_Btn_OnClick();
  void Magnet_Effect_On();
  void Magnet_Effect_Off();
  void Defense_Effect_On();
  void Defense_Effect_Off();
  // Shows the shield of the current size class; hides the outer parts in the
  // last 3 s. Nothing while the shield is off.
  void Defense_Effect_Object_Set();
  // Places the spheres of the grown shields at the ends of the grown fish;
  // run at stage set-up with the fish facing +z.
  void Defense_Effect_Object_Position_Set();
  void DefencePassingFish_On();
  // Releases the side escorts, and with `AllCheck` the front one too.
  void DefencePassingFish_Off(bool AllCheck);
  void DefencePassingFish_Position_Set();
  // 0 full bomb, 1 draws smaller fish in, 2 blows bigger and electric fish away.
  void CatchBomb_Command(int bombType);
  void Magnet_Effect_BtnView_Set();
  void Defense_Effect_BtnView_Set();
  void D_PassFish_Effect_BtnView_Set();
  void CatchBomb_BtnView_Set();
  void FishLifeAgain_BtnView_Set();

  void Register(Registry& r);

 private:
  void Swim(float dt);
  void BeingSwallowed(float dt);
  void CatchFish();
  void PowerUpTimers(float dt);
  float FullScale() const;  // scale of the current size class
  void RegisterPowerUps(Registry& r);
  GameContext& ctx_;
  std::vector<RaycastHit> hitList;  // reused by every bite
};

}  // namespace tl
