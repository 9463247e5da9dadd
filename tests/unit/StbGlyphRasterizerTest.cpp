// The web build's glyph rasteriser (stb_truetype) against the desktop's
// (SDL_ttf) on the same UI font: a text must take the same room on both, or
// the layout made for the desktop overflows its boxes in the browser.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/sdl/TtfGlyphRasterizer.h"
#include "platform/stb/StbGlyphRasterizer.h"

namespace tl {
namespace {

struct Rasterizers {
  std::unique_ptr<GlyphRasterizer> stb, ttf;
};

// Debian's file of the UI font (fonts-wqy-microhei), named rather than
// looked up: fontconfig's lookup keeps caches the leak checker reports.
constexpr const char* kFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

Rasterizers Open() {
  std::string err;
  std::ifstream in(kFont, std::ios::binary);
  if (!in) return {};
  Rasterizers r;
  r.ttf = TtfGlyphRasterizer::Open(kFont, 0, &err);
  r.stb = StbGlyphRasterizer::Open(
      {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, &err);
  return r;
}

TEST(StbGlyphRasterizer, GlyphsTakeTheRoomTheDesktopsDo) {
  Rasterizers r = Open();
  if (!r.stb || !r.ttf) GTEST_SKIP() << "no UI font file here";
  // Latin, Hangul, kana, Han, a digit and the look-alike of a wave dash.
  const char32_t chars[] = {U'A', U'g', U'7', U'\uac00', U'\u3042', U'\u9c7c', U'\u301c'};
  for (int px : {12, 24, 48}) {
    FontMetrics a = r.stb->Metrics(px), b = r.ttf->Metrics(px);
    EXPECT_NEAR(a.ascent, b.ascent, 1) << px;
    EXPECT_NEAR(a.descent, b.descent, 1) << px;
    EXPECT_NEAR(a.lineSkip, b.lineSkip, 1) << px;
    for (char32_t c : chars) {
      RasterGlyph s = r.stb->Rasterize(c, px), t = r.ttf->Rasterize(c, px);
      SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<int>(c) << " at " << px);
      EXPECT_TRUE(s.provided);
      EXPECT_EQ(s.provided, t.provided);
      EXPECT_NEAR(s.advance, t.advance, 1);
      // Ink boxes differ by antialiasing and hinting: a pixel or two.
      EXPECT_NEAR(s.w, t.w, 2);
      EXPECT_NEAR(s.h, t.h, 2);
      EXPECT_NEAR(s.left, t.left, 2);
      EXPECT_NEAR(s.top, t.top, 2);
      ASSERT_EQ(s.coverage.size(), static_cast<size_t>(s.w) * s.h);
    }
  }
}

TEST(StbGlyphRasterizer, BlanksHaveNoInkAndMissingCharactersAreNotProvided) {
  Rasterizers r = Open();
  if (!r.stb) GTEST_SKIP() << "no UI font file here";
  RasterGlyph space = r.stb->Rasterize(U' ', 20);
  EXPECT_TRUE(space.provided);
  EXPECT_GT(space.advance, 0);
  EXPECT_EQ(space.w, 0);
  EXPECT_TRUE(space.coverage.empty());
  EXPECT_FALSE(r.stb->Provides(U'\U0001f9ff'));  // outside the font
  EXPECT_FALSE(r.stb->Rasterize(U'\U0001f9ff', 20).provided);
  std::string err;
  EXPECT_EQ(StbGlyphRasterizer::Open({'n', 'o', 't'}, &err), nullptr);
  EXPECT_FALSE(err.empty());
}

}  // namespace
}  // namespace tl
