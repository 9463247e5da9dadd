// The UI font and the glyph atlas: coverage of the seven languages, layout.
#include <gtest/gtest.h>

#include "platform/sdl/FontLocator.h"
#include "platform/sdl/TtfGlyphRasterizer.h"
#include "platform/text/TextLayout.h"

namespace tl {
namespace {

// Checks text drawing from the font file up to placed glyphs, with no window or GL context. Each
// test that needs glyphs opens its own atlas here, so glyphs cached by one test can't affect
// another. Sample text is decoded to code points and looked up one by one, or handed to
// LayoutText, whose glyph boxes are then measured against the box asked for. A missing font or
// atlas is recorded as a failure and gives null, so callers must assert on the result before using
// it.
std::unique_ptr<GlyphAtlas> OpenAtlas(int size = 1024) {
  std::string err;
  auto font = FindUiFont(&err);
  EXPECT_TRUE(font) << err;
  if (!font) return nullptr;
  auto atlas = OpenTtfAtlas(font->path, font->index, size, &err);
  EXPECT_TRUE(atlas) << err;
  return atlas;
}

// Sentences of the game's seven languages, with their rarer characters.
const char* const kSamples[][2] = {
    {"en", "Would you like to see a simple ad and receive a bonus? [ Brookvale ] ~"},
    {"ko", "리뷰하나 남겨주시면 정말 큰 힘이 됩니다. 부탁드려요. (*´-｀*) 수족관이 가득 찼습니다~"},
    {"ja",
     "水族館は魚で一杯ですので、魚の数の上限を増やしてください～（携帯電話を替える際に必要です）"},
    // With U+301C WAVE DASH, which the font lacks and draws as a look-alike.
    {"zh", "您想看一個簡單的廣告和得到獎分嗎？水族館已滿。請增加魚的最高數量〜誇耀關閉"},
    {"fr", "Êtes-vous sûr de vouloir quitter ? Créez des œufs de poisson, écran, précieux"},
    {"de", "Schließen. Möchtest du eine kurze Werbung sehen? Bestätigen, erhöhe, Bildschirmgröße"},
    {"ru", "Похвастаться. Хотите просмотреть простую рекламу и получить бонус? Подтвердить"},
};

TEST(RenderText, EverySampleCharacterOfTheSevenLanguagesHasARealGlyphWithInk) {
  auto atlas = OpenAtlas();
  ASSERT_TRUE(atlas);
  for (const auto& s : kSamples) {
    SCOPED_TRACE(s[0]);
    for (char32_t c : DecodeUtf8(s[1])) {
      // A space has an advance but no ink, so it would fail the area check below.
      if (c == U' ') continue;
      EXPECT_TRUE(atlas->Provides(c)) << "U+" << std::hex << static_cast<uint32_t>(c);
      Glyph g = atlas->Get(c, 28);
      EXPECT_TRUE(g.provided);
      EXPECT_GT(g.w * g.h, 0) << "U+" << std::hex << static_cast<uint32_t>(c) << " has no ink";
      EXPECT_GT(g.advance, 0);
    }
  }
  // A character outside the font is reported as a substitute.
  EXPECT_FALSE(atlas->Provides(U'\U0001F9A0'));
}

TEST(RenderText, Utf8DecodingReplacesMalformedBytes) {
  EXPECT_EQ(DecodeUtf8("a\xC3\xA9\xE9\xAD\x9A"), U"a\u00e9\u9b5a");
  // The literal is split after \xFF because a hex escape takes in every hex digit that follows,
  // and 'b' is one. FF can't start a character, and E9 AD lacks its third byte; each bad byte
  // gives its own U+FFFD, while the 'b' between them survives.
  EXPECT_EQ(DecodeUtf8("\xFF"
                       "b\xE9\xAD"),
            U"\uFFFDb\uFFFD\uFFFD");
  // Decoded by the bit pattern alone these three bytes would be U+D800.
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD");  // a surrogate is not a character
}

// Right edge of the rightmost glyph, or -1e9 when the layout has no glyphs.
float MaxX(const TextLayoutResult& r) {
  float m = -1e9f;
  for (auto& g : r.glyphs) m = std::max(m, g.x1);
  return m;
}
float MinX(const TextLayoutResult& r) {
  float m = 1e9f;
  for (auto& g : r.glyphs) m = std::min(m, g.x0);
  return m;
}

TEST(RenderText, WrapsWordsAndCjkWithinTheBoxAndBreaksOnNewlines) {
  auto atlas = OpenAtlas();
  ASSERT_TRUE(atlas);
  UiRect box{100, 100, 300, 200};
  struct Case {
    const char* text;
    int minLines;
  } cases[] = {
      {"Do you have a lot of fish and feel complicated? Try adjusting your screen size ~", 3},
      {"您有很多魚和感覺心情久久不能平靜？嘗試調整螢幕尺寸〜您有很多魚和感覺心情", 3},
      {"line one\nline two\n\nline four", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The newline case counts its empty third line, which makes four.
    auto r = LayoutText(*atlas, c.text, 28, box, TextAnchor::UpperLeft, true);
    EXPECT_GE(r.lines, c.minLines);
    EXPECT_GE(MinX(r), box.x - 2);
    EXPECT_LE(MaxX(r), box.x + box.w + 2);
    float top = -1e9f;
    for (auto& g : r.glyphs) top = std::max(top, g.y1);
    // y grows upwards, so the box's top is 100 + 200 = 300. Only the top is checked: wrapped text
    // may run out below.
    EXPECT_LE(top, box.y + box.h + 1);
  }
  // Without wrapping a long line stays one line.
  EXPECT_EQ(LayoutText(*atlas, cases[0].text, 28, box, TextAnchor::UpperLeft, false).lines, 1);
}

TEST(RenderText, AlignmentPlacesTheLineAtTheBoxEdgesOrCentre) {
  auto atlas = OpenAtlas();
  ASSERT_TRUE(atlas);
  UiRect box{0, 0, 400, 100};
  auto left = LayoutText(*atlas, "Close", 30, box, TextAnchor::MiddleLeft, true);
  auto center = LayoutText(*atlas, "Close", 30, box, TextAnchor::MiddleCenter, true);
  auto right = LayoutText(*atlas, "Close", 30, box, TextAnchor::LowerRight, true);
  EXPECT_NEAR(MinX(left), 0, 3);
  EXPECT_NEAR(MaxX(right), 400, 3);
  // The midpoint of the ink is compared, 400 / 2 = 200, with slack for the blank margins at the
  // sides of the letters.
  EXPECT_NEAR((MinX(center) + MaxX(center)) / 2, 200, 3);
  float bottom = 1e9f;
  for (auto& g : right.glyphs) bottom = std::min(bottom, g.y0);
  EXPECT_GE(bottom, -1);
  EXPECT_LT(bottom, 20);
}

TEST(RenderText, AFullAtlasStartsAgainAndLayoutsStayValid) {
  auto atlas = OpenAtlas(128);
  ASSERT_TRUE(atlas);
  const char* text = "水族館已滿。請增加魚的最高數量";
  uint64_t before = atlas->generation();
  // Ten sizes of 15 different characters: at 56 pixels their full squares alone would take 15 * 56
  // * 56 = 47040 pixels, against 128 * 128 = 16384 in the atlas.
  for (int px = 20; px < 60; px += 4)
    LayoutText(*atlas, text, px, {0, 0, 1000, 100}, TextAnchor::UpperLeft, false);
  EXPECT_GT(atlas->generation(), before);
  // Laid out anew, since cells handed out before a restart may since hold other glyphs.
  auto r = LayoutText(*atlas, text, 30, {0, 0, 1000, 100}, TextAnchor::UpperLeft, false);
  ASSERT_FALSE(r.glyphs.empty());
  for (auto& g : r.glyphs) {
    EXPECT_LE(g.ax + g.aw, atlas->size());
    EXPECT_LE(g.ay + g.ah, atlas->size());
    // The glyph's atlas cell holds its ink.
    int ink = 0;
    // The atlas is stored row by row, `size()` entries to a row, so the cell's rows are not
    // adjacent in memory.
    for (int y = 0; y < g.ah; ++y)
      for (int x = 0; x < g.aw; ++x)
        ink += atlas->pixels()[(g.ay + y) * atlas->size() + g.ax + x] > 0;
    EXPECT_GT(ink, 0);
  }
}

}  // namespace
}  // namespace tl
