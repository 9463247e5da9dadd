#pragma once
// The warning sign shown at a screen edge 2.2 s before a passing fish enters
// from that side. It stays glued to its edge while the camera scrolls.
#include "platform/Link.h"
#include "platform/Scene.h"
#include "state/GameContext.h"

namespace tl {

class FishObject;

class PassFishInsertImage : public Component {
 public:
  explicit PassFishInsertImage(GameContext& ctx) : ctx_(ctx) {}

  Link<FishObject> fishObject{this, "PassFishInsertImage.fishObject"};  // FishObject
  Link<SceneObject> mainCamera{this,
                               "PassFishInsertImage.mainCamera"};  // the stage camera's object
  Quat passingFish_Rotation_Right = Quat::Identity();              // facing +z
  Quat passingFish_Rotation_Left = Quat::Euler(0, 180, 0);         // facing -z
  Vec3 PassFishImgPosition{905, 0, 0};
  int randomInt = 0;
  bool RightCheck = false;       // sign at the left edge, the fish swims towards +z
  float PassFish_LeftTime = -1;  // seconds until the fish enters; -1 when no sign shows

  // Shows the sign at a random edge and height.
  void Insert();
  // Sends the passing fish in from beyond the sign's edge.
  void PassFish_Insert();
  // Hides the sign; no fish follows.
  void Remove();
  void Update() override;
  void Register(Registry& r);

 private:
  float EdgeZ() const;  // the sign's z, 1.1 inside its edge of the view
  GameContext& ctx_;
};

}  // namespace tl
