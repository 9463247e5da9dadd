// The glyph atlas's packing, with a rasteriser that draws solid boxes.
#include <gtest/gtest.h>

#include "platform/TextCut.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/TextLayout.h"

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

TEST(GlyphAtlas, AFullAtlasGrowsKeepingItsGlyphsBeforeItStartsAgain) {
  GlyphAtlas atlas(std::make_unique<BoxRasterizer>(10), 32, 64);
  std::vector<Glyph> first;
  for (char32_t c = 'a'; c < 'a' + 4; ++c) first.push_back(atlas.Get(c, 16));
  Glyph fifth = atlas.Get('e', 16);  // no room at 32: the atlas doubles
  EXPECT_EQ(atlas.size(), 64);
  EXPECT_EQ(atlas.generation(), 1u);
  EXPECT_EQ(fifth.w, 10);
  for (size_t i = 0; i < first.size(); ++i) {
    const Glyph& g = first[i];
    Glyph again = atlas.Get(static_cast<char32_t>('a' + i), 16);
    EXPECT_EQ(again.x, g.x);
    EXPECT_EQ(again.y, g.y);
    EXPECT_EQ(atlas.pixels()[static_cast<size_t>(g.y + 9) * 64 + g.x + 9], 200) << "ink moved";
  }
  EXPECT_EQ(atlas.pixels()[static_cast<size_t>(fifth.y) * 64 + fifth.x], 200);
  // 64 holds five shelves of five; then, at its largest, it starts again.
  for (char32_t c = 'f'; atlas.generation() == 1u; ++c) {
    ASSERT_LT(c, U'f' + 40) << "never full";
    atlas.Get(c, 16);
  }
  EXPECT_EQ(atlas.size(), 64);
  EXPECT_EQ(atlas.generation(), 2u);
}

TEST(GlyphAtlas, GlyphLargerThanTheAtlasKeepsItsAdvanceAndNoInk) {
  GlyphAtlas atlas(std::make_unique<BoxRasterizer>(40), 32);
  Glyph g = atlas.Get('W', 256);
  EXPECT_TRUE(g.provided);
  EXPECT_EQ(g.advance, 41);
  EXPECT_EQ(g.w, 0);
  EXPECT_EQ(g.h, 0);
}

// Texts from outside are cut between code points, with an ellipsis, and
// no text is laid out past a screenful of glyphs.
TEST(TextBounds, CutsBetweenCodePointsAndLaysOutAtMostAScreenful) {
  struct Case {
    std::string text;
    size_t max;
    std::string cut;
  };
  const Case cases[] = {
      {"Tester", 6, "Tester"},
      {"Testers", 6, "Teste\u2026"},
      {"\u00e9\u00e9\u00e9", 3, "\u00e9\u00e9\u00e9"},  // six bytes, three code points
      {"\u00e9\u00e9\u00e9\u00e9", 3, "\u00e9\u00e9\u2026"},
      {"\u6c34\u6c34\U0001F41F\U0001F41F", 3, "\u6c34\u6c34\u2026"},
      {"ab\xff\xfe", 3, "ab\u2026"},  // a malformed byte is one code point
      {"\xe6\xb0", 1, "\u2026"},      // a cut-off sequence: two malformed bytes
  };
  for (const Case& c : cases) EXPECT_EQ(CutText(c.text, c.max), c.cut) << c.text;

  GlyphAtlas atlas(std::make_unique<BoxRasterizer>(4), 256);
  const std::string huge(100000, 'W');
  TextLayoutResult r =
      LayoutText(atlas, huge, 8, UiRect{0, 0, 1280, 720}, TextAnchor::UpperLeft, true);
  EXPECT_EQ(r.glyphs.size(), kMaxLaidOutCodePoints);
  EXPECT_EQ(r.glyphs.back().cp, U'\u2026');
  std::string wide;  // four bytes a code point
  for (size_t i = 0; i < kMaxLaidOutCodePoints + 1; ++i) wide += "\U0001F41F";
  r = LayoutText(atlas, wide, 8, UiRect{0, 0, 1280, 720}, TextAnchor::UpperLeft, true);
  EXPECT_EQ(r.glyphs.size(), kMaxLaidOutCodePoints);
  EXPECT_EQ(r.glyphs.back().cp, U'\u2026');
  EXPECT_EQ(
      LayoutText(atlas, "WW", 8, UiRect{0, 0, 100, 20}, TextAnchor::UpperLeft, true).glyphs.size(),
      2u);
}

}  // namespace
}  // namespace tl
