#pragma once
// The player's fish in a hunting stage.
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "state/GameContext.h"

namespace tl {

class FishObject;
class PassingFish;

class Whale_Game : public Component {
 public:
  explicit Whale_Game(GameContext& ctx) : ctx_(ctx) {}

  SceneObject* Elec_Particle = nullptr;     // stun effect; present = stunned
  ParticleSystem* Appear_Effect = nullptr;  // while it plays the fish cannot be swallowed
  FishObject* fishObject = nullptr;         // FishObject

  BoxCollider* CollisionBoxObject = nullptr;
  int gameFishLevel = 1;
  Vec3 MyCollisionBoxSize;
  float ScaleOrg = 1.2f;
  float Z_Half = 0, Y_Half = 0;
  bool beEatenIng = false;
  SceneObject* EatFishObject = nullptr;
  float EatFishZ_Half = 0;
  float Elec_Particle_leftTime = -1;  // seconds of stun left; -1 when not stunned

  // Steering written by the control pad every stage frame.
  float Speed = 0.5f;     // target speed, units per second
  float SpeedNow = 0.5f;  // current speed
  bool MoveRight = true;  // facing +z
  float UpDownValue = 0;  // pitch in degrees, -30..30, negative = nose up
  Vec3 Ctrl_Normalize;    // unit steering vector in the y-z plane, zero when idle

  bool Defense_Effect = false;  // shield running: nothing can swallow the fish
  // The three escort slots; a slot holds a passing fish or nothing.
  PassingFish* DefencePassingFish_List[3] = {nullptr, nullptr, nullptr};

  // Sizes the fish: the square root of the scaled collider's height times
  // length becomes 0.5975 * scale, whatever the model.
  void ScaleSet(float scale);
  // Starts being swallowed by `EatFish`, whose half length is `EatFish_Z_Half`.
  void beEatenSet(SceneObject* EatFish, float EatFish_Z_Half);
  // Stuns the fish for Data.Elec_Particle_Full_Time seconds; a second shock
  // restarts the full time.
  void Elec_Particle_Set();
  void Whale_Initialization() { beEatenIng = false; }
  void Register(Registry& r);

 private:
  GameContext& ctx_;
};

}  // namespace tl
