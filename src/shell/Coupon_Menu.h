#pragma once
// The coupon menu: an eight-character coupon number is sent to the coupon
// host, whose one-integer answer pays coins (above 0) or opens the stages up
// to the fish level of its magnitude (0 or below).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/HttpClient.h"
#include "platform/Link.h"
#include "platform/Ui.h"
#include "shell/CouponTexts.h"
#include "state/Menu.h"

namespace tl {

class UI_Control;
class Localizing;

class Coupon_Menu : public Menu {
 public:
  using Menu::Menu;

  Link<UI_Control> uiControl{this, "Coupon_Menu.uiControl"};
  Link<Localizing> localizing{this, "Coupon_Menu.localizing"};
  Link<UiText> StatusText{this, "Coupon_Menu.StatusText"};
  Link<UiInputField> CouponInput{this, "Coupon_Menu.CouponInput"};  // its text is the typed coupon

  // Clears the status line and shows the menu.
  void Coupon_Menu_Open();
  // Redeems the typed coupon; does nothing while a redemption is under way.
  void InsertBtn_OnClick();
  void ColseBtn_OnClick() { Hide(); }
  std::string CouponText() const { return CouponInput->text; }
  CouponStatus status() const { return status_; }
  // A status line about a number is cleared once the player types another.
  void Update() override;

  // The typed text, trimmed of white space at both ends, as a coupon number:
  // exactly 8 characters that parse as a 32-bit integer (a leading sign
  // allowed); none otherwise.
  static std::optional<int32_t> ParseCouponText(std::string_view typed);
  // The host's answer: one decimal 32-bit integer, white space around it and
  // a leading sign allowed; none otherwise.
  static std::optional<int32_t> ParseAnswer(std::string_view body);

  void Register(Registry& r);

 private:
  void SetStatus(CouponStatus s);
  void ApplyAnswer(const HttpResult& result);
  void PayCoins(int32_t coins);

  CouponStatus status_ = CouponStatus::None;
  std::string statusFor_;  // the field's text when the status line was written
};

}  // namespace tl
