// At full size the world is drawn straight into the window instead of into
// its own target and then copied: the frames must not change by a single
// pixel, whether the layers are drawn afresh or restored from kept pictures,
// and whatever part of the window the camera's viewport covers.
#include <gtest/gtest.h>

#include <limits>

#include "RenderTestSupport.h"
#include "platform/Effects.h"
#include "platform/Ui.h"
#include "scene/Assets.h"
#include "shell/UI_Control.h"

namespace tl {
namespace {

using test::RenderedGame;

// Draws the engine's scene as it stands, without stepping the game, so that
// both paths see the very same world.
Image Draw(gl::GlRenderer& gl, Engine& e) {
  gl.Draw(e);
  Image img;
  EXPECT_TRUE(gl.Capture(img));
  return img;
}

int CountDifferent(const Image& a, const Image& b) {
  if (a.rgba.size() != b.rgba.size()) return std::numeric_limits<int>::max();
  int n = 0;
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
    n += a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] || a.rgba[i + 2] != b.rgba[i + 2];
  return n;
}

// On llvmpipe a handful of pixels on edges where triangles meet come out
// differently in the window and in a texture target (at most 3 of 130,000
// measured); a fault of the straight path (a lost or misplaced layer, a
// coarser depth) changes thousands.
constexpr int kEdgePixels = 8;

// Overlapping fish at close depths (where a coarser depth buffer would show),
// a backdrop behind them, an effect, a see-through UI panel and a text.
void BuildScene(RenderedGame& g) {
  Engine& e = g.engine();
  SceneObject* back = e.scene.Create("backdrop");
  back->localPosition = {-80, 0, 0};
  auto* sprite = back->AddComponent<SpriteRenderer>();
  sprite->size = {200, 120};
  sprite->color = {0.2f, 0.4f, 0.7f, 1};
  for (int i = 0; i < 12; ++i)
    g.AddFish({300.0f + 0.05f * static_cast<float>(i), 0.2f * static_cast<float>(i % 4) - 0.3f,
               0.3f * static_cast<float>(i) - 1.8f},
              {0.1f + 0.07f * static_cast<float>(i), 0.8f - 0.05f * static_cast<float>(i), 0.3f, 1},
              1.2f);
  SceneObject* fx = e.scene.Create("bubbles");
  fx->localPosition = {400, -1, 1};
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->kind = "bubbles";
  ps->duration = 2;
  ps->loop = true;
  ps->Play();
  SceneObject* canvas = e.scene.Create("canvas");
  canvas->AddComponent<Canvas>();
  SceneObject* panel = e.scene.Create("panel", canvas);
  auto* rt = panel->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
  rt->anchoredPosition = {40, 40};
  rt->sizeDelta = {300, 160};
  panel->AddComponent<UiImage>()->color = {0.9f, 0.9f, 0.2f, 0.6f};
  SceneObject* t = e.scene.Create("text", canvas);
  auto* trt = t->AddComponent<RectTransform>();
  trt->anchorMin = trt->anchorMax = {0.7f, 0.7f};
  trt->sizeDelta = {400, 120};
  auto* text = t->AddComponent<UiText>();
  text->text = "1234";
  text->fontSize = 60;
  for (int i = 0; i < 10; ++i) g.game->Frame();
}

TEST(RenderFullSize, FramesDrawnStraightIntoTheWindowMatchThoseDrawnThroughTheTarget) {
  struct Case {
    const char* what;
    Rect viewport;
  } cases[] = {
      {"whole window", {0, 0, 1, 1}},
      {"right half", {0.5f, 0, 0.5f, 1}},
      {"inset", {0.1f, 0.2f, 0.7f, 0.6f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RenderedGame g{480, 270};
    TL_REQUIRE_RENDERER(g);
    g.gl->PinWorldScale(1);
    g.gl->SetImpostors(false);
    g.camera().rect = c.viewport;
    BuildScene(g);
    Engine& e = g.engine();

    // Frames alternate between two halves of the depth range, and the
    // first frame after a change of buffer starts again from the first half:
    // frames are compared with those of the same half.
    g.gl->SetStraightAtFullSize(false);
    const Image target1 = Draw(*g.gl, e), target2 = Draw(*g.gl, e);
    EXPECT_FALSE(g.gl->worldStraight());
    g.gl->SetStraightAtFullSize(true);
    const Image straight1 = Draw(*g.gl, e);
    EXPECT_TRUE(g.gl->worldStraight());
    const Image straight2 = Draw(*g.gl, e);  // its backdrop restored from the kept picture
    EXPECT_LE(CountDifferent(target1, straight1), kEdgePixels);
    EXPECT_LE(CountDifferent(target2, straight2), kEdgePixels);
    // And back through the target, whose depth is unknown again.
    g.gl->SetStraightAtFullSize(false);
    EXPECT_EQ(CountDifferent(target1, Draw(*g.gl, e)), 0);
  }
}

TEST(RenderFullSize, TheRealAquariumLooksTheSameStraightAndThroughTheTarget) {
  std::unique_ptr<SdlWindow> window;
  std::string error;
  auto r = test::OpenOffscreenRenderer(640, 360, window, &error);
  if (!r) GTEST_SKIP() << "no offscreen GL: " << error;
  gl::GlRenderer* gl = r.get();
  gl->PinWorldScale(1);
  GameOptions o;
  o.mode = RunMode::Offscreen;
  o.screenWidth = window->drawableWidth();
  o.screenHeight = window->drawableHeight();
  Game game(o, std::make_unique<MemoryStore>(), nullptr, std::move(r), MakeSceneAssets(false));
  gl->SetSpriteSource(game.scene().assets.images);
  ASSERT_TRUE(game.started());
  game.scene().uiControl->AquariumMenuBtn();
  for (int i = 0; i < 30; ++i) game.Frame();
  gl->SetStraightAtFullSize(false);
  const Image throughTarget = Draw(*gl, game.engine());
  gl->SetStraightAtFullSize(true);
  const Image straight = Draw(*gl, game.engine());
  EXPECT_TRUE(gl->worldStraight());
  EXPECT_LE(CountDifferent(throughTarget, straight), kEdgePixels);
  game.SetRenderer(std::make_unique<NullRenderer>());
}

}  // namespace
}  // namespace tl
