#pragma once
// Look-alikes drawn for characters the UI font lacks, so that a text shows
// its meaning instead of a box. WenQuanYi Micro Hei has no U+301C WAVE DASH,
// which Chinese and Japanese texts use for a trailing tilde. Every glyph
// rasteriser asks this before giving up on a character.

namespace tl {

// The character to draw in place of `cp`, or 0 when there is none.
constexpr char32_t GlyphLookAlike(char32_t cp) {
  switch (cp) {
    case U'\u301c':
      return U'\uff5e';  // wave dash -> full-width tilde
    case U'\u2053':
      return U'\uff5e';  // swung dash
    case U'\u00a0':
      return U' ';  // no-break space
    case U'\u2011':
      return U'-';  // non-breaking hyphen
    case U'\u2212':
      return U'-';  // minus sign
    default:
      return 0;
  }
}

}  // namespace tl
