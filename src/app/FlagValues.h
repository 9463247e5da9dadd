#pragma once
// Strict readers of command-line values: the whole text must be the value,
// written plainly (no sign where none is allowed, no spaces, no suffix), and
// within the range. nullopt otherwise.
#include <cstdint>
#include <optional>
#include <string_view>

namespace tl {

std::optional<long long> ParseWholeNumber(std::string_view text, long long min, long long max);
// Decimal digits 0 .. 2^64-1.
std::optional<uint64_t> ParseUnsigned64(std::string_view text);
// A finite decimal number within [min, max].
std::optional<float> ParseDecimal(std::string_view text, float min, float max);

struct ScreenSize {
  int width = 0, height = 0;
};
// "WIDTHxHEIGHT", each 1 .. maxSide pixels.
std::optional<ScreenSize> ParseScreenSize(std::string_view text, int maxSide);

}  // namespace tl
