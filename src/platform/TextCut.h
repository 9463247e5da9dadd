#pragma once
// Bounds on the length of texts that come from outside (names, descriptions,
// award names): a text of any size costs at most a screenful of glyphs.
#include <cstddef>
#include <string>
#include <string_view>

namespace tl {

// The most code points one text is laid out with; past it, the text ends in
// an ellipsis. Far more than any of the game's own texts, which a screen of
// the smallest type still holds.
inline constexpr size_t kMaxLaidOutCodePoints = 1024;

// `text` when it has at most `maxCodePoints` code points; otherwise its
// first maxCodePoints - 1 and "…". Cuts between UTF-8 sequences, never
// inside one (a malformed byte counts as one code point).
std::string CutText(std::string_view text, size_t maxCodePoints);

}  // namespace tl
