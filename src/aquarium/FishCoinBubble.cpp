/*
 * Moves an active coin bubble by its velocity and deactivates it once its countdown drops below
 * zero.
 */
#include "aquarium/FishCoinBubble.h"

namespace tl {

void FishCoinBubble::Update() {
  updataLeftTime = ctx_.engine.time.deltaTime;
  leftTime_CoinAppear -= updataLeftTime;
  SceneObject& o = gameObject();
  o.SetPosition(o.position() + coinVector * updataLeftTime);
  if (leftTime_CoinAppear < 0) {
    leftTime_CoinAppear = 1.2f;
    o.SetActive(false);
  }
}

}  // namespace tl
