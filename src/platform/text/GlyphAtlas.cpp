/*
 * Caches glyphs by character and size, and packs their ink into a square atlas in shelves filled
 * left to right. Get returns a cached glyph, or rasterizes one, places it, copies its pixels and
 * marks those rows for upload. When there is no room it grows the atlas, and failing that empties
 * it.
 */
#include "platform/text/GlyphAtlas.h"

#include <algorithm>

namespace tl {

namespace {
constexpr int kPad = 1;  // empty pixels around each glyph so filtering does not bleed
int ClampSize(int px) { return std::clamp(px, 4, 256); }
}  // namespace

GlyphAtlas::GlyphAtlas(std::unique_ptr<GlyphRasterizer> rasterizer, int atlasSize, int maxSize)
    : rasterizer_(std::move(rasterizer)),
      pixels_(static_cast<size_t>(atlasSize) * atlasSize, 0),
      size_(atlasSize),
      maxSize_(std::max(atlasSize, maxSize)) {}

bool GlyphAtlas::Grow() {
  // Only whole doublings count: 1024 with a limit of 3000 stops at 2048.
  if (size_ * 2 > maxSize_) return false;
  const int old = size_;
  size_ *= 2;
  std::vector<uint8_t> grown(static_cast<size_t>(size_) * size_, 0);
  // Copied row by row because the row length changes; positions and the shelf cursor stay valid.
  for (int y = 0; y < old; ++y)
    std::copy_n(pixels_.begin() + static_cast<size_t>(y) * old, old,
                grown.begin() + static_cast<size_t>(y) * size_);
  pixels_ = std::move(grown);
  // Glyphs keep their pixels but not their share of the atlas.
  ++generation_;
  MarkDirty(0, size_);
  return true;
}

FontMetrics GlyphAtlas::Metrics(int pixelSize) {
  return rasterizer_->Metrics(ClampSize(pixelSize));
}

int GlyphAtlas::Kerning(char32_t a, char32_t b, int pixelSize) {
  return rasterizer_->Kerning(a, b, ClampSize(pixelSize));
}

void GlyphAtlas::Reset() {
  glyphs_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  shelfX_ = shelfY_ = shelfH_ = 0;
  ++generation_;
  MarkDirty(0, size_);
}

void GlyphAtlas::MarkDirty(int y0, int y1) {
  // A clean range is 0..0, so merging with it would wrongly stretch the top to row 0.
  if (!dirty()) {
    dirtyTop_ = y0;
    dirtyBottom_ = y1;
  } else {
    dirtyTop_ = std::min(dirtyTop_, y0);
    dirtyBottom_ = std::max(dirtyBottom_, y1);
  }
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
  if (w + kPad > size_ || h + kPad > size_) return false;
  // In a 64-pixel atlas a glyph 10 wide fits at shelfX_ 50 (61) but not at 54 (65), and opens a
  // new shelf below the tallest glyph of this one.
  if (shelfX_ + w + kPad > size_) {
    shelfY_ += shelfH_;
    shelfX_ = 0;
    shelfH_ = 0;
  }
  if (shelfY_ + h + kPad > size_) return false;
  x = shelfX_ + kPad;
  y = shelfY_ + kPad;
  shelfX_ += w + kPad;
  shelfH_ = std::max(shelfH_, h + kPad);
  return true;
}

Glyph GlyphAtlas::Get(char32_t cp, int pixelSize) {
  int px = ClampSize(pixelSize);
  // The size sits above the 32 bits of cp, so pairs cannot collide; it is the clamped size, so 300
  // and 256 share an entry.
  uint64_t key = (static_cast<uint64_t>(px) << 32) | cp;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;

  RasterGlyph r = rasterizer_->Rasterize(cp, px);
  Glyph g;
  g.provided = r.provided;
  g.advance = r.advance;
  int ax = 0, ay = 0;
  bool ink = r.w > 0 && r.h > 0 && r.coverage.size() >= static_cast<size_t>(r.w) * r.h;
  // A full atlas grows, or at its largest starts again empty; a glyph larger
  // than the whole atlas keeps its advance and shows no ink.
  bool placed = ink && Place(r.w, r.h, ax, ay);
  while (ink && !placed && Grow()) placed = Place(r.w, r.h, ax, ay);
  if (ink && !placed) {
    Reset();
    placed = Place(r.w, r.h, ax, ay);
  }
  ink = placed;
  if (ink) {
    for (int y = 0; y < r.h; ++y)
      std::copy_n(r.coverage.begin() + static_cast<size_t>(y) * r.w, r.w,
                  pixels_.begin() + static_cast<size_t>(ay + y) * size_ + ax);
    MarkDirty(ay, ay + r.h);
    g.x = ax, g.y = ay, g.w = r.w, g.h = r.h;
    g.left = r.left;
    g.top = r.top;
  }
  // Inserted last, because Reset may have emptied the map; blanks are cached as well.
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace tl
