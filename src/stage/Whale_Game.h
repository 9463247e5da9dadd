#pragma once
// The player's fish in a hunting stage.
#include "platform/Physics.h"
#include "platform/Scene.h"
#include "state/GameContext.h"

namespace tl {

class Whale_Game : public Component {
 public:
  explicit Whale_Game(GameContext& ctx) : ctx_(ctx) {}

  BoxCollider* CollisionBoxObject = nullptr;
  int gameFishLevel = 1;
  Vec3 MyCollisionBoxSize;
  float ScaleOrg = 1.2f;
  float Z_Half = 0, Y_Half = 0;
  bool beEatenIng = false;

  // Sizes the fish: the square root of the scaled collider's height times
  // length becomes 0.5975 * scale, whatever the model.
  void ScaleSet(float scale);
  // Clears the running effects of the player's fish; the power-ups join with
  // the stage subsystem.
  void Whale_Initialization();
  void Register(Registry& r);

 private:
  GameContext& ctx_;
};

}  // namespace tl
