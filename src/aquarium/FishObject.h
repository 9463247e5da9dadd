#pragma once
// The fish population: placing fish, the object pools, the coin and fish
// count displays.
#include <cstdint>

#include "platform/Scene.h"
#include "platform/Ui.h"
#include "state/GameContext.h"

namespace tl {

class FishObject : public Component {
 public:
  explicit FishObject(GameContext& ctx) : ctx_(ctx) {}

  // Displays, wired by the scene.
  UiText* FishCountTxt = nullptr;
  UiImage* FishCountProgress = nullptr;
  UiText* MyFish_MenuFishCountTxt = nullptr;
  UiImage* MyFish_MenuFishCountProgress = nullptr;
  UiText* FishCoinTextUIList[2] = {nullptr, nullptr};  // below ten thousand, ten-thousands

  int FishCount = 0;
  int64_t fishCoin_quotient = 0, fishCoin_remainder = 0;

  // Shows the fish count (without updating fishCountNow), then the coins.
  void Start() override;
  // Shows the purse in two texts; a negative purse becomes the largest value.
  void FishCoinUI_Set();
  // Recounts the owned fish into fishCountNow and shows "count / limit".
  void FishCountUI_Set();
  void Register(Registry& r);

 private:
  void ShowCount(int count);
  GameContext& ctx_;
};

}  // namespace tl
