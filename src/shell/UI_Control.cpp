#include "shell/UI_Control.h"

#include "stage/Game_Menu.h"

namespace tl {

void UI_Control::Start() {
  if (gameMenu) gameMenu->FirstSetting();
}

void UI_Control::Register(Registry&) {}

}  // namespace tl
