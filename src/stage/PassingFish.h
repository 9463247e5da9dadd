#pragma once
// A passing fish of the hunting stage. Type 0 crosses the view and swallows
// everything in its path, the player included; type 1 is an escort placed
// beside the player each frame; type 11 is a released escort swimming on.
// Escorts blow away bigger fish, electric fish and hostile passing fish.
#include <string>
#include <vector>

#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "state/GameContext.h"

namespace tl {

class FishMove;
class FishObject;

class PassingFish : public Component {
 public:
  explicit PassingFish(GameContext& ctx) : ctx_(ctx) {}

  // Set by the pool as it makes the fish, after the scene's link check, so
  // a plain pointer.
  FishObject* fishObject = nullptr;
  float Speed = 5;            // units per second
  int ColorNum = 0;           // colour 0..2, the index of its template
  float Z_Half = 0;           // half length of the scaled collider
  float CatchFishRadius = 0;  // radius of its bite
  Animation* ani = nullptr;   // on the first child; clips "move" and "attack"
  BoxCollider* CollisionBoxObject = nullptr;
  float scale = 1;
  Vec3 MyCollisionBoxSize;
  int type = 0;  // 0 hostile, 1 escort, 11 released escort
  float updataLeftTime = 0;
  SceneObject* catchFish = nullptr;
  FishMove* catchFishMove = nullptr;
  Vec3 catchCheckPoint;

  // Prepares the fish for one use as `type_T`.
  void Fish_Initialization(int type_T);
  void ScaleSet(int type_T);
  void Update() override;
  void Register(Registry& r, const std::string& prefix);

 private:
  void CatchFish();
  void Attack();
  GameContext& ctx_;
  std::vector<RaycastHit> hitList;  // reused by every bite
};

}  // namespace tl
