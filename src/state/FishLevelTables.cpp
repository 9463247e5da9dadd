/*
 * Converts level lists and integers to and from their stored text, and computes the per-level
 * unlock and price tables. Parsing is strict: ParseLevelList passes each entry through
 * ParseStoredInt to ParseStoredInt64, and malformed text throws StoredValueError.
 */
#include "state/FishLevelTables.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "state/DataRecord.h"
#include "state/StoredFields.h"

namespace tl {

// A short list is padded with zeros, so [3,2] becomes "3,2,0,...,0" with 79 entries.
std::string JoinLevelList(const std::vector<int>& list) {
  std::string out;
  out.reserve(kFishLevelCount * 4);
  for (int i = 0; i < kFishLevelCount; ++i) {
    out += std::to_string(i < static_cast<int>(list.size()) ? list[i] : 0);
    if (i != kFishLevelCount - 1) out += ',';
  }
  return out;
}

int64_t ParseStoredInt64(const std::string& text) {
  size_t b = text.find_first_not_of(" \t\r\n");
  size_t e = text.find_last_not_of(" \t\r\n");
  if (b == std::string::npos) throw StoredValueError("an empty entry where a number belongs");
  std::string t = text.substr(b, e - b + 1);
  size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  if (i == t.size()) throw StoredValueError("not a number: " + QuoteForMessage(text));
  for (size_t k = i; k < t.size(); ++k)
    if (t[k] < '0' || t[k] > '9') throw StoredValueError("not a number: " + QuoteForMessage(text));
  // strtoll sets errno on overflow but does not clear it, so an old ERANGE would reject a good
  // number.
  errno = 0;
  long long v = std::strtoll(t.c_str(), nullptr, 10);
  if (errno == ERANGE) throw StoredValueError("number out of range: " + QuoteForMessage(text));
  return v;
}

int ParseStoredInt(const std::string& text) {
  int64_t v = ParseStoredInt64(text);
  if (v < INT32_MIN || v > INT32_MAX)
    throw StoredValueError("number out of range: " + QuoteForMessage(text));
  return static_cast<int>(v);
}

void ParseLevelList(const std::string& text, std::vector<int>& list) {
  // Filled completely before list is touched, so a bad later entry leaves list unchanged.
  std::vector<int> parsed;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    std::string part =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (static_cast<int>(parsed.size()) >= kFishLevelCount)
      throw StoredValueError("level list has more than 79 values");
    parsed.push_back(ParseStoredInt(part));
    // After a trailing comma the loop runs once more on an empty part, which ParseStoredInt
    // refuses.
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  for (size_t i = 0; i < parsed.size() && i < list.size(); ++i) list[i] = parsed[i];
}

int FishLevelBand(int level) {
  if (level <= 13) return 0;
  if (level >= 74) return 6;
  // Bands of 12 levels: 14 to 25 give 1, and 62 to 73 give 5.
  return (level - 14) / 12 + 1;
}

FishLevelTables ComputeFishLevelTables() {
  struct Fixed {
    int count, price;
  };
  static constexpr Fixed kGreat[5] = {
      {4500, 50000}, {4500, 50000}, {8100, 90000}, {10800, 120000}, {13500, 150000}};
  FishLevelTables t;
  t.unlockCount.resize(kFishLevelCount);
  t.unlockPrice.resize(kFishLevelCount);
  t.fishPrice.resize(kFishLevelCount);
  for (int i = 0; i < kFishLevelCount; ++i) {
    int b = FishLevelBand(i);
    int total = b == 0 ? 200 : 210 + 10 * b;
    int count, price;
    if (i <= 73) {
      // Level 0 gives d = 1.8, so count is 360 and price 900, kept as an unlock count of 180 and a
      // fish price of 300. The casts truncate, so reordering the float arithmetic can shift a
      // result by one.
      float fi = static_cast<float>(i);
      float d = fi / 73.0f * 5.2f + 1.8f;
      count = static_cast<int>(d * static_cast<float>(total));
      price =
          static_cast<int>(d * ((fi / 78.0f * 700.0f + 500.0f) + static_cast<float>(b) * 300.0f));
    } else {
      // Levels 74 to 78 use rows 0 to 4.
      count = kGreat[i - 74].count;
      price = kGreat[i - 74].price;
    }
    t.unlockCount[i] = count / 2;
    t.unlockPrice[i] = price;
    t.fishPrice[i] = static_cast<int>(static_cast<double>(price) / 3.0);
  }
  return t;
}

}  // namespace tl
