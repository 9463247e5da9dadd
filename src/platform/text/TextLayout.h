#pragma once
// Placing UTF-8 text in a box: line breaks, word wrap (between words, and
// between any two CJK characters), the nine alignments and kerning.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Ui.h"
#include "platform/text/GlyphAtlas.h"

namespace tl {

// One glyph's ink rectangle in layout pixels (y up) and its atlas rectangle
// in pixels (y down, as the atlas is stored).
struct PlacedGlyph {
  char32_t cp = 0;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int ax = 0, ay = 0, aw = 0, ah = 0;
};

struct TextLayoutResult {
  std::vector<PlacedGlyph> glyphs;
  int lines = 0;
  float width = 0;  // widest line, pixels
};

// Decodes UTF-8; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view s);

// Lays out `text` at `pixelSize` inside `box` (pixels, origin bottom-left).
// With `wrap`, lines longer than the box width break; text taller than the box
// overflows it evenly as the alignment says, and is not cut.
TextLayoutResult LayoutText(GlyphAtlas& atlas, std::string_view text, int pixelSize,
                            const UiRect& box, TextAnchor alignment, bool wrap);

}  // namespace tl
