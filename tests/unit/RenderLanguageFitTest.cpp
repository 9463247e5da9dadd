// Every text of the UI fits its rectangle and has every glyph drawn, in each
// of the seven languages, on the 1280x720 screen the game is laid out for and
// on screens of other shapes, where no panel may leave the screen either.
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
  explicit FitGame(int width = 1280, int height = 720) {
    auto r = test::OpenOffscreenRenderer(width, height, window, &error);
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

// The UI objects that draw something and leave the screen, as "path: rect"
// lines. What lies under a mask is cut to it (rows of a scrolled list).
void OffScreen(const UiSystem& ui, const SceneObject& o, int w, int h,
               std::vector<std::string>& bad, const std::string& path) {
  const std::string here = path + "/" + o.name;
  if (o.GetComponent<RectTransform>() && o.GetComponent<UiImage>()) {
    const UiRect r = ui.ScreenRect(o);
    if (r.w > 0 && r.h > 0 &&
        (r.x < -1 || r.y < -1 || r.x + r.w > static_cast<float>(w) + 1 ||
         r.y + r.h > static_cast<float>(h) + 1))
      bad.push_back(here + ": " + std::to_string(static_cast<int>(r.x)) + "," +
                    std::to_string(static_cast<int>(r.y)) + " " +
                    std::to_string(static_cast<int>(r.w)) + "x" +
                    std::to_string(static_cast<int>(r.h)));
  }
  if (o.GetComponent<UiRectMask>()) return;
  for (const SceneObject* c : o.children()) OffScreen(ui, *c, w, h, bad, here);
}

class RenderLayoutFit : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(RenderLayoutFit, EveryPanelStaysOnScreenAndEveryTextFits) {
  const auto [width, height] = GetParam();
  FitGame g(width, height);
  ASSERT_TRUE(g.ok()) << "no offscreen GL renderer: " << g.error;
  std::vector<std::string> bad;
  OffScreen(g.engine().ui, *g.game->scene().canvas, width, height, bad, "");
  for (const std::string& line : bad) ADD_FAILURE() << line << " leaves the screen";
  for (int i = 0; i < kTextLanguageCount; ++i) {
    const char* code = LanguageCode(static_cast<TextLanguage>(i));
    SCOPED_TRACE(code);
    g.game->scene().localizing->LanguageSetByCode(code);
    for (const std::string& line : Overflowing(g)) ADD_FAILURE() << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, RenderLayoutFit,
                         ::testing::Values(std::pair{1024, 768}, std::pair{1280, 720},
                                           std::pair{2560, 1080}, std::pair{720, 1280}),
                         [](const auto& info) {
                           return std::to_string(info.param.first) + "x" +
                                  std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace tl
