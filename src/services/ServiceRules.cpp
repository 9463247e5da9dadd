/*
 * Validates and cleans the text clients send (player names, slot names, coupon numbers) and reads
 * the wall clock. The functions share no state, so they can be called in any order. UTF-8 is
 * handled in two steps: IsValidUtf8 makes the full check, while CodePointAt decodes without bounds
 * checks and relies on it. CleanPlayerName therefore validates first, filters by code point,
 * trims, and lets IsValidPlayerName decide on the result.
 */
#include "services/ServiceRules.h"

#include <chrono>
#include <limits>

namespace tl::services {

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

bool IsValidUtf8(std::string_view s, size_t* codePoints) {
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp;
    size_t len;
    if (c < 0x80) {
      cp = c;
      len = 1;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      len = 2;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      len = 3;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      len = 4;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text fails here, which also keeps the reads of s[i + k]
    // in bounds.
    if (i + len > s.size()) return false;
    for (size_t k = 1; k < len; ++k) {
      unsigned char b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    // Indexed by sequence length: the smallest code point that needs that many bytes. C0 80
    // decodes to 0, below 0x80, so it is refused as overlong.
    static constexpr uint32_t kMinOf[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinOf[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
    ++n;
  }
  // Written only on success; after a false return the caller's count is unchanged.
  if (codePoints) *codePoints = n;
  return true;
}

bool IsValidPlayerName(std::string_view s) {
  size_t n = 0;
  if (s.empty() || !IsValidUtf8(s, &n) || n > kMaxNameCodePoints) return false;
  if (s.front() == ' ' || s.back() == ' ') return false;
  // Unsigned matters: as signed chars, bytes from 0x80 up would be negative and fail as controls.
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7F) return false;
  // C1 controls are U+0080..U+009F, encoded as C2 80..C2 9F.
  for (size_t i = 0; i + 1 < s.size(); ++i)
    if (static_cast<unsigned char>(s[i]) == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0)
      return false;
  return true;
}

namespace {

// The code point at `i` (valid UTF-8) and its length.
uint32_t CodePointAt(std::string_view s, size_t i, size_t& len) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
  uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  return cp;
}

bool ShowsNothing(uint32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0xAD || cp == 0x34F || cp == 0x61C ||
         cp == 0x115F || cp == 0x1160 || cp == 0x17B4 || cp == 0x17B5 || cp == 0x180E ||
         (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x2028 && cp <= 0x202E) ||
         (cp >= 0x2060 && cp <= 0x206F) || cp == 0x3164 || cp == 0xFEFF || cp == 0xFFA0 ||
         (cp >= 0xFFF9 && cp <= 0xFFFB) || (cp >= 0x1D173 && cp <= 0x1D17A) ||
         (cp >= 0xE0000 && cp <= 0xE007F);
}

// Blanks stay in the name but don't make it visible, so a name of only U+3000 is refused.
bool IsBlank(uint32_t cp) {
  return cp == ' ' || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) ||
         cp == 0x202F || cp == 0x205F || cp == 0x3000 || (cp >= 0xFE00 && cp <= 0xFE0F) ||
         (cp >= 0xE0100 && cp <= 0xE01EF);
}

}  // namespace

std::optional<std::string> CleanPlayerName(std::string_view s) {
  if (!IsValidUtf8(s)) return std::nullopt;
  std::string out;
  bool visible = false;
  // CodePointAt sets `len` before the skip below, so dropped characters advance `i` too.
  for (size_t i = 0, len = 0; i < s.size(); i += len) {
    const uint32_t cp = CodePointAt(s, i, len);
    if (ShowsNothing(cp)) continue;
    visible = visible || !IsBlank(cp);
    out.append(s.substr(i, len));
  }
  // Trimming follows the filter because dropping a leading U+200B can expose a space behind it.
  size_t b = out.find_first_not_of(' '), e = out.find_last_not_of(' ');
  if (!visible || b == std::string::npos) return std::nullopt;
  out = out.substr(b, e - b + 1);
  if (!IsValidPlayerName(out)) return std::nullopt;
  return out;
}

std::optional<int32_t> ParseCouponNumber(std::string_view s) {
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  size_t digits = s.size() - i;
  // Ten digits keep `v` far from int64_t overflow. Leading zeros count towards the ten.
  if (digits == 0 || digits > 10) return std::nullopt;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
  }
  // Negated before the range check, so -2147483648 passes while 2147483648 does not.
  if (negative) v = -v;
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(v);
}

bool IsValidSlotName(std::string_view s) {
  if (s.empty() || s.size() > 100) return false;
  for (char c : s)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
          c == '.' || c == '_' || c == '~'))
      return false;
  return true;
}

}  // namespace tl::services
