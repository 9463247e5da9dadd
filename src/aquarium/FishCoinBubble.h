#pragma once
// A coin bubble: "+value" rising from where a fish was swallowed, then hiding
// itself so the pool can hand it out again.
#include "platform/Renderables.h"
#include "platform/Scene.h"
#include "state/GameContext.h"

namespace tl {

class FishCoinBubble : public Component {
 public:
  explicit FishCoinBubble(GameContext& ctx) : ctx_(ctx) {}
  // Seconds still shown. A new bubble shows 1.7 s; every later use 1.2 s,
  // because hiding re-arms the timer and handing out does not touch it.
  float leftTime_CoinAppear = 1.7f;
  TextMesh* ValueText = nullptr;
  float updataLeftTime = 0;
  Vec3 coinVector{0, 2.3f, 0};  // velocity, units per second

  void Update() override;

 private:
  GameContext& ctx_;
};

}  // namespace tl
