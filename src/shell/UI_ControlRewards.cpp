// The UI controller's pool of floating reward displays.
#include "shell/RewardItemValue.h"
#include "shell/UI_Control.h"

namespace tl {

void UI_Control::RewardItemValue_Insert(int Value) {
  // The first hidden display is reused, so the pool grows only when every display is still on
  // screen. Three overlapping rewards need three displays, and a fourth after one has hidden takes
  // that one.
  for (RewardItemValue* d : RewardItemValueList)
    if (!d->gameObject().activeSelf()) return d->Insert(Value);
  if (!RewardItemValue_Template) return;
  SceneObject* o = RewardItemValue_Template({901, 0, 0}, Quat::Euler(0, -90, 0));
  RewardItemValue* d = o ? o->GetComponent<RewardItemValue>() : nullptr;
  if (!d) return;
  RewardItemValueList.push_back(d);
  // Set once, when the display is made; a reused display skips this step and keeps the link.
  d->fishObject = fishObject.ptr();
  d->Insert(Value);
}

void UI_Control::RegisterRewards(Registry& r) {
  r.AddProc(
      "UI_Control.RewardItemValue_Insert",
      [this](const Args& a) { RewardItemValue_Insert(ArgInt(a, 0)); },
      "COINS: float a reward of COINS up the screen and pay it");
  // Each display as [active, shown number, icon, coins to pay, seconds left].
  r.BindReadOnly("UI_Control.RewardItemValueList", [this] {
    Json list = Json::array();
    // Entries keep the order of creation, and hidden displays are listed too, with active false.
    for (const RewardItemValue* d : RewardItemValueList)
      list.push_back(Json::array(
          {d->gameObject().activeSelf(), d->ViewCoinValue,
           d->RewardItemValue_Image ? Json(d->RewardItemValue_Image->sprite) : Json(nullptr),
           d->coinValue, FloatJson(d->leftTime_remove)}));
    return list;
  });
}

}  // namespace tl
