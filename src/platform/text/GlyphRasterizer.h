#pragma once
// What draws a font's glyphs for the glyph atlas. The atlas packs and caches;
// a rasteriser (SDL_ttf on the desktop) only answers for one glyph or size.
#include <cstdint>
#include <vector>

namespace tl {

struct FontMetrics {
  int ascent = 0;    // baseline to the top of the tallest glyphs, pixels
  int descent = 0;   // baseline to the bottom, pixels (positive)
  int lineSkip = 0;  // baseline to baseline
};

// One glyph, cropped to its ink.
struct RasterGlyph {
  // The font draws this character, or a look-alike of it, rather than a
  // substitute box.
  bool provided = false;
  int advance = 0;                // pen advance, pixels
  int w = 0, h = 0;               // ink size in pixels; 0 for blanks such as spaces
  int left = 0;                   // pen position to the ink's left edge, pixels
  int top = 0;                    // baseline to the ink's top edge, pixels (down positive)
  std::vector<uint8_t> coverage;  // w * h bytes, rows top to bottom
};

class GlyphRasterizer {
 public:
  virtual ~GlyphRasterizer() = default;
  // Every size is already clamped by the atlas to 4..256 pixels.
  virtual RasterGlyph Rasterize(char32_t cp, int pixelSize) = 0;
  virtual FontMetrics Metrics(int pixelSize) = 0;
  virtual int Kerning(char32_t a, char32_t b, int pixelSize) = 0;
  // Whether `cp` draws as a real glyph (itself or a look-alike).
  virtual bool Provides(char32_t cp) = 0;
};

}  // namespace tl
