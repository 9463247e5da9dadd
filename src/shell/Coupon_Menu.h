#pragma once
// The coupon menu.
#include "platform/Ui.h"
#include "shell/Menu.h"

namespace tl {

class Data;
class Sound_Control;
class UI_Control;
class FishObject;
class Whale_Game;

class Coupon_Menu : public Menu {
 public:
  using Menu::Menu;

  void Coupon_Menu_Open() { Show(); }
  void ColseBtn_OnClick() { Hide(); }

  void Register(Registry& r);
};

}  // namespace tl
