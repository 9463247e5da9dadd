#include "shell/Option_Menu.h"

#include "shell/Sound_Control.h"

namespace tl {

void Option_Menu::Option_Menu_Close() {
  if (speedSlider) ctx_.data.Whale_Game_Speed = speedSlider->value;
  if (sound) sound->ButtonPushSound_Play();
  Hide();
}

void Option_Menu::Register(Registry& r) {
  RegisterMenu(r, "Option_Menu", this);
  r.AddAction("Option_Menu.Option_Menu_Open", [this] { Option_Menu_Open(); });
  r.AddAction("Option_Menu.Option_Menu_Close", [this] { Option_Menu_Close(); });
  r.AddOp("Option_Menu.CloudInfoImgActiveStateGet", [this](const Args&) -> std::optional<Json> {
    return Json(CloudInfoImgActiveStateGet());
  });
  r.AddObject("Option_Menu.CloudInfoImg", [this] { return CloudInfoImg; });
}

}  // namespace tl
