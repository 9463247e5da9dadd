// The cloud record comes from another device through the cloud slot.
#include <cstddef>
#include <cstdint>
#include <string>

#include "state/Data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  tl::JsonDataClass r;
  if (tl::ParseCloudRecord(text, r)) {
    // A record that parses writes back as one that parses to the same values.
    tl::JsonDataClass again;
    if (!tl::ParseCloudRecord(tl::Data::JsonDataToString(r), again)) __builtin_trap();
    if (again.fishCoin != r.fishCoin || again.FishLevelCount_List != r.FishLevelCount_List)
      __builtin_trap();
  }
  return 0;
}
