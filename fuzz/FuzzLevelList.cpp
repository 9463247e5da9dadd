// Stored level lists are text that a damaged or edited settings file can hold.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "state/FishLevelTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<int> list(79, 0);
  try {
    tl::ParseLevelList(text, list);
    // What parses must survive the stored form unchanged.
    std::vector<int> again(79, 0);
    tl::ParseLevelList(tl::JoinLevelList(list), again);
    if (again != list) __builtin_trap();
  } catch (const tl::StoredValueError&) {
  }
  if (list.size() != 79) __builtin_trap();
  return 0;
}
