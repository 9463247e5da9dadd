#pragma once
// The warning sign shown before a passing fish enters the stage. Its timer
// and placement are stage work; removal is what the aquarium needs.
#include "platform/Scene.h"

namespace tl {

class PassFishInsertImage : public Component {
 public:
  float PassFish_LeftTime = -1;  // seconds until the passing fish enters; -1 off

  // Cancels the warning: no passing fish follows, the sign hides.
  void Remove() {
    PassFish_LeftTime = -1;
    gameObject().SetActive(false);
  }
};

}  // namespace tl
