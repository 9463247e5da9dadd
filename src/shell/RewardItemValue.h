#pragma once
// One floating display of a coin reward: the amount rises in front of the
// camera for 2 seconds with a coin icon (a diamond icon and the amount in
// ten-thousands from 10000 up), then the coins are paid into the purse and
// the display hides itself for the pool to hand out again.
#include <string>

#include "platform/Renderables.h"
#include "platform/Scene.h"
#include "state/GameContext.h"

namespace tl {

class FishObject;
class Sound_Control;

class RewardItemValue : public Component {
 public:
  explicit RewardItemValue(GameContext& ctx) : ctx_(ctx) {}

  std::string CoinManyImage = "coin";        // icon below 10000
  std::string DiamondManyImage = "diamond";  // icon from 10000 up
  // Set as the display is made from its template, after the scene's link
  // check, so plain pointers.
  FishObject* fishObject = nullptr;
  Sound_Control* sound = nullptr;
  SpriteRenderer* RewardItemValue_Image = nullptr;  // the icon holder
  TextMesh *ValueText = nullptr, *ValueText_Back = nullptr;
  float leftTime_remove = 2.5f;  // seconds still shown
  int coinValue = 0;             // paid when the display ends
  Vec3 coinVector{0, 0.9f, 0};   // rise, world units per second
  Vec3 position{901, 0, 0};      // spawn point; y and z follow the camera
  int ViewCoinValue = 0;         // the number shown
  float updataLeftTime = 0;      // the last frame's duration

  // Shows `value` and arms the 2-second countdown at the camera's height.
  void Insert(int value);
  void Update() override;

 private:
  GameContext& ctx_;
};

}  // namespace tl
