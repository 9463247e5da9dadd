#pragma once
// The game state record: progress and settings shared by every component.
// One per game; components reach it through their GameContext.
#include <cstdint>
#include <string>
#include <vector>

namespace tl {

constexpr int kFishLevelCount = 79;  // aquarium fish levels 0..78

using LevelList = std::vector<int>;  // one entry per fish level 0..78

struct DataRecord {
#define DATA_FIELD(type, name, initial, store, def, help) type name = initial;
#include "state/DataRecordFields.h"
#undef DATA_FIELD
};

// How a field is kept in the settings store (see state/DataRecordFields.h).
enum class FieldStore { NotStored, Int, Float, Int64Text, LevelList, ChoiceText };

// One stored or unstored field of the record, for generic listings (`dump`,
// the console's help) and for tests that cover every stored field.
struct DataFieldInfo {
  const char* name;
  const char* help;
  bool stored;  // store != FieldStore::NotStored
  FieldStore store;
};
// Every field in table order.
const std::vector<DataFieldInfo>& DataFieldInfos();

// Coin arithmetic on the 64-bit purse wraps like two's complement instead of
// overflowing (which C++ leaves undefined); the coin display then turns a
// wrapped negative total into the largest value.
inline int64_t WrapAdd(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
inline int64_t WrapSub(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
inline int64_t WrapMul(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

}  // namespace tl
