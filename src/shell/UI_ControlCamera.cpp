// The view-size panel of the UI controller.
#include "camera/MainCamera.h"
#include "shell/UI_Control.h"
#include "state/Sound_Control.h"

namespace tl {

void UI_Control::CaremaSetPanel_Setting() {
  if (sound) sound->ButtonPushSound_Play();
  if (CaremaSetPanel) CaremaSetPanel->SetActive(!CaremaSetPanel->activeSelf());
}

void UI_Control::CaremaSetByLevel(int level) {
  if (sound) sound->ButtonPushSound_Play();
  static const float kHalfHeight[6] = {2.3f, 2.7f, 3.1f, 3.5f, 3.9f, 4.3f};
  ctx_.data.orthographicSize = level >= 1 && level <= 6 ? kHalfHeight[level - 1] : 5.0f;
  if (mainCamera) mainCamera->ViewSetting();
}

void UI_Control::RegisterCamera(Registry& r) {
  r.AddAction("UI_Control.CaremaSetPanel_Setting", [this] { CaremaSetPanel_Setting(); });
  r.AddProc("UI_Control.CaremaSetByLevel",
            [this](const Args& a) { CaremaSetByLevel(ArgInt(a, 0)); });
}

}  // namespace tl
