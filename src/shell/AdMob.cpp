#include "shell/AdMob.h"

namespace tl {

void AdMob::AdMob_RewardVideo_Set() { ++prepareCount; }

bool AdMob::RewardedVideo_Ready_Check() const { return false; }

void AdMob::Register(Registry& r) {
  r.AddAction("AdMob.AdMob_RewardVideo_Set", [this] { AdMob_RewardVideo_Set(); });
  r.AddOp("AdMob.RewardedVideo_Ready_Check",
          [this](const Args&) -> std::optional<Json> { return Json(RewardedVideo_Ready_Check()); });
  r.BindReadOnly("AdMob.prepareCount", [this] { return Json(prepareCount); });
}

}  // namespace tl
