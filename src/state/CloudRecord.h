#pragma once
// The cloud record: the aquarium and the purse, as kept in a saved-game slot.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "state/DataRecord.h"

namespace tl {

struct JsonDataClass {
  float orthographicSize = 5;
  int fishcountLimit = 100;
  int64_t fishCoin = 999999;
  std::vector<int> FishLevelCount_List = std::vector<int>(kFishLevelCount, 0);
};

// The most fish a record may hold of one level, and its largest fish limit:
// far above what the game reaches (buying stops at the limit, which the
// game never raises past the record's 100), and small enough that no count
// or limit wraps when the game adds to it.
inline constexpr int kMaxCloudFish = 1000;

// Reads a cloud record's text into `out`: absent keys keep the new-record
// values, unknown keys are ignored. False when the text is empty, is not a
// JSON object, or holds a value of the wrong type or out of range (negative
// coins; a fish limit or a fish count outside 0..kMaxCloudFish); `out` is
// then unspecified.
bool ParseCloudRecord(const std::string& text, JsonDataClass& out);

// The record as compact JSON text, keys in the order above.
std::string CloudRecordToString(const JsonDataClass& r);

}  // namespace tl
