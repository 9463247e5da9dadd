#include "shell/Picture_Menu.h"

namespace tl {

void Picture_Menu::Register(Registry& r) {
  RegisterMenu(r, "Picture_Menu", this);
  r.AddAction("Picture_Menu.Picture_Menu_Close", [this] { Picture_Menu_Close(); });
}

}  // namespace tl
