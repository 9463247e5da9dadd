#pragma once
// Glyphs rasterised on first use and packed into one coverage atlas (one byte
// per pixel), which the renderer uploads as a texture. The atlas lives on the
// CPU, so text can be laid out and checked without a GL context.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/text/GlyphRasterizer.h"

namespace tl {

struct Glyph {
  // The font draws this character, or a look-alike of it, rather than a
  // substitute box.
  bool provided = false;
  int x = 0, y = 0;  // top-left corner in the atlas, pixels
  int w = 0, h = 0;  // ink size in pixels; 0 for blanks such as spaces
  int left = 0;      // pen position to the ink's left edge, pixels
  int top = 0;       // baseline to the ink's top edge, pixels (down positive)
  int advance = 0;   // pen advance, pixels
};

class GlyphAtlas {
 public:
  // `atlasSize` is the width and height of the coverage atlas in pixels. A
  // full atlas doubles its size, up to `maxSize` (0: no growth), before it
  // starts again empty, so common texts cost a small atlas and many texts in
  // many sizes still fit.
  GlyphAtlas(std::unique_ptr<GlyphRasterizer> rasterizer, int atlasSize, int maxSize = 0);
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // The glyph of `cp` at `pixelSize` (clamped to 4..256), rasterised now if
  // it is new. When the atlas grows or, full at its largest, is emptied,
  // `generation()` rises: glyphs fetched before then must be fetched again.
  Glyph Get(char32_t cp, int pixelSize);
  FontMetrics Metrics(int pixelSize);
  int Kerning(char32_t a, char32_t b, int pixelSize);
  // Whether `cp` draws as a real glyph (itself or a look-alike).
  bool Provides(char32_t cp) { return rasterizer_->Provides(cp); }

  int size() const { return size_; }
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  uint64_t generation() const { return generation_; }
  // Rows [dirtyTop, dirtyBottom) changed since the last MarkClean.
  bool dirty() const { return dirtyBottom_ > dirtyTop_; }
  int dirtyTop() const { return dirtyTop_; }
  int dirtyBottom() const { return dirtyBottom_; }
  void MarkClean() { dirtyTop_ = dirtyBottom_ = 0; }

 private:
  void Reset();
  // Doubles the atlas, keeping every glyph where it is; false at `maxSize_`.
  bool Grow();
  bool Place(int w, int h, int& x, int& y);
  void MarkDirty(int y0, int y1);

  std::unique_ptr<GlyphRasterizer> rasterizer_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  std::vector<uint8_t> pixels_;
  int size_ = 0, maxSize_ = 0;
  int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
  uint64_t generation_ = 0;
  int dirtyTop_ = 0, dirtyBottom_ = 0;
};

}  // namespace tl
