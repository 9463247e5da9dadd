#include "platform/sdl/TtfGlyphRasterizer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <fstream>

#include "platform/text/LookAlike.h"

namespace tl {

char32_t TtfGlyphRasterizer::Drawn(TTF_Font* f, char32_t cp) {
  if (TTF_GlyphIsProvided32(f, cp)) return cp;
  char32_t alt = GlyphLookAlike(cp);
  return alt && TTF_GlyphIsProvided32(f, alt) ? alt : cp;
}

std::unique_ptr<TtfGlyphRasterizer> TtfGlyphRasterizer::Open(const std::string& path, int index,
                                                             std::string* error) {
  if (!std::ifstream(path, std::ios::binary)) {
    if (error) *error = "cannot read font " + path;
    return nullptr;
  }
  std::unique_ptr<TtfGlyphRasterizer> r(new TtfGlyphRasterizer());
  r->path_ = path;
  r->faceIndex_ = index;
  if (TTF_Init() != 0) {
    if (error) *error = std::string("SDL_ttf: ") + TTF_GetError();
    return nullptr;
  }
  r->ttfStarted_ = true;
  if (!r->Font(16)) {
    if (error) *error = "cannot open font " + path + ": " + TTF_GetError();
    // The destructor closes what was opened and balances TTF_Init.
    return nullptr;
  }
  return r;
}

TtfGlyphRasterizer::~TtfGlyphRasterizer() {
  if (!ttfStarted_) return;
  for (auto& [px, f] : fonts_)
    if (f) TTF_CloseFont(f);
  TTF_Quit();
}

TTF_Font* TtfGlyphRasterizer::Font(int px) {
  auto it = fonts_.find(px);
  if (it != fonts_.end()) return it->second;
  // Each size reads the file as FreeType needs it, rather than all sizes
  // sharing a copy of the whole file in memory: a CJK font is megabytes, of
  // which a few tables and the glyphs drawn are ever read.
  TTF_Font* f = TTF_OpenFontIndex(path_.c_str(), px, faceIndex_);
  if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  fonts_[px] = f;
  return f;
}

FontMetrics TtfGlyphRasterizer::Metrics(int pixelSize) {
  TTF_Font* f = Font(pixelSize);
  if (!f) return {};
  return {TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontLineSkip(f)};
}

int TtfGlyphRasterizer::Kerning(char32_t a, char32_t b, int pixelSize) {
  TTF_Font* f = Font(pixelSize);
  return f ? TTF_GetFontKerningSizeGlyphs32(f, a, b) : 0;
}

bool TtfGlyphRasterizer::Provides(char32_t cp) {
  TTF_Font* f = Font(16);
  return f && TTF_GlyphIsProvided32(f, Drawn(f, cp)) != 0;
}

RasterGlyph TtfGlyphRasterizer::Rasterize(char32_t cp, int px) {
  RasterGlyph g;
  TTF_Font* f = Font(px);
  if (!f) return g;
  char32_t drawn = Drawn(f, cp);
  g.provided = TTF_GlyphIsProvided32(f, drawn) != 0;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
  TTF_GlyphMetrics32(f, drawn, &minx, &maxx, &miny, &maxy, &adv);
  g.advance = adv;
  SDL_Surface* s = TTF_RenderGlyph32_Blended(f, drawn, SDL_Color{255, 255, 255, 255});
  SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (s) SDL_FreeSurface(s);
  if (!argb) return g;
  // Crop to the ink, so blanks take no atlas space.
  int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
  auto alpha = [&](int x, int y) {
    auto* row = static_cast<const uint32_t*>(argb->pixels) + y * (argb->pitch / 4);
    return static_cast<uint8_t>(row[x] >> 24);
  };
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x)
      if (alpha(x, y)) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  if (x1 >= x0) {
    g.w = x1 - x0 + 1, g.h = y1 - y0 + 1;
    g.coverage.resize(static_cast<size_t>(g.w) * g.h);
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x)
        g.coverage[static_cast<size_t>(y) * g.w + x] = alpha(x0 + x, y0 + y);
    // The surface's left edge is the pen position, moved left for glyphs
    // that reach behind it; its top edge is the font's ascent line.
    g.left = x0 + std::min(minx, 0);
    g.top = y0 - TTF_FontAscent(f);
  }
  SDL_FreeSurface(argb);
  return g;
}

std::unique_ptr<GlyphAtlas> OpenTtfAtlas(const std::string& path, int index, int atlasSize,
                                         std::string* error) {
  auto r = TtfGlyphRasterizer::Open(path, index, error);
  if (!r) return nullptr;
  // Most screens' texts fit a quarter of the largest atlas: the CPU copy and
  // the texture cost a megabyte each instead of four.
  constexpr int kStartSize = 1024;
  return std::make_unique<GlyphAtlas>(std::move(r), std::min(kStartSize, atlasSize), atlasSize);
}

}  // namespace tl
