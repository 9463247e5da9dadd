#pragma once
// The behaviour of every computer-controlled fish, in the aquarium and in a
// hunting stage: turning, swimming, random speed/pitch/turn timers, vertical
// bounds, side edges, the stage bite test and being swallowed.
//
// Units: world units and seconds; angles in degrees. z runs left to right on
// screen, y up, x is depth and is never changed by swimming.
#include <vector>

#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "state/GameContext.h"

namespace tl {

class FishObject;

class FishMove : public Component {
 public:
  // The bite buffer is sized up front so that bites allocate nothing later.
  explicit FishMove(GameContext& ctx) : ctx_(ctx) { hitList.reserve(32); }

  SceneObject* Elec_Particle = nullptr;     // stun effect; present = stunned, no swimming
  SceneObject* Catched_Particle = nullptr;  // caught marker
  bool Revive = true;                       // removed fish come back at a side
  // Set by the pool as it makes the fish, after the scene's link check, so a
  // plain pointer; the pool never hands out a fish without it.
  FishObject* fishObject = nullptr;
  ParticleSystem* AppearPartic = nullptr;  // follows the fish while it plays
  int fishLevel = 0;                       // 0..79, 1000 the electric fish
  int gameFishLevel = 1;                   // size class
  int fishEachCoinValue = 2;               // coins the player gets for swallowing it
  bool escape = false;                     // fleeing from a tap (aquarium)
  Vec3 MyCollisionBoxSize;                 // collider size after scaling
  bool MoveRight = true;                   // heading +z
  float UpDownValue = 20;                  // target pitch; positive = nose down
  float updataLeftTime = 0;                // this frame's smoothed frame time
  float Speed = 0.5f;                      // target speed
  float Speed_High = 2, Speed_Low = 1;     // range of new target speeds
  float SpeedNow = 0.5f;                   // current speed, easing towards Speed
  float Z_Half = 0, Y_Half = 0;            // half length and height, scaled
  BoxCollider* CollisionBoxObject = nullptr;
  float speedRandomLeftTime = 0;  // seconds to the next target speed
  float xRandomLeftTime = 0;      // seconds to the next target pitch
  float turnRandomLeftTime = 0;   // seconds to the next turn-about
  float curveSpeed = 2.5f;        // turning rate factor
  float ScaleOrg = 1.2f;          // full uniform scale
  bool beEatenIng = false;
  float beEatenTotalTime = 0.3f;  // seconds the shrinking takes
  float beEatenUnit = 0;
  Vec3 beEatenToPosition;  // the eater's mouth point
  SceneObject* EatFishObject = nullptr;
  float EatFishZ_Half = 0;
  bool EatFish_WhaleCheck = false;
  bool EatenScaleSmall_Check = false;
  Vec3 catchCheckPoint;  // mouth point of the last bite test
  float Elec_Particle_leftTime = -1;
  float toEatingDistance = 0;

  // Removes the stun effect and caught marker; no longer being swallowed.
  void Fish_Initialization();
  // Size normalisation: the square root of the scaled collider's height times
  // length becomes 0.5975 * scale.
  void ScaleSet(float scale);
  void beEatenSet(SceneObject* EatFish, float EatFish_Z_Half);
  // Comes back at a side of the stage (Revive) or returns to the pool.
  void RemoveGameFish();
  // The stage bite: seizes every smaller fish (and the player) under the mouth.
  void CatchFish();
  void Elec_Particle_Set();
  void Elec_Particle_Remove();
  void Catched_Particle_Set();
  void Catched_Particle_Remove();

  void Update() override;

 private:
  void BeingSwallowed(float dt);
  void Swallowed();
  void Swim(float dt);
  GameContext& ctx_;
  std::vector<RaycastHit> hitList;  // reused by every bite test
};

}  // namespace tl
