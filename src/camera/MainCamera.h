#pragma once
// The scene camera's framing: aquarium and stage views, the view-limit record.
#include "platform/Camera.h"
#include "platform/Scene.h"
#include "state/GameContext.h"

namespace tl {

class MainCamera : public Component {
 public:
  explicit MainCamera(GameContext& ctx) : ctx_(ctx) {}
  Camera* camera = nullptr;
  // Frames the aquarium or the stage, as Data.GamePlaying says.
  void ViewSetting();
  void Register(Registry& r);

 private:
  GameContext& ctx_;
};

}  // namespace tl
