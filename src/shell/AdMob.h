#pragma once
// Rewarded video. The video networks arrive with the rewards subsystem; until
// then the component answers as a device without video fill does.
#include "platform/Scene.h"
#include "state/GameContext.h"

namespace tl {

class AdMob : public Component {
 public:
  explicit AdMob(GameContext& ctx) : ctx_(ctx) {}
  // Prepares both networks (creates and loads the first rewarded video).
  void AdMob_RewardVideo_Set();
  // True when either network has a video ready to show.
  bool RewardedVideo_Ready_Check() const;
  void Register(Registry& r);
  int prepareCount = 0;  // how often the videos were prepared

 private:
  GameContext& ctx_;
};

}  // namespace tl
