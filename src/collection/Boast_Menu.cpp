#include "collection/Boast_Menu.h"

#include "shell/Sound_Control.h"

namespace tl {

void Boast_Menu::FishSetAndActive(int level) {
  shownLevel = level;
  Show();
}

void Boast_Menu::ColseBtn_OnClick() {
  if (sound) sound->ButtonPushSound_Play();
  Hide();
}

void Boast_Menu::Register(Registry& r) {
  RegisterMenu(r, "Boast_Menu", this);
  r.AddProc("Boast_Menu.FishSetAndActive",
            [this](const Args& a) { FishSetAndActive(ArgInt(a, 0)); });
  r.AddAction("Boast_Menu.ColseBtn_OnClick", [this] { ColseBtn_OnClick(); });
  r.Bind("Boast_Menu.shownLevel", shownLevel);
}

}  // namespace tl
