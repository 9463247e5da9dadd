#include "platform/TextCut.h"

namespace tl {

namespace {

// Bytes of the UTF-8 sequence starting at `s[i]`; 1 for a malformed byte.
size_t SequenceLength(std::string_view s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  if (i + len > s.size()) return 1;
  for (size_t k = 1; k < len; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return len;
}

}  // namespace

std::string CutText(std::string_view text, size_t maxCodePoints) {
  // No more code points than bytes: a short text is within the bound.
  if (text.size() <= maxCodePoints) return std::string(text);
  size_t at = 0, count = 0;
  size_t keep = 0;  // bytes of the first min(count, maxCodePoints - 1) code points
  while (at < text.size()) {
    if (count == maxCodePoints) return std::string(text.substr(0, keep)) + "\u2026";
    at += SequenceLength(text, at);
    ++count;
    if (count < maxCodePoints) keep = at;
  }
  return std::string(text);
}

}  // namespace tl
