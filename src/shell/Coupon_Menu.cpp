#include "shell/Coupon_Menu.h"

namespace tl {

void Coupon_Menu::Register(Registry& r) {
  RegisterMenu(r, "Coupon_Menu", this);
  r.AddAction("Coupon_Menu.Coupon_Menu_Open", [this] { Coupon_Menu_Open(); });
  r.AddAction("Coupon_Menu.ColseBtn_OnClick", [this] { ColseBtn_OnClick(); });
}

}  // namespace tl
