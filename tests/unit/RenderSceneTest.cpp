// The GL renderer drawing a game's scene offscreen: fish where fish are,
// depth order, effects, UI and repeatable frames.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "art/Icons.h"
#include "platform/Effects.h"
#include "platform/Ui.h"

namespace tl {
namespace {

using test::RenderedGame;

// The 60-step lead over both other channels, more than the 120 floor, rejects white and grey:
// {0.9, 0.1, 0.1} is about 230, 26, 26 before shading and passes, while 255, 255, 255 fails.
bool IsRed(const uint8_t* p) { return p[0] > 120 && p[0] > p[1] + 60 && p[0] > p[2] + 60; }
bool IsGreen(const uint8_t* p) { return p[1] > 120 && p[1] > p[0] + 60 && p[1] > p[2] + 60; }
// Sum of the three colour differences, 0 to 765. Alpha is left out, so thresholds such as 3 or 30
// are totals over the channels, not limits for each one.
int Diff(const uint8_t* a, const uint8_t* b) {
  return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

TEST(RenderScene, FishAppearAtTheirScreenPositionsOverTheBackground) {
  RenderedGame g;
  TL_REQUIRE_RENDERER(g);
  // World x is depth, with larger values nearer the viewer; y is height and z runs across the
  // screen. The two fish differ in all three, so a mix-up of axes or a mirrored view would miss
  // them.
  Vec3 left{300, 1, -2.5f}, right{100, -1, 2.5f};
  g.AddFish(left, {0.9f, 0.1f, 0.1f, 1}, 1.5f);
  g.AddFish(right, {0.9f, 0.1f, 0.1f, 1}, 1.5f);
  Image img = g.Shot();
  ASSERT_EQ(img.width, 320);
  ASSERT_EQ(img.height, 180);
  EXPECT_TRUE(IsRed(RenderedGame::At(img, g.ScreenOf(left))));
  EXPECT_TRUE(IsRed(RenderedGame::At(img, g.ScreenOf(right))));
  // Away from the fish is the camera's background colour.
  Color bg = g.camera().backgroundColor;
  // Below the left fish and level with the right one: a height and a side that are each used by a
  // fish, but not together.
  const uint8_t* empty = RenderedGame::At(img, g.ScreenOf({0, -1, -2.5f}));
  EXPECT_NEAR(empty[0], bg.r * 255, 2);
  EXPECT_NEAR(empty[2], bg.b * 255, 2);
  // Alpha is opaque everywhere, whatever blending left behind.
  for (size_t i = 3; i < img.rgba.size(); i += 4) ASSERT_EQ(img.rgba[i], 255);
}

TEST(RenderScene, BackdropAtTheBackSitsBehindFishAndNearerFishHideFartherOnes) {
  RenderedGame g;
  TL_REQUIRE_RENDERER(g);
  // A huge green backdrop created last, at the far depth of -80.
  g.AddFish({200, 0, 0}, {0.9f, 0.1f, 0.1f, 1}, 2);
  // Overlaps the red fish only in part. It sits 1 unit to the right, so the red one can still be
  // sampled half a unit left of its own centre.
  SceneObject* nearer = g.AddFish({600, 0, 1.0f}, {0.1f, 0.1f, 0.9f, 1}, 2);
  // Being created after both fish, the backdrop would cover them if creation order decided what is
  // in front. The red sample below therefore shows that depth decides.
  SceneObject* back = g.engine().scene.Create("backdrop");
  back->localPosition = {-80, 0, 0};
  auto* sprite = back->AddComponent<SpriteRenderer>();
  sprite->size = {100, 100};
  sprite->color = {0.1f, 0.8f, 0.1f, 1};
  Image img = g.Shot();
  EXPECT_TRUE(IsRed(RenderedGame::At(img, g.ScreenOf({0, 0, -0.5f}))));
  EXPECT_TRUE(IsGreen(RenderedGame::At(img, g.ScreenOf({0, 2.5f, -3}))));
  const uint8_t* overlap = RenderedGame::At(img, g.ScreenOf(nearer->position()));
  EXPECT_GT(overlap[2], overlap[0] + 60) << "the nearer blue fish is drawn over the red one";
}

TEST(RenderScene, TheWorldIsDrawnAtItsScaleAndItsFloorPassMeasuredAfterAFrame) {
  RenderedGame g;
  TL_REQUIRE_RENDERER(g);
  // This has to come before the first Shot(): a negative result stands for "no measurement", and
  // the same call must turn positive once frames have been drawn.
  EXPECT_LT(g.gl->MeasureFloorMs(3), 0) << "nothing to measure before a frame";
  g.AddFish({300, 0, 0}, {0.9f, 0.1f, 0.1f, 1}, 3);
  // Pixels 2k and 2k+1 of a row that differ: none when every world pixel is
  // shown doubled.
  auto splitPairs = [](const Image& img) {
    // Pairs start at even x, matching the grid of a half-size world: at scale 0.5 the 320 pixel
    // row comes from 160 world pixels. A pair starting at odd x would straddle two of them.
    int n = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x + 1 < img.width; x += 2)
        n += Diff(img.Pixel(x, y), img.Pixel(x + 1, y)) > 0;
    return n;
  };
  EXPECT_FLOAT_EQ(g.gl->worldScale(), 0.5f);
  EXPECT_EQ(splitPairs(g.Shot()), 0);
  // The same scene is drawn again at one world pixel per screen pixel. Only then may neighbours
  // within a pair differ, which also shows that the zero count above was not due to an empty
  // picture.
  g.gl->PinWorldScale(1);
  Image full = g.Shot();
  EXPECT_GT(splitPairs(full), 20) << "the fish's edges at full resolution";
  EXPECT_TRUE(IsRed(RenderedGame::At(full, g.ScreenOf({300, 0, 0}))));
  EXPECT_GT(g.gl->MeasureFloorMs(3), 0);
}

TEST(RenderScene, InactiveObjectsAndHiddenMeshesDrawNothing) {
  RenderedGame g;
  TL_REQUIRE_RENDERER(g);
  Vec3 at{300, 0, 0};
  SceneObject* parent = g.engine().scene.Create("group");
  SceneObject* fish = g.AddFish(at, {0.9f, 0.1f, 0.1f, 1}, 2);
  fish->SetParent(parent);
  // The fish itself stays active here, so it can only vanish by way of its parent. The mesh switch
  // is then tested alone, with the parent active again.
  parent->SetActive(false);
  EXPECT_FALSE(IsRed(RenderedGame::At(g.Shot(), g.ScreenOf(at))));
  parent->SetActive(true);
  fish->GetComponent<MeshRenderer>()->enabled = false;
  EXPECT_FALSE(IsRed(RenderedGame::At(g.Shot(), g.ScreenOf(at))));
  fish->GetComponent<MeshRenderer>()->enabled = true;
  // The positive check comes last and keeps the two negative ones honest: it proves that the
  // sampled point does lie on the fish.
  EXPECT_TRUE(IsRed(RenderedGame::At(g.Shot(), g.ScreenOf(at))));
}

TEST(RenderScene, FishSharingAMeshAreOneDrawCall) {
  RenderedGame g;
  TL_REQUIRE_RENDERER(g);
  MeshRef shared = test::MakeTestFish({0.8f, 0.5f, 0.2f, 1});
  for (int i = 0; i < 40; ++i) {
    SceneObject* o = g.engine().scene.Create("fish");
    o->localPosition = {static_cast<float>(i * 10), static_cast<float>(i % 5) - 2,
                        static_cast<float>(i % 8) - 4};
    auto* mr = o->AddComponent<MeshRenderer>();
    mr->mesh = shared;
    // Each fish gets its own phase, from 0 to 0.975, so differing swim poses must not split the
    // shared draw call.
    mr->swimPhase = static_cast<float>(i) / 40;
  }
  // One fish outside the shared mesh brings the expected count to 2: one call for the 40 and one
  // for this fish. It shows that the counter does grow with a second mesh.
  g.AddFish({0, 0, 0}, {1, 0, 0, 1});
  g.Shot();
  EXPECT_EQ(g.gl->stats().meshDrawCalls, 2);
}

TEST(RenderScene, SameSeedAndStepsGiveTheSameImage) {
  // Each call builds a whole new game, so nothing carries over between the two runs. The picture
  // is handed back through `out`, and the check that `a` is not empty keeps two missing pictures
  // from passing as equal.
  auto render = [](std::vector<uint8_t>& out) {
    RenderedGame g(320, 180, 7);
    TL_REQUIRE_RENDERER(g);
    for (int i = 0; i < 6; ++i) {
      // The places come from the engine's own random numbers, so the seed matters. Values in a
      // braced list are evaluated left to right, which fixes that y is drawn before z; separate
      // function arguments would not promise that.
      SceneObject* f = g.AddFish({static_cast<float>(i * 100), g.engine().random.Range(-2.0f, 2.0f),
                                  g.engine().random.Range(-4.0f, 4.0f)},
                                 {0.2f + 0.1f * i, 0.6f, 0.3f, 1});
      f->GetComponent<MeshRenderer>()->swimAmplitude = 0.2f;
    }
    SceneObject* fx = g.engine().scene.Create("fx");
    fx->localPosition = {800, 0, 0};
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->kind = "bubbles";
    ps->loop = true;
    ps->Play();
    for (int i = 0; i < 10; ++i) g.game->Frame();
    out = g.Shot().rgba;
  };
  std::vector<uint8_t> a, b;
  render(a);
  render(b);
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(a == b);
}

TEST(RenderScene, EveryEffectKindDrawsAroundItsObjectWhilePlaying) {
  RenderedGame g;
  TL_REQUIRE_RENDERER(g);
  g.camera().backgroundColor = {0, 0, 0, 1};
  // The reference for every kind in the loop. It stays valid only because each effect is stopped
  // and its object destroyed before the next one is made.
  Image blank = g.Shot();
  for (const char* kind : {"appear", "ripple", "hit0", "hit1", "hit2", "hit3", "stun", "caught",
                           "bubbles", "something-new"}) {
    SCOPED_TRACE(kind);
    SceneObject* o = g.engine().scene.Create(kind);
    o->localPosition = {500, 0, 0};
    o->localScale = {3, 3, 3};
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->kind = kind;
    ps->duration = 2;
    ps->loop = true;
    ps->Play();
    // Gives the effect time to build up before it is judged. Looping keeps it from running out
    // meanwhile.
    for (int i = 0; i < 20; ++i) g.game->Frame();
    Image img = g.Shot();
    int changed = 0;
    for (size_t i = 0; i < img.rgba.size(); i += 4)
      changed += Diff(&img.rgba[i], &blank.rgba[i]) > 30;
    EXPECT_GT(changed, 20);
    ps->Stop();
    // Stopping must clear the effect by the very next frame, and the comparison is byte for byte,
    // so even one faint leftover particle fails it.
    Image stopped = g.Shot();
    EXPECT_TRUE(stopped.rgba == blank.rgba) << "a stopped effect leaves nothing behind";
    g.engine().scene.Destroy(o);
  }
}

// UI: an image on a canvas, in reference units scaled to the screen.
struct UiBox {
  // Both pointers are handles into the scene, which holds the object and its component. Do not use
  // either after scene.Destroy(obj).
  SceneObject* obj;
  UiImage* image;
};
// Anchors and pivot all sit at the bottom left, so `pos` is the box's lower left corner and `size`
// its full extent. At canvas scale 0.5, {100, 100} with {200, 200} covers pixels 50 to 150 each
// way.
UiBox AddBox(Engine& e, SceneObject* canvas, Vec2 pos, Vec2 size, Color c) {
  SceneObject* o = e.scene.Create("box", canvas);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0, 0};
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  auto* img = o->AddComponent<UiImage>();
  img->color = c;
  return {o, img};
}

TEST(RenderScene, UiImagesFollowFillButtonStateAndCanvasOrder) {
  RenderedGame g(640, 360);
  TL_REQUIRE_RENDERER(g);
  Engine& e = g.engine();
  // The canvas that must end up in front is created first, so drawing in creation order would put
  // the green box over the red one and fail.
  SceneObject* top = e.scene.Create("top");
  top->AddComponent<Canvas>()->sortingOrder = 5;
  SceneObject* under = e.scene.Create("under");
  under->AddComponent<Canvas>()->sortingOrder = -1;
  // Canvas scale is 0.5 here: 1280x720 reference units on 640x360 pixels.
  AddBox(e, top, {100, 100}, {200, 200}, {1, 0, 0, 1});
  AddBox(e, under, {100, 100}, {400, 200}, {0, 1, 0, 1});
  // Covers pixels 350 to 450 across. With half of it filled the edge lies at 400, and the samples
  // at 370 and 430 stand 30 pixels to either side.
  UiBox fill = AddBox(e, top, {700, 100}, {200, 200}, {1, 0, 0, 1});
  fill.image->fill = UiImage::Fill::Horizontal;
  fill.image->fillAmount = 0.5f;
  UiBox button = AddBox(e, top, {100, 400}, {200, 100}, {1, 1, 1, 1});
  auto* b = button.obj->AddComponent<UiButton>();
  b->pressed = true;
  Image img = g.Shot();
  EXPECT_TRUE(IsRed(RenderedGame::At(img, {100, 100})));    // higher order on top
  EXPECT_TRUE(IsGreen(RenderedGame::At(img, {220, 100})));  // the lower one shows beside it
  EXPECT_TRUE(IsRed(RenderedGame::At(img, {370, 100})));    // left half of the fill
  EXPECT_FALSE(IsRed(RenderedGame::At(img, {430, 100})));   // right half empty
  // The button covers pixels 50 to 150 by 200 to 250, so this is its centre. Its image is white,
  // which lets the pressed tint be read straight from the channel: 0.78 * 255 is about 199.
  const uint8_t* pressed = RenderedGame::At(img, {100, 225});
  EXPECT_NEAR(pressed[0], 0.78 * 255, 3);
  b->pressed = false;
  img = g.Shot();
  EXPECT_GE(RenderedGame::At(img, {100, 225})[0], 250);
}

TEST(RenderScene, ModelsInsideTheUiDrawInTreeOrderAtTheirCanvasPlace) {
  RenderedGame g(640, 360);
  TL_REQUIRE_RENDERER(g);
  Engine& e = g.engine();
  SceneObject* canvas = e.scene.Create("canvas");
  canvas->AddComponent<Canvas>();
  // Canvas scale 0.5: the green box covers pixels 50..250 x 50..150.
  UiBox under = AddBox(e, canvas, {100, 100}, {400, 200}, {0, 1, 0, 1});
  // A child of the green box, so in tree order it comes after that box and before the box added to
  // the canvas later. Its centre is at canvas 300, 200, which is pixel 150, 100.
  SceneObject* fish = e.scene.Create("fish", under.obj);
  fish->localPosition = {200, 100, -100};       // canvas units from the box's pivot, z towards us
  fish->localRotation = Quat::Euler(0, 90, 0);  // side on, nose to the right
  // The mesh is 1 unit long, so 200 canvas units at scale 0.5 give 100 pixels, from 100 to 200.
  // The samples at 108 and 90 lie just inside and just outside the left end.
  fish->localScale = {200, 200, 200};
  fish->AddComponent<MeshRenderer>()->mesh = test::MakeTestFish({0.9f, 0.1f, 0.1f, 1});
  // A later box covers the right half of the fish (pixels 150..250).
  AddBox(e, canvas, {300, 100}, {200, 200}, {0.1f, 0.1f, 1, 1});
  Image img = g.Shot();
  EXPECT_TRUE(IsRed(RenderedGame::At(img, {125, 100}))) << "over the box before it";
  EXPECT_TRUE(IsRed(RenderedGame::At(img, {108, 100}))) << "the nose end reaches 100 px";
  const uint8_t* covered = RenderedGame::At(img, {175, 100});
  EXPECT_GT(covered[2], covered[0] + 60) << "under the box after it";
  EXPECT_TRUE(IsGreen(RenderedGame::At(img, {125, 140}))) << "a 22 px tall body, not more";
  EXPECT_TRUE(IsGreen(RenderedGame::At(img, {90, 100})));
}

TEST(RenderScene, SlicedSpritesKeepTheirCornerPixelsAtEveryPanelSize) {
  RenderedGame g(640, 360);
  TL_REQUIRE_RENDERER(g);
  g.gl->SetSpriteSource([](const std::string& name) { return art::MakeIcon(name); });
  Engine& e = g.engine();
  SceneObject* canvas = e.scene.Create("canvas");
  canvas->AddComponent<Canvas>();
  for (const char* sprite : {"panel", "button"}) {
    SCOPED_TRACE(sprite);
    // Canvas scale 0.5: a 32 px border shows as 16 px. Pixels 50..150 square
    // and 200..600 x 50..300; the large one also at a half-pixel place.
    UiBox small = AddBox(e, canvas, {100, 100}, {200, 200}, {1, 1, 1, 1});
    // Its left edge falls at 401 * 0.5 = 200.5 and its right edge at 600.5. The test expects both
    // to land on the next whole pixel, 201 and 601, so the width stays 400.
    UiBox large = AddBox(e, canvas, {401, 100}, {800, 500}, {1, 1, 1, 1});
    small.image->sprite = large.image->sprite = sprite;
    Image img = g.Shot();
    const int b = 16;
    struct Box {
      int x0, y0, x1, y1;
    };
    // x1 and y1 are one past the last pixel, hence the extra -1 where a corner is counted inwards
    // from them.
    const Box boxes[2] = {{50, 50, 150, 150}, {201, 50, 601, 300}};
    const uint8_t* background = RenderedGame::At(img, {20, 20});
    int differing = 0, inked = 0;
    for (int corner = 0; corner < 4; ++corner)
      for (int dy = 0; dy < b; ++dy)
        for (int dx = 0; dx < b; ++dx) {
          const uint8_t* p[2];
          for (int i = 0; i < 2; ++i) {
            const Box& r = boxes[i];
            // Bit 0 of `corner` picks the right side and bit 1 the top, and dx, dy count inwards
            // from the outer edge. For corner 3 at dx = dy = 0 that is 149, 149 in the small box
            // and 600, 299 in the large one.
            int x = corner & 1 ? r.x1 - 1 - dx : r.x0 + dx;
            int y = corner & 2 ? r.y1 - 1 - dy : r.y0 + dy;
            p[i] = RenderedGame::At(img, {static_cast<float>(x), static_cast<float>(y)});
          }
          differing += Diff(p[0], p[1]) > 3;
          inked += Diff(p[0], background) > 60;
        }
    // Each corner is compared with the same corner of the other box, so the art need not be
    // symmetrical. None of the 4 * 16 * 16 = 1024 pixels may differ by more than 3 in total.
    EXPECT_EQ(differing, 0);
    // The corners hold the rounded outline, not background alone.
    EXPECT_GT(inked, 4 * b);
    // The next sprite reuses the same places, so boxes left behind would be drawn along with it
    // and could spoil the comparison.
    e.scene.Destroy(small.obj);
    e.scene.Destroy(large.obj);
  }
}

TEST(RenderScene, TextsDrawInkInsideTheirRectangles) {
  RenderedGame g(640, 360);
  TL_REQUIRE_RENDERER(g);
  g.camera().backgroundColor = {0, 0, 0, 1};
  Engine& e = g.engine();
  SceneObject* canvas = e.scene.Create("c");
  canvas->AddComponent<Canvas>();
  SceneObject* o = e.scene.Create("t", canvas);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
  rt->sizeDelta = {600, 100};
  auto* t = o->AddComponent<UiText>();
  // Three scripts in one string, so a single run of text has to find glyphs for Hangul, a Chinese
  // character and Cyrillic.
  t->text = "물고기 魚 Ж";
  t->fontSize = 60;
  t->color = {1, 1, 0, 1};
  SceneObject* world = e.scene.Create("coin text");
  world->localPosition = {901, -3, 0};
  auto* tm = world->AddComponent<TextMesh>();
  tm->text = "+500";
  tm->characterSize = 1.0f;
  tm->color = {0, 1, 1, 1};
  Image img = g.Shot();
  int yellow = 0, cyan = 0, outside = 0;
  UiRect box = e.ui.ScreenRect(*o);
  Vec2 coin = g.ScreenOf(world->position());
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      const uint8_t* p = img.Pixel(x, y);
      // Image rows count down from the top while UI rectangles count up from the bottom, so row 0
      // becomes y = 359 here.
      Vec2 s{static_cast<float>(x), static_cast<float>(img.height - 1 - y)};
      bool isYellow = p[0] > 200 && p[1] > 200 && p[2] < 80;
      yellow += isYellow && box.Contains(s);
      outside += isYellow && !box.Contains(s);
      // The world text is looked for within 40 pixels above or below its anchor and at any x.
      // Yellow needs low blue and cyan needs low red, so no pixel counts for both texts.
      cyan += p[1] > 200 && p[2] > 200 && p[0] < 80 && std::fabs(s.y - coin.y) < 40;
    }
  EXPECT_GT(yellow, 300);
  EXPECT_EQ(outside, 0);
  EXPECT_GT(cyan, 50);
}

TEST(RenderScene, TheWorldFillsOnlyTheCameraViewportAtItsPlace) {
  RenderedGame g;
  TL_REQUIRE_RENDERER(g);
  // The right half of the screen at full height. A fish at z = 0 belongs in the middle of that
  // half, at 0.75 * 320 = 240, not at the screen's centre.
  g.camera().rect = {0.5f, 0, 0.5f, 1};
  Vec3 fish{300, 0, 0};
  g.AddFish(fish, {0.9f, 0.1f, 0.1f, 1}, 1.5f);
  Image img = g.Shot();
  Vec2 at = g.ScreenOf(fish);
  EXPECT_NEAR(at.x, img.width * 0.75f, 2);
  EXPECT_TRUE(IsRed(RenderedGame::At(img, at)));
  // Outside the viewport the screen keeps its black; inside, away from the
  // fish, is the camera's background.
  const uint8_t* outside = RenderedGame::At(img, {img.width * 0.25f, img.height * 0.5f});
  EXPECT_LT(outside[0] + outside[1] + outside[2], 6);
  Color bg = g.camera().backgroundColor;
  // About 6 pixels inside the viewport's left edge at x = 160 and near the top, so a viewport that
  // starts too far right would show up here.
  const uint8_t* inside = RenderedGame::At(img, {img.width * 0.52f, img.height * 0.9f});
  EXPECT_NEAR(inside[2], bg.b * 255, 2);
}

}  // namespace
}  // namespace tl
