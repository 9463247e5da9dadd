#pragma once
// Glyphs of one font face drawn by SDL_ttf, one TTF_Font per pixel size.
#include <map>
#include <memory>
#include <string>

#include "platform/text/GlyphAtlas.h"
#include "platform/text/GlyphRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace tl {

class TtfGlyphRasterizer final : public GlyphRasterizer {
 public:
  // Opens face `index` of the font file; nullptr with the reason in `error`.
  static std::unique_ptr<TtfGlyphRasterizer> Open(const std::string& path, int index,
                                                  std::string* error);
  ~TtfGlyphRasterizer() override;
  TtfGlyphRasterizer(const TtfGlyphRasterizer&) = delete;
  TtfGlyphRasterizer& operator=(const TtfGlyphRasterizer&) = delete;

  RasterGlyph Rasterize(char32_t cp, int pixelSize) override;
  FontMetrics Metrics(int pixelSize) override;
  int Kerning(char32_t a, char32_t b, int pixelSize) override;
  bool Provides(char32_t cp) override;

 private:
  TtfGlyphRasterizer() = default;
  TTF_Font* Font(int pixelSize);
  // The character drawn for `cp`: itself, or a look-alike the font has.
  static char32_t Drawn(TTF_Font* f, char32_t cp);

  std::string path_;
  int faceIndex_ = 0;
  bool ttfStarted_ = false;
  std::map<int, TTF_Font*> fonts_;
};

// A glyph atlas of up to `atlasSize` pixels square over the SDL_ttf face
// `index` of the font file; nullptr with the reason in `error`. It starts at
// 1024 pixels (or `atlasSize`, if smaller) and grows only when texts fill it.
std::unique_ptr<GlyphAtlas> OpenTtfAtlas(const std::string& path, int index, int atlasSize,
                                         std::string* error);

}  // namespace tl
