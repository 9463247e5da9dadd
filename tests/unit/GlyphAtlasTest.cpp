// The glyph atlas's packing, with a rasteriser that draws solid boxes.
#include <gtest/gtest.h>

#include "platform/text/GlyphAtlas.h"

namespace tl {
namespace {

// Every glyph is a `side` x `side` box of coverage 200, advance side + 1.
class BoxRasterizer final : public GlyphRasterizer {
 public:
  explicit BoxRasterizer(int side) : side_(side) {}
  RasterGlyph Rasterize(char32_t, int) override {
    RasterGlyph g;
    g.provided = true;
    g.advance = side_ + 1;
    g.w = g.h = side_;
    g.coverage.assign(static_cast<size_t>(side_) * side_, 200);
    return g;
  }
  FontMetrics Metrics(int) override { return {}; }
  int Kerning(char32_t, char32_t, int) override { return 0; }
  bool Provides(char32_t) override { return true; }

 private:
  int side_;
};

TEST(GlyphAtlas, FullAtlasStartsAgainAndCopiesInk) {
  GlyphAtlas atlas(std::make_unique<BoxRasterizer>(10), 32);  // two glyphs a shelf, two shelves
  std::vector<Glyph> got;
  for (char32_t c = 'a'; c < 'a' + 4; ++c) got.push_back(atlas.Get(c, 16));
  EXPECT_EQ(atlas.generation(), 0u);
  for (const Glyph& g : got) {
    ASSERT_EQ(g.w, 10);
    EXPECT_EQ(atlas.pixels()[static_cast<size_t>(g.y) * 32 + g.x], 200);
    EXPECT_EQ(atlas.pixels()[static_cast<size_t>(g.y + 9) * 32 + g.x + 9], 200);
  }
  EXPECT_EQ(atlas.Get('a', 16).x, got[0].x);  // kept, not drawn again
  atlas.Get('e', 16);                         // no room left
  EXPECT_EQ(atlas.generation(), 1u);
  EXPECT_EQ(atlas.Get('e', 16).x, 1);
}

TEST(GlyphAtlas, GlyphLargerThanTheAtlasKeepsItsAdvanceAndNoInk) {
  GlyphAtlas atlas(std::make_unique<BoxRasterizer>(40), 32);
  Glyph g = atlas.Get('W', 256);
  EXPECT_TRUE(g.provided);
  EXPECT_EQ(g.advance, 41);
  EXPECT_EQ(g.w, 0);
  EXPECT_EQ(g.h, 0);
}

}  // namespace
}  // namespace tl
