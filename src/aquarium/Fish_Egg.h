#pragma once
// A sinking egg placed in the scene: while active it sinks and hides after
// two seconds.
#include "platform/Scene.h"
#include "state/GameContext.h"

namespace tl {

class Fish_Egg : public Component {
 public:
  explicit Fish_Egg(GameContext& ctx) : ctx_(ctx) {}
  float leftTime_eggTofish = 2;  // seconds until the egg hides
  float updataLeftTime = 0;
  Vec3 eggVector{0, -0.5f, 0};  // velocity, units per second

  // Re-arms the timer to two seconds and hides the egg.
  void EggSetActive_False();
  void Update() override;
  void Register(Registry& r, const std::string& prefix);

 private:
  GameContext& ctx_;
};

}  // namespace tl
