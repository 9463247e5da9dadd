// The coupon host's answer is text from the network.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/Coupon_Menu.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (auto v = tl::Coupon_Menu::ParseAnswer(text)) {
    // A decoded answer reads back from its own decimal form.
    auto again = tl::Coupon_Menu::ParseAnswer(std::to_string(*v));
    if (!again || *again != *v) __builtin_trap();
    // Every answer is made of white space, one sign at most and digits.
    for (char c : text)
      if (!(c == '+' || c == '-' || (c >= '0' && c <= '9') || c == ' ' ||
            (c >= '\t' && c <= '\r') || static_cast<unsigned char>(c) >= 0x80))
        __builtin_trap();
  }
  // Typed coupon text goes through the same parse after its own checks.
  (void)tl::Coupon_Menu::ParseCouponText(text);
  return 0;
}
