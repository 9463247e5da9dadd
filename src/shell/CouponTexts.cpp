/*
 * Turns a coupon status into the line the menu shows: the status picks an English key, and the
 * layout texts table gives its text in the chosen language.
 */
#include "shell/CouponTexts.h"

#include <array>

#include "shell/LanguageTexts.h"

namespace tl {

namespace {

// The English keys of the layout texts table's rows, by status.
constexpr std::array<const char*, 5> kKeys = {
    "Applying..",
    "Done",
    "The coupon number is wrong.",
    "This coupon number cannot be used.",
    "The coupon cannot be used\n or there is no internet connection.",
};

}  // namespace

std::string CouponStatusText(CouponStatus status, const std::string& language) {
  if (status == CouponStatus::None) return {};
  // kKeys keeps the enum's order without None: Done is 2 and reads kKeys[1].
  const char* key = kKeys[static_cast<size_t>(status) - 1];
  TextLanguage chosen = TextLanguage::English;
  for (int i = 0; i < kTextLanguageCount; ++i)
    if (language == LanguageName(static_cast<TextLanguage>(i)))
      chosen = static_cast<TextLanguage>(i);
  const char* text = LayoutTextFor(key, chosen);
  return text ? text : key;
}

}  // namespace tl
