/*
 * Turns a font held in memory into cropped coverage bitmaps and whole-pixel metrics through
 * stb_truetype, whose implementation is compiled here. Open parses the bytes once into a Face,
 * which the other methods then only read. Characters pass through GlyphFor, so drawing, kerning
 * and the Provides answer agree on the same substitute glyph, and Scale converts font units to
 * pixels. OpenStbAtlas reads a font file and hands the finished rasterizer to a GlyphAtlas.
 */
#include "platform/stb/StbGlyphRasterizer.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/text/LookAlike.h"

namespace tl {

struct StbGlyphRasterizer::Face {
  // Must not be resized or replaced once Open has initialised info, or info would read freed
  // memory.
  std::vector<unsigned char> bytes;  // stbtt_fontinfo points into these
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units, descent negative
};

StbGlyphRasterizer::StbGlyphRasterizer(std::unique_ptr<Face> face) : face_(std::move(face)) {}
// Defined here because the unique_ptr's deleter needs Face complete, and the header only declares
// it.
StbGlyphRasterizer::~StbGlyphRasterizer() = default;

std::unique_ptr<StbGlyphRasterizer> StbGlyphRasterizer::Open(std::vector<unsigned char> font,
                                                             std::string* error) {
  auto face = std::make_unique<Face>();
  face->bytes = std::move(font);
  // Empty input becomes -1 without calling stb_truetype, which would read header bytes that are
  // not there.
  const int offset = face->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) {
    if (error) *error = "the UI font is not a TrueType font";
    return nullptr;
  }
  stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<StbGlyphRasterizer>(new StbGlyphRasterizer(std::move(face)));
}

float StbGlyphRasterizer::Scale(int pixelSize) const {
  // Maps the em square to pixelSize: with 2048 units per em, 16 pixels give 1/128, so an advance
  // of 1024 units becomes 8 pixels.
  return stbtt_ScaleForMappingEmToPixels(&face_->info, static_cast<float>(pixelSize));
}

int StbGlyphRasterizer::GlyphFor(char32_t cp) const {
  int g = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(cp));
  // Index 0 is the font's missing-glyph box, so it doubles as "not found"; the look-alike is tried
  // only then.
  if (g == 0) {
    const char32_t alt = GlyphLookAlike(cp);
    if (alt) g = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(alt));
  }
  return g;
}

bool StbGlyphRasterizer::Provides(char32_t cp) { return GlyphFor(cp) != 0; }

FontMetrics StbGlyphRasterizer::Metrics(int pixelSize) {
  // Rounded outwards, as FreeType's metrics are for SDL_ttf.
  const float s = Scale(pixelSize);
  FontMetrics m;
  m.ascent = static_cast<int>(std::ceil(static_cast<float>(face_->ascent) * s));
  // Negated before rounding so that ceil moves away from the baseline: -434 units at 1/128 is
  // 3.39, giving 4.
  m.descent = static_cast<int>(std::ceil(static_cast<float>(-face_->descent) * s));
  m.lineSkip = static_cast<int>(
      std::ceil(static_cast<float>(face_->ascent - face_->descent + face_->lineGap) * s));
  return m;
}

int StbGlyphRasterizer::Kerning(char32_t a, char32_t b, int pixelSize) {
  const int ga = GlyphFor(a), gb = GlyphFor(b);
  // The missing-glyph box is not kerned.
  if (ga == 0 || gb == 0) return 0;
  return static_cast<int>(std::lround(
      static_cast<float>(stbtt_GetGlyphKernAdvance(&face_->info, ga, gb)) * Scale(pixelSize)));
}

RasterGlyph StbGlyphRasterizer::Rasterize(char32_t cp, int pixelSize) {
  RasterGlyph r;
  const int g = GlyphFor(cp);
  // A missing character goes on with glyph 0, so it still gets the box's advance and ink.
  r.provided = g != 0;
  const float s = Scale(pixelSize);
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&face_->info, g, &advance, &bearing);
  r.advance = static_cast<int>(std::lround(static_cast<float>(advance) * s));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&face_->info, g, s, s, &x0, &y0, &x1, &y1);
  const int w = x1 - x0, h = y1 - y0;
  // Blanks such as spaces leave here with their advance set and a size of 0.
  if (w <= 0 || h <= 0 || stbtt_IsGlyphEmpty(&face_->info, g)) return r;
  std::vector<unsigned char> full(static_cast<size_t>(w) * h);
  stbtt_MakeGlyphBitmap(&face_->info, full.data(), w, h, w, s, s, g);
  // Crop to the ink: the box is the outline's, which may hold blank rows.
  int ix0 = w, iy0 = h, ix1 = -1, iy1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (full[static_cast<size_t>(y) * w + x]) {
        ix0 = std::min(ix0, x), ix1 = std::max(ix1, x);
        iy0 = std::min(iy0, y), iy1 = std::max(iy1, y);
      }
  // No pixel was covered, so ix1 is still -1 and the glyph counts as blank.
  if (ix1 < ix0) return r;
  r.w = ix1 - ix0 + 1;
  r.h = iy1 - iy0 + 1;
  // Cropping shifts the offsets too: a box starting at x0 = 1 with two blank columns gives left =
  // 3.
  r.left = x0 + ix0;
  r.top = y0 + iy0;  // the box's rows run down from the baseline's y0 above it
  r.coverage.resize(static_cast<size_t>(r.w) * r.h);
  for (int y = 0; y < r.h; ++y)
    std::copy_n(&full[static_cast<size_t>(iy0 + y) * w + ix0], r.w,
                &r.coverage[static_cast<size_t>(y) * r.w]);
  return r;
}

std::unique_ptr<GlyphAtlas> OpenStbAtlas(const std::string& path, int atlasSize,
                                         std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read font " + path;
    return nullptr;
  }
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  auto r = StbGlyphRasterizer::Open(std::move(bytes), error);
  if (!r) return nullptr;
  constexpr int kStartSize = 1024;
  // A limit of 4096 starts at 1024 and leaves room to grow; a limit of 512 starts at 512 and stays
  // there.
  return std::make_unique<GlyphAtlas>(std::move(r), std::min(kStartSize, atlasSize), atlasSize);
}

}  // namespace tl
