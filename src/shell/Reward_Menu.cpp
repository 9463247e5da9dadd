#include "shell/Reward_Menu.h"

namespace tl {

void Reward_Menu::Register(Registry& r) {
  RegisterMenu(r, "Reward_Menu", this);
  r.AddAction("Reward_Menu.ColseBtn_OnClick", [this] { ColseBtn_OnClick(); });
}

}  // namespace tl
