/*
 * Parses through std::from_chars, which ignores the locale, and turns each failure into nullopt.
 * The integer readers share Whole and differ in type and range; ParseScreenSize builds on
 * ParseWholeNumber.
 */
#include "app/FlagValues.h"

#include <charconv>
#include <cmath>

namespace tl {

namespace {
template <class T>
std::optional<T> Whole(std::string_view text) {
  T v{};
  const char* end = text.data() + text.size();
  // from_chars takes no leading spaces or '+'; a leading '-' only for signed T.
  auto [p, ec] = std::from_chars(text.data(), end, v);
  // For "12px" p stops at the 'p', so p != end rejects it; a number too large for T sets ec.
  if (text.empty() || ec != std::errc() || p != end) return std::nullopt;
  return v;
}
}  // namespace

std::optional<long long> ParseWholeNumber(std::string_view text, long long min, long long max) {
  auto v = Whole<long long>(text);
  if (!v || *v < min || *v > max) return std::nullopt;
  return v;
}

std::optional<uint64_t> ParseUnsigned64(std::string_view text) { return Whole<uint64_t>(text); }

std::optional<float> ParseDecimal(std::string_view text, float min, float max) {
  float v = 0;
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, v, std::chars_format::general);
  // from_chars accepts "nan", and both range comparisons are false for it, so isfinite has to
  // reject it.
  if (text.empty() || ec != std::errc() || p != end || !std::isfinite(v) || v < min || v > max)
    return std::nullopt;
  return v;
}

std::optional<ScreenSize> ParseScreenSize(std::string_view text, int maxSide) {
  size_t x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  // The split is at the first 'x': "1280x720x2" leaves "720x2", which fails as a whole number.
  auto w = ParseWholeNumber(text.substr(0, x), 1, maxSide);
  auto h = ParseWholeNumber(text.substr(x + 1), 1, maxSide);
  if (!w || !h) return std::nullopt;
  return ScreenSize{static_cast<int>(*w), static_cast<int>(*h)};
}

}  // namespace tl
