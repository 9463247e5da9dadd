#include "platform/sdl/GlyphAtlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <fstream>

namespace tl {

namespace {
constexpr int kPad = 1;  // empty pixels around each glyph so filtering does not bleed
int ClampSize(int px) { return std::clamp(px, 4, 256); }

// Look-alikes drawn for characters the font lacks, so that a text shows its
// meaning instead of a box. WenQuanYi Micro Hei has no U+301C WAVE DASH,
// which Chinese and Japanese texts use for a trailing tilde.
char32_t LookAlike(char32_t cp) {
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
}  // namespace

char32_t GlyphAtlas::Drawn(TTF_Font* f, char32_t cp) {
  if (TTF_GlyphIsProvided32(f, cp)) return cp;
  char32_t alt = LookAlike(cp);
  return alt && TTF_GlyphIsProvided32(f, alt) ? alt : cp;
}

std::unique_ptr<GlyphAtlas> GlyphAtlas::Open(const std::string& path, int index, int atlasSize,
                                             std::string* error) {
  if (!std::ifstream(path, std::ios::binary)) {
    if (error) *error = "cannot read font " + path;
    return nullptr;
  }
  std::unique_ptr<GlyphAtlas> a(new GlyphAtlas());
  a->path_ = path;
  a->faceIndex_ = index;
  if (TTF_Init() != 0) {
    if (error) *error = std::string("SDL_ttf: ") + TTF_GetError();
    return nullptr;
  }
  a->size_ = atlasSize;
  a->pixels_.assign(static_cast<size_t>(atlasSize) * atlasSize, 0);
  if (!a->Font(16)) {
    if (error) *error = "cannot open font " + path + ": " + TTF_GetError();
    // The destructor closes what was opened and balances TTF_Init.
    return nullptr;
  }
  return a;
}

GlyphAtlas::~GlyphAtlas() {
  if (size_ == 0) return;  // TTF_Init was never reached
  for (auto& [px, f] : fonts_)
    if (f) TTF_CloseFont(f);
  TTF_Quit();
}

TTF_Font* GlyphAtlas::Font(int px) {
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

FontMetrics GlyphAtlas::Metrics(int pixelSize) {
  TTF_Font* f = Font(ClampSize(pixelSize));
  if (!f) return {};
  return {TTF_FontAscent(f), -TTF_FontDescent(f), TTF_FontLineSkip(f)};
}

int GlyphAtlas::Kerning(char32_t a, char32_t b, int pixelSize) {
  TTF_Font* f = Font(ClampSize(pixelSize));
  return f ? TTF_GetFontKerningSizeGlyphs32(f, a, b) : 0;
}

bool GlyphAtlas::Provides(char32_t cp) {
  TTF_Font* f = Font(16);
  return f && TTF_GlyphIsProvided32(f, Drawn(f, cp)) != 0;
}

void GlyphAtlas::Reset() {
  glyphs_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  shelfX_ = shelfY_ = shelfH_ = 0;
  ++generation_;
  MarkDirty(0, size_);
}

void GlyphAtlas::MarkDirty(int y0, int y1) {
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
  uint64_t key = (static_cast<uint64_t>(px) << 32) | cp;
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;

  Glyph g;
  TTF_Font* f = Font(px);
  if (f) {
    char32_t drawn = Drawn(f, cp);
    g.provided = TTF_GlyphIsProvided32(f, drawn) != 0;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, adv = 0;
    TTF_GlyphMetrics32(f, drawn, &minx, &maxx, &miny, &maxy, &adv);
    g.advance = adv;
    SDL_Surface* s = TTF_RenderGlyph32_Blended(f, drawn, SDL_Color{255, 255, 255, 255});
    SDL_Surface* argb = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (s) SDL_FreeSurface(s);
    if (argb) {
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
        int w = x1 - x0 + 1, h = y1 - y0 + 1;
        int ax = 0, ay = 0;
        if (!Place(w, h, ax, ay)) {
          Reset();
          Place(w, h, ax, ay);
        }
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x)
            pixels_[static_cast<size_t>(ay + y) * size_ + ax + x] = alpha(x0 + x, y0 + y);
        MarkDirty(ay, ay + h);
        // The surface's left edge is the pen position, moved left for glyphs
        // that reach behind it; its top edge is the font's ascent line.
        g.x = ax, g.y = ay, g.w = w, g.h = h;
        g.left = x0 + std::min(minx, 0);
        g.top = y0 - TTF_FontAscent(f);
      }
      SDL_FreeSurface(argb);
    }
  }
  return glyphs_.emplace(key, g).first->second;
}

}  // namespace tl
