#pragma once
// The coupon menu's status line in the game's languages. Korean is the
// line's own language; the others are its translations.
#include <string>

namespace tl {

enum class CouponStatus { None, Applying, Done, WrongNumber, Unusable, NoConnection };

// The status text for `language` (a Localizing.GameLanguage name such as
// "Korean"), from the layout texts table; unknown languages read English.
// None is the empty text.
std::string CouponStatusText(CouponStatus status, const std::string& language);

}  // namespace tl
