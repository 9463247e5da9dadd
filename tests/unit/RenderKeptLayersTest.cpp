// A still view's backdrop and UI are kept as pictures between frames: a kept
// frame looks like one drawn afresh, and any change shows in the next frame.
#include <gtest/gtest.h>

#include <functional>

#include "RenderTestSupport.h"
#include "platform/Ui.h"

namespace tl {
namespace {

using test::RenderedGame;

bool IsRed(const uint8_t* p) { return p[0] > 120 && p[0] > p[1] + 60 && p[0] > p[2] + 60; }
bool IsGreen(const uint8_t* p) { return p[1] > 120 && p[1] > p[0] + 60 && p[1] > p[2] + 60; }
bool IsBlue(const uint8_t* p) { return p[2] > 120 && p[2] > p[0] + 60 && p[2] > p[1] + 60; }
bool IsYellow(const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] < 80; }

// A backdrop over the left half of the view, a fish, a see-through UI box
// over the backdrop and a text over the right half.
struct StillScene {
  RenderedGame g{640, 360};
  SpriteRenderer* backdrop = nullptr;
  SceneObject* fish = nullptr;
  SceneObject* box = nullptr;
  UiImage* boxImage = nullptr;
  UiText* text = nullptr;

  StillScene() {
    if (!g.ok()) return;
    Engine& e = g.engine();
    g.camera().backgroundColor = {0, 0, 0, 1};
    SceneObject* back = e.scene.Create("backdrop");
    back->localPosition = {-80, 0, -50};
    backdrop = back->AddComponent<SpriteRenderer>();
    backdrop->size = {100, 100};  // z from -100 to 0
    backdrop->color = {0.8f, 0.1f, 0.1f, 1};
    fish = g.AddFish({300, 1, 1.5f}, {0.1f, 0.8f, 0.1f, 1}, 1.5f);
    SceneObject* canvas = e.scene.Create("canvas");
    canvas->AddComponent<Canvas>();
    // Canvas scale 0.5: the box covers pixels 20..120 each way.
    box = e.scene.Create("box", canvas);
    auto* rt = box->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = {40, 40};
    rt->sizeDelta = {200, 200};
    boxImage = box->AddComponent<UiImage>();
    boxImage->color = {0.1f, 0.1f, 0.9f, 0.8f};
    SceneObject* t = e.scene.Create("text", canvas);
    auto* trt = t->AddComponent<RectTransform>();
    trt->anchorMin = trt->anchorMax = {0.75f, 0.5f};
    trt->sizeDelta = {500, 200};
    text = t->AddComponent<UiText>();
    text->text = "3000";
    text->fontSize = 80;
    text->color = {1, 1, 0, 1};
  }
  // The same moment each time, so that a swimming fish stays put.
  Image Shot() {
    g.engine().time.time -= g.game->options().dt;
    return g.Shot();
  }
  const uint8_t* OnBackdrop(const Image& img) { return RenderedGame::At(img, {200, 300}); }
  const uint8_t* InBox(const Image& img) { return RenderedGame::At(img, {70, 70}); }
  int YellowPixels(const Image& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = img.width / 2; x < img.width; ++x) n += IsYellow(img.Pixel(x, y));
    return n;
  }
};

TEST(RenderKeptLayers, AStillFrameFromKeptLayersLooksLikeOneDrawnAfresh) {
  StillScene s;
  TL_REQUIRE_RENDERER(s.g);
  Image fresh = s.Shot();
  Image kept;
  for (int i = 0; i < 3; ++i) kept = s.Shot();
  EXPECT_EQ(s.g.gl->stats().worldDrawCalls, 0) << "the still backdrop was drawn again";
  ASSERT_EQ(kept.rgba.size(), fresh.rgba.size());
  // The UI blended into its own layer first rounds differently in the last bit.
  int worst = 0;
  for (size_t i = 0; i < kept.rgba.size(); ++i)
    worst = std::max(worst, std::abs(kept.rgba[i] - fresh.rgba[i]));
  EXPECT_LE(worst, 2);
  EXPECT_TRUE(IsRed(s.OnBackdrop(kept)));
  EXPECT_TRUE(IsBlue(s.InBox(kept)));
  EXPECT_GT(s.YellowPixels(kept), 200);
}

TEST(RenderKeptLayers, EveryChangeUnderKeptLayersShowsInTheNextFrame) {
  StillScene s;
  TL_REQUIRE_RENDERER(s.g);
  auto green = std::make_shared<Image>(4, 4);
  for (size_t i = 0; i < green->rgba.size(); i += 4) {
    green->rgba[i + 1] = 220;
    green->rgba[i + 3] = 255;
  }
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool(const Image&)> shows;
  } cases[] = {
      {"backdrop colour",
       [&] {
         s.backdrop->color = {0.1f, 0.1f, 0.9f, 1};
       },
       [&](const Image& i) { return IsBlue(s.OnBackdrop(i)); }},
      {"backdrop picture",
       [&] {
         s.backdrop->color = {1, 1, 1, 1};
         s.backdrop->image = green;
       },
       [&](const Image& i) { return IsGreen(s.OnBackdrop(i)); }},
      {"UI colour",
       [&] {
         s.boxImage->color = {0.9f, 0.1f, 0.1f, 1};
       },
       [&](const Image& i) { return IsRed(s.InBox(i)); }},
      {"UI hidden", [&] { s.box->SetActive(false); },
       [&](const Image& i) { return IsGreen(s.InBox(i)); }},
      {"text", [&] { s.text->text.clear(); },
       [&](const Image& i) { return s.YellowPixels(i) == 0; }},
      {"view moved",
       [&] {
         s.g.camera().gameObject().localPosition.z += 200;  // the backdrop is left behind
       },
       [&](const Image& i) {
         const uint8_t* p = s.OnBackdrop(i);
         return p[0] < 10 && p[1] < 10 && p[2] < 10;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int i = 0; i < 3; ++i) s.Shot();  // kept by now
    c.change();
    EXPECT_TRUE(c.shows(s.Shot()));
  }
}

}  // namespace
}  // namespace tl
