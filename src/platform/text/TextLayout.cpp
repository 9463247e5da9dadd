/*
 * Turns UTF-8 text into ink rectangles placed in a box. LayoutText decodes the text, fetches its
 * glyphs from the atlas, breaks the code points into lines and then walks each line with a pen.
 * FitText runs LayoutText at several sizes and keeps a result that passes Fits. The code points
 * and glyphs stay index for index, so a line is just an index range into both.
 */
#include "platform/text/TextLayout.h"

#include "platform/TextCut.h"

namespace tl {

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The high bits of the lead byte give the length; a stray continuation byte gives 0. For E3 80
    // 81 the length is 3 and cp goes 3, 0xC0, 0x3001.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      unsigned char n = static_cast<unsigned char>(s[i + k]);
      if ((n & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (n & 0x3F);
    }
    // Surrogates and values past U+10FFFF count as malformed too. Only one byte is skipped, so a
    // valid character right after a broken lead byte survives; a text cut off after E3 80 ends in
    // two U+FFFD.
    if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

namespace {

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Punctuation that must not begin a line.
bool IsClosing(char32_t c) {
  switch (c) {
    case U'.':
    case U',':
    case U'!':
    case U'?':
    case U')':
    case U']':
    case U':':
    case U';':
    case U'~':
    case U'\u3001':
    case U'\u3002':
    case U'\uff0c':
    case U'\uff01':
    case U'\uff1f':
    case U'\uff09':
    case U'\u301c':
    case U'\uff5e':
    case U'\u300d':
      return true;
    default:
      return false;
  }
}

struct Line {
  size_t begin, end;  // code point range, trailing spaces excluded
  float width;
};

}  // namespace

TextLayoutResult LayoutText(GlyphAtlas& atlas, std::string_view text, int pixelSize,
                            const UiRect& box, TextAnchor alignment, bool wrap) {
  // Enough bytes for one code point more than the bound, however wide each is.
  std::u32string cps = DecodeUtf8(text.substr(0, (kMaxLaidOutCodePoints + 1) * 4));
  if (cps.size() > kMaxLaidOutCodePoints) {
    // No text costs more than a screenful of glyphs, whatever it holds.
    cps.resize(kMaxLaidOutCodePoints - 1);
    // The ellipsis brings the length back to exactly the bound. A character split by the byte cut
    // above lies beyond it and is dropped.
    cps.push_back(U'\u2026');
  }
  // Read before the first fetch, so that a reset during the fetches shows as a changed number.
  uint64_t generation = atlas.generation();
  FontMetrics m = atlas.Metrics(pixelSize);
  std::vector<Glyph> glyphs;
  glyphs.reserve(cps.size());
  // A newline takes the space's glyph, which keeps glyphs and cps the same length.
  for (char32_t c : cps) glyphs.push_back(atlas.Get(c == U'\n' ? U' ' : c, pixelSize));
  if (atlas.generation() != generation) {
    // The atlas was emptied while fetching: fetch everything again into the
    // fresh atlas.
    for (size_t i = 0; i < cps.size(); ++i)
      glyphs[i] = atlas.Get(cps[i] == U'\n' ? U' ' : cps[i], pixelSize);
  }
  // The kerning with the following character is part of the advance. Measuring, trimming and
  // placing all use this one function, so their widths agree.
  auto advance = [&](size_t i) {
    float a = static_cast<float>(glyphs[i].advance);
    if (i + 1 < cps.size() && cps[i + 1] != U'\n')
      a += static_cast<float>(atlas.Kerning(cps[i], cps[i + 1], pixelSize));
    return a;
  };

  // Break into lines.
  std::vector<Line> lines;
  bool splitWord = false;
  size_t start = 0;
  // The <= gives an empty text one empty line, and a text ending in a newline an empty last line.
  while (start <= cps.size()) {
    float width = 0;
    size_t i = start, lastBreak = std::string::npos;
    float widthAtBreak = 0;
    bool hardBreak = false;
    for (; i < cps.size(); ++i) {
      if (cps[i] == U'\n') {
        hardBreak = true;
        break;
      }
      float a = advance(i);
      // A space may hang over the edge, as it is trimmed later. i > start puts at least one
      // character on every line, without which a box narrower than a glyph would loop forever.
      // With a box of 50 and advances of 10, "abc defg" overflows at 'e' and goes back to
      // lastBreak 4, giving "abc" and "defg".
      if (wrap && box.w > 0 && width + a > box.w && i > start && cps[i] != U' ') {
        if (lastBreak != std::string::npos) {
          i = lastBreak;
          width = widthAtBreak;
        } else {
          // No break was seen on this line, so the word is cut before i. Fits rejects such a
          // layout.
          splitWord = true;
        }
        break;
      }
      width += a;
      // A break may follow a space, or sit between two CJK characters.
      bool breakAfter =
          cps[i] == U' ' || (i + 1 < cps.size() && (IsCjk(cps[i]) || IsCjk(cps[i + 1])) &&
                             !IsClosing(cps[i + 1]) && cps[i + 1] != U' ');
      // Closing punctuation stays with the character before it, and ahead of a space the break
      // waits until after the space.
      if (breakAfter) {
        lastBreak = i + 1;
        widthAtBreak = width;
      }
    }
    size_t end = i;
    // Trailing spaces leave the width too, or centred and right-aligned lines would sit too far
    // left.
    size_t trimmed = end;
    float w = width;
    while (trimmed > start && cps[trimmed - 1] == U' ') w -= advance(--trimmed);
    lines.push_back({start, trimmed, w});
    if (i >= cps.size()) break;
    // The newline itself belongs to no line. Spaces after it are kept as indentation.
    start = hardBreak ? i + 1 : i;
    if (!hardBreak)
      while (start < cps.size() && cps[start] == U' ') ++start;
    if (start >= cps.size() && !hardBreak) break;
  }

  TextLayoutResult r;
  r.lines = static_cast<int>(lines.size());
  r.pixelSize = pixelSize;
  r.splitWord = splitWord;
  float lineH = static_cast<float>(m.lineSkip > 0 ? m.lineSkip : pixelSize);
  // The last line counts only ascent and descent: three lines with skip 30, ascent 20 and descent
  // 5 are 85 high. There is at least one line here, so the subtraction cannot wrap.
  float blockH =
      lineH * static_cast<float>(lines.size() - 1) + static_cast<float>(m.ascent + m.descent);
  r.height = blockH;
  // The anchors run row by row from the top left: 5 is row 1, column 2, the middle right.
  int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  // Top of the block in layout pixels (y up).
  float top = row == 0   ? box.y + box.h
              : row == 1 ? box.y + (box.h + blockH) * 0.5f
                         : box.y + blockH;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& ln = lines[li];
    r.width = std::max(r.width, ln.width);
    float pen = col == 0   ? box.x
                : col == 1 ? box.x + (box.w - ln.width) * 0.5f
                           : box.x + box.w - ln.width;
    pen = static_cast<float>(static_cast<int>(pen + 0.5f));  // whole pixels keep glyphs sharp
    float baseline = static_cast<float>(static_cast<int>(top - static_cast<float>(m.ascent) -
                                                         lineH * static_cast<float>(li) + 0.5f));
    for (size_t i = ln.begin; i < ln.end; ++i) {
      const Glyph& g = glyphs[i];
      // A glyph without ink places nothing but still moves the pen.
      if (g.w > 0) {
        PlacedGlyph p;
        p.cp = cps[i];
        p.x0 = pen + static_cast<float>(g.left);
        // g.top counts downwards from the baseline: -12 puts the upper edge 12 pixels above it.
        p.y1 = baseline - static_cast<float>(g.top);
        p.x1 = p.x0 + static_cast<float>(g.w);
        p.y0 = p.y1 - static_cast<float>(g.h);
        p.ax = g.x, p.ay = g.y, p.aw = g.w, p.ah = g.h;
        r.glyphs.push_back(p);
      }
      pen += advance(i);
    }
  }
  return r;
}

namespace {

bool Fits(const TextLayoutResult& r, const UiRect& box) {
  // Half a pixel of slack for the rounding of pen positions.
  return r.width <= box.w + 0.5f && r.height <= box.h + 0.5f && !r.splitWord;
}

}  // namespace

// Tries the wrapped text at full size, then unwrapped and slightly smaller, then wrapped at ever
// closer sizes. If nothing fits, the result overflows and `fitted` is set to false.
TextLayoutResult FitText(GlyphAtlas& atlas, std::string_view text, int pixelSize, const UiRect& box,
                         TextAnchor alignment, int minPixelSize, bool* fitted) {
  TextLayoutResult best = LayoutText(atlas, text, pixelSize, box, alignment, true);
  bool ok = Fits(best, box);
  if (!ok || best.lines > 1) {
    // A caption a little too wide reads better a little smaller on its own
    // lines than broken inside a word ("ランキン|グ").
    TextLayoutResult one = LayoutText(atlas, text, pixelSize, box, alignment, false);
    // When the unwrapped lines are already narrow enough, scaling by width would gain nothing.
    if (one.width > box.w && one.width > 0) {
      // Size 20 and width 100 in a box of 90 give 18, above the floor of 14; width 150 gives 12
      // and is refused.
      int px = static_cast<int>(static_cast<float>(pixelSize) * box.w / one.width);
      if (px >= std::max(minPixelSize, pixelSize * 7 / 10)) {
        // Glyph widths need not scale exactly with the size, so the estimate is laid out and
        // checked.
        one = LayoutText(atlas, text, px, box, alignment, false);
        if (Fits(one, box)) {
          if (fitted) *fitted = true;
          return one;
        }
      }
    }
  }
  if (!ok && pixelSize > minPixelSize) {
    // Binary search for the largest size that fits; the smallest is kept when
    // none does.
    int lo = minPixelSize, hi = pixelSize - 1;
    TextLayoutResult smallest = LayoutText(atlas, text, lo, box, alignment, true);
    best = smallest;
    ok = Fits(smallest, box);
    if (ok) {
      while (lo < hi) {
        // Rounding up is needed for lo = mid to make progress: with lo 10 and hi 11, rounding down
        // would try 10 forever. Throughout, lo is a size that fits and best is its layout.
        int mid = (lo + hi + 1) / 2;
        TextLayoutResult r = LayoutText(atlas, text, mid, box, alignment, true);
        if (Fits(r, box)) {
          lo = mid;
          best = std::move(r);
        } else {
          hi = mid - 1;
        }
      }
    }
  }
  if (fitted) *fitted = ok;
  return best;
}

}  // namespace tl
