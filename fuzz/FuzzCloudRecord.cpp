// The cloud record comes from another device through the cloud slot.
#include <cstddef>
#include <cstdint>
#include <string>

#include "state/Data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  tl::JsonDataClass r;
  if (tl::ParseCloudRecord(text, r)) {
    // What is accepted is a view size the camera can take and no more levels
    // than there are.
    if (!(r.orthographicSize >= 2.3f && r.orthographicSize <= 5.0f)) __builtin_trap();
    if (r.FishLevelCount_List.size() > static_cast<size_t>(tl::kFishLevelCount)) __builtin_trap();
    // A record that parses writes back as one that parses to the same values.
    tl::JsonDataClass again;
    if (!tl::ParseCloudRecord(tl::Data::JsonDataToString(r), again)) __builtin_trap();
    if (again.fishCoin != r.fishCoin || again.FishLevelCount_List != r.FishLevelCount_List)
      __builtin_trap();
  }
  return 0;
}
