// The server reads coupon forms from anyone on the network.
#include <cstddef>
#include <cstdint>
#include <string>

#include "server/ServicesHttp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string body(reinterpret_cast<const char*>(data), size);
  if (auto n = tl::server::ParseCouponForm(body)) {
    // What parses is read back the same from the form the game sends.
    auto again = tl::server::ParseCouponForm("num=" + std::to_string(*n));
    if (!again || *again != *n) __builtin_trap();
  }
  return 0;
}
