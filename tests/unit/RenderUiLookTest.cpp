// What the player sees of the UI: dialogs hide what lies behind them, a
// scrolled list cuts its edge rows instead of dropping them, and the purse
// shows its ten-thousands beside a diamond.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "TestSupport.h"
#include "aquarium/FishObject.h"
#include "collection/MyFish_Menu.h"
#include "platform/UiScrollView.h"
#include "scene/Assets.h"
#include "shell/Coupon_Menu.h"
#include "shell/Option_Menu.h"
#include "shell/UI_Control.h"

namespace tl {
namespace {

struct LookGame {
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<Game> game;
  std::string error;
  test::TempDir dir;

  LookGame() {
    auto r = test::OpenOffscreenRenderer(1280, 720, window, &error);
    if (!r) return;
    gl::GlRenderer* gl = r.get();
    GameOptions o;
    o.mode = RunMode::Offscreen;
    o.dataDir = dir.str();
    o.screenWidth = window->drawableWidth();
    o.screenHeight = window->drawableHeight();
    // The game's own sprites: the panels' pictures decide what shows through.
    game = std::make_unique<Game>(o, std::make_unique<MemoryStore>(), nullptr, std::move(r),
                                  MakeSceneAssets(false));
    gl->SetSpriteSource(game->scene().assets.images);
  }
  ~LookGame() {
    if (game) game->SetRenderer(std::make_unique<NullRenderer>());
  }
  bool ok() const { return game && game->started(); }
  Engine& engine() { return game->engine(); }
  GameScene& s() { return game->scene(); }
  // The frame drawn again as the scene is now, without the clock moving.
  Image Redraw() {
    game->renderer().Draw(engine());
    Image img;
    EXPECT_TRUE(game->renderer().Capture(img));
    return img;
  }
  Image Frame() {
    game->Frame();
    Image img;
    EXPECT_TRUE(game->renderer().Capture(img));
    return img;
  }
  UiRect Rect(const SceneObject& o) { return engine().ui.ScreenRect(o); }
};

const uint8_t* At(const Image& img, float x, float y) {
  return test::RenderedGame::At(img, {x, y});
}

int Differ(const uint8_t* a, const uint8_t* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// Pixels inside the rounded rectangle `r` (corners of `corner` pixels),
// `inset` pixels in from its edges, that differ between the two pictures.
int Changed(const Image& a, const Image& b, UiRect r, float inset, float corner) {
  int n = 0;
  for (float y = r.y + inset; y < r.y + r.h - inset; y += 2)
    for (float x = r.x + inset; x < r.x + r.w - inset; x += 2) {
      const float dx = std::max({0.0f, r.x + corner - x, x - (r.x + r.w - corner)});
      const float dy = std::max({0.0f, r.y + corner - y, y - (r.y + r.h - corner)});
      if (dx * dx + dy * dy > (corner - inset) * (corner - inset)) continue;
      n += Differ(At(a, x, y), At(b, x, y)) > 6;
    }
  return n;
}

TEST(RenderUiLook, ADialogShowsNothingOfTheMenuBehindItsPanel) {
  LookGame g;
  ASSERT_TRUE(g.ok()) << "no offscreen GL renderer: " << g.error;
  Registry& reg = g.engine().registry;
  const struct {
    const char* open;
    SceneObject* (*root)(GameScene&);
  } kDialogs[] = {
      {"Coupon_Menu.Coupon_Menu_Open", [](GameScene& s) { return &s.couponMenu->gameObject(); }},
      {"Option_Menu.Option_Menu_Open", [](GameScene& s) { return &s.optionMenu->gameObject(); }},
  };
  for (const auto& d : kDialogs) {
    SCOPED_TRACE(d.open);
    reg.Call(d.open);
    g.Frame();
    SceneObject* panel = d.root(g.s())->Find("Panel");
    ASSERT_NE(panel, nullptr);
    const Image withMenu = g.Redraw();
    g.s().uiControl->Main_Menu->SetActive(false);
    const Image withoutMenu = g.Redraw();
    g.s().uiControl->Main_Menu->SetActive(true);
    // The rim's outer pixels blend with what is behind, by design.
    EXPECT_EQ(Changed(withMenu, withoutMenu, g.Rect(*panel), 6, 26), 0);
    d.root(g.s())->SetActive(false);
  }
}

TEST(RenderUiLook, APartlyScrolledBookRowIsCutAtTheListsEdgeNotHidden) {
  LookGame g;
  ASSERT_TRUE(g.ok()) << "no offscreen GL renderer: " << g.error;
  g.s().uiControl->AquariumMenuBtn();
  g.s().uiControl->MyFish_Menu_Open();
  g.Frame();
  UiScrollView& scroll = *g.s().myFishMenu->MyFishScrollView;
  // The first row half above the list's top edge.
  SceneObject* row = g.s().myFishMenu->MyFishContentPanel->children().front();
  const float rowHeight = row->GetComponent<RectTransform>()->sizeDelta.y * row->localScale.y;
  scroll.offset = rowHeight * 0.5f;
  const Image img = g.Frame();
  ASSERT_TRUE(row->activeInHierarchy()) << "a row half in view is hidden";
  const UiRect view = g.Rect(scroll.gameObject());
  SceneObject* card = row->Find("Back_0");
  ASSERT_NE(card, nullptr);
  const UiRect c = g.Rect(*card);
  const float top = view.y + view.h;
  ASSERT_GT(c.y + c.h, top + 12) << "the row does not reach past the list's edge";
  const Color want = card->GetComponent<UiImage>()->color;
  const uint8_t wantPx[3] = {static_cast<uint8_t>(want.r * 255), static_cast<uint8_t>(want.g * 255),
                             static_cast<uint8_t>(want.b * 255)};
  const float x = c.x + 8;  // beside the level number, on the plain card
  EXPECT_LT(Differ(At(img, x, top - 6), wantPx), 12) << "the visible part is not drawn";
  EXPECT_GT(Differ(At(img, x, top + 6), wantPx), 40) << "the row is drawn past the list's edge";
}

TEST(RenderUiLook, TheCoinBoxShowsADiamondFromTenThousandCoinsOn) {
  LookGame g;
  ASSERT_TRUE(g.ok()) << "no offscreen GL renderer: " << g.error;
  SceneObject* icon = g.s().canvas->Find("CoinView/DiamondGroup/DiamondIcon");
  ASSERT_NE(icon, nullptr);
  // Share of the icon's pixels that are the diamond's blue.
  auto blue = [&](const Image& img) {
    const UiRect r = g.Rect(*icon);
    int n = 0, hits = 0;
    for (float y = r.y + 4; y < r.y + r.h - 4; y += 2)
      for (float x = r.x + 4; x < r.x + r.w - 4; x += 2, ++n) {
        const uint8_t* p = At(img, x, y);
        hits += p[2] > 180 && p[2] > p[0] + 60;
      }
    return n ? static_cast<float>(hits) / static_cast<float>(n) : 0.0f;
  };
  const struct {
    int64_t coins;
    bool diamond;
  } kCases[] = {{9999, false}, {10000, true}, {10005, true}, {123456789, true}};
  for (const auto& c : kCases) {
    g.s().ctx.data.fishCoin = c.coins;
    g.s().fishObject->FishCoinUI_Set();
    const Image img = g.Frame();
    EXPECT_EQ(icon->activeInHierarchy(), c.diamond) << c.coins;
    if (c.diamond) {
      EXPECT_GT(blue(img), 0.2f) << c.coins;
    } else
      EXPECT_LT(blue(img), 0.02f) << c.coins;
  }
}

}  // namespace
}  // namespace tl
