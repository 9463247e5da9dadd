// The view-size panel of the UI controller.
#include "camera/MainCamera.h"
#include "shell/UI_Control.h"
#include "state/Sound_Control.h"

namespace tl {

// The panel keeps no state of its own here. Each call flips whatever activeSelf reports, so two
// calls in a row restore the earlier view.
void UI_Control::CaremaSetPanel_Setting() {
  sound->ButtonPushSound_Play();
  CaremaSetPanel->SetActive(!CaremaSetPanel->activeSelf());
}

// Levels 1 to 6 index the table, so level 2 gives 2.7. The range test guards the array read, and
// 0, 7 or a negative level gives 5.0.
float UI_Control::ViewHalfHeight(int level) {
  static const float kHalfHeight[6] = {2.3f, 2.7f, 3.1f, 3.5f, 3.9f, 4.3f};
  return level >= 1 && level <= 6 ? kHalfHeight[level - 1] : 5.0f;
}

void UI_Control::CaremaSetByLevel(int level) {
  sound->ButtonPushSound_Play();
  // The size has to be stored before ViewSetting reframes the camera.
  ctx_.data.orthographicSize = ViewHalfHeight(level);
  mainCamera->ViewSetting();
}

void UI_Control::RegisterCamera(Registry& r) {
  r.AddAction(
      "UI_Control.CaremaSetPanel_Setting", [this] { CaremaSetPanel_Setting(); },
      "show or hide the view-size panel");
  r.AddProc(
      "UI_Control.CaremaSetByLevel", [this](const Args& a) { CaremaSetByLevel(ArgInt(a, 0)); },
      "LEVEL: view size 1 (nearest) to 6, else the widest");
}

}  // namespace tl
