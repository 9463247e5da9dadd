// Every text of the UI fits its rectangle and has every glyph drawn, in each
// of the seven languages, on the 1280x720 screen the game is laid out for.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "TestSupport.h"
#include "platform/text/TextLayout.h"
#include "shell/LanguageTexts.h"
#include "shell/Localizing.h"
#include "shell/Option_Menu.h"
#include "shell/UI_Control.h"

namespace tl {
namespace {

struct FitGame {
  std::unique_ptr<SdlWindow> window;
  gl::GlRenderer* gl = nullptr;
  std::unique_ptr<Game> game;
  std::string error;

  test::TempDir dir;
  FitGame() {
    auto r = test::OpenOffscreenRenderer(1280, 720, window, &error);
    if (!r) return;
    gl = r.get();
    GameOptions o;
    o.mode = RunMode::Offscreen;
    o.dataDir = dir.str();
    o.screenWidth = window->drawableWidth();
    o.screenHeight = window->drawableHeight();
    game = std::make_unique<Game>(o, std::make_unique<MemoryStore>(), nullptr, std::move(r));
  }
  ~FitGame() {
    if (game) game->SetRenderer(std::make_unique<NullRenderer>());
  }
  bool ok() const { return game && game->started() && gl && gl->atlas(); }
  Engine& engine() { return game->engine(); }
};

// The texts of the whole UI tree, shown or not, that do not fit or lack a
// glyph, as "object: text" lines.
std::vector<std::string> Overflowing(FitGame& g) {
  std::vector<std::string> bad;
  GlyphAtlas& atlas = *g.gl->atlas();
  const Canvas* canvas = g.game->scene().canvas->GetComponent<Canvas>();
  const float scale = canvas->ScaleFactor();
  for (const auto& o : g.engine().scene.objects()) {
    const UiText* t = o->GetComponent<UiText>();
    if (!t || t->text.empty()) continue;
    UiRect r = g.engine().ui.ScreenRect(*o);
    int px = std::clamp(static_cast<int>(std::lround(t->fontSize * scale)), 4, 256);
    bool fitted = false;
    TextLayoutResult layout = FitText(atlas, t->text, px, r, t->alignment, 8, &fitted);
    if (!fitted) bad.push_back(o->name + " overflows: " + t->text);
    for (const PlacedGlyph& pg : layout.glyphs)
      if (pg.x0 < r.x - 2 || pg.x1 > r.x + r.w + 2) {
        bad.push_back(o->name + " leaves its box: " + t->text);
        break;
      }
    for (char32_t c : DecodeUtf8(t->text))
      if (c != U' ' && c != U'\n' && !atlas.Provides(c)) {
        bad.push_back(o->name + " has no glyph U+" + std::to_string(static_cast<uint32_t>(c)));
        break;
      }
  }
  return bad;
}

// Share of the pixels inside `r` (screen pixels, origin bottom left) that
// differ from the first one: text and images make a screen far from flat.
float Busy(const Image& img, const UiRect& r) {
  int n = 0, differ = 0;
  const uint8_t* first = test::RenderedGame::At(img, {r.x, r.y});
  for (float y = r.y; y < r.y + r.h; y += 4)
    for (float x = r.x; x < r.x + r.w; x += 4, ++n) {
      const uint8_t* p = test::RenderedGame::At(img, {x, y});
      differ += std::abs(p[0] - first[0]) + std::abs(p[1] - first[1]) > 24;
    }
  return n ? static_cast<float>(differ) / static_cast<float>(n) : 0;
}

TEST(RenderLanguageFit, EveryTextFitsWithEveryGlyphInEachLanguage) {
  FitGame g;
  ASSERT_TRUE(g.ok()) << "no offscreen GL renderer: " << g.error;
  Registry& reg = g.engine().registry;
  for (int i = 0; i < kTextLanguageCount; ++i) {
    const char* code = LanguageCode(static_cast<TextLanguage>(i));
    SCOPED_TRACE(code);
    g.game->scene().localizing->LanguageSetByCode(code);
    for (const std::string& line : Overflowing(g)) ADD_FAILURE() << line;

    // The three screens that carry the most text draw.
    reg.Call("UI_Control.Game_Level_MenuBtn");
    g.game->Frame();
    Image stages;
    ASSERT_TRUE(g.game->renderer().Capture(stages));
    reg.Call("UI_Control.EscapeKeyDown");
    reg.Call("Option_Menu.Option_Menu_Open");
    g.game->Frame();
    Image options;
    ASSERT_TRUE(g.game->renderer().Capture(options));
    const UiRect title =
        g.engine().ui.ScreenRect(*g.game->scene().optionMenu->gameObject().Find("Panel/Title"));
    EXPECT_GT(Busy(options, title), 0.05f) << "the options title is not drawn";
    EXPECT_GT(Busy(stages, {0, 0, 1280, 720}), 0.2f);
    reg.Call("Option_Menu.Option_Menu_Close");
  }
}

}  // namespace
}  // namespace tl
