#pragma once
// Glyphs of one TrueType font drawn by stb_truetype: the web build's
// rasteriser, over the UI font subset at build time. Sizes are pixels per em,
// as SDL_ttf's point sizes at 72 dpi are on the desktop.
#include <memory>
#include <string>
#include <vector>

#include "platform/text/GlyphAtlas.h"
#include "platform/text/GlyphRasterizer.h"

namespace tl {

class StbGlyphRasterizer final : public GlyphRasterizer {
 public:
  // The font file's bytes, kept for the rasteriser's life; nullptr with the
  // reason in `error` when they are no TrueType font.
  static std::unique_ptr<StbGlyphRasterizer> Open(std::vector<unsigned char> font,
                                                  std::string* error);
  ~StbGlyphRasterizer() override;

  RasterGlyph Rasterize(char32_t cp, int pixelSize) override;
  FontMetrics Metrics(int pixelSize) override;
  int Kerning(char32_t a, char32_t b, int pixelSize) override;
  bool Provides(char32_t cp) override;

 private:
  struct Face;
  explicit StbGlyphRasterizer(std::unique_ptr<Face> face);
  // The glyph index drawn for `cp`: its own, or a look-alike's; 0 for none.
  int GlyphFor(char32_t cp) const;
  float Scale(int pixelSize) const;

  std::unique_ptr<Face> face_;
};

// A glyph atlas over the font file at `path` that starts at 1024 pixels
// square (or `atlasSize`, if smaller) and grows up to `atlasSize`; nullptr
// with the reason in `error`.
std::unique_ptr<GlyphAtlas> OpenStbAtlas(const std::string& path, int atlasSize,
                                         std::string* error);

}  // namespace tl
