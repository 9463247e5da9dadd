#pragma once
// A game drawn into an offscreen GL context, and test meshes of a known colour.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/Game.h"
#include "app/GlDisplay.h"
#include "platform/Camera.h"
#include "platform/Renderables.h"
#include "platform/Store.h"
#include "platform/gl/GlRenderer.h"
#include "platform/headless/NullRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace tl::test {

// A closed, fish-like ellipsoid of one colour: `length` along z (forward),
// `height` along y; bend runs 0 at the nose to 1 at the tail.
inline MeshRef MakeTestFish(Color color, float length = 1.0f, float height = 0.45f) {
  auto m = std::make_shared<Mesh>();
  m->name = "test-fish";
  const int rings = 16, segments = 16;
  for (int i = 0; i <= rings; ++i) {
    float t = static_cast<float>(i) / rings;  // 0 nose .. 1 tail
    float a = t * 3.14159265f;
    float z = std::cos(a) * length * 0.5f, r = std::sin(a);
    for (int j = 0; j <= segments; ++j) {
      float b = static_cast<float>(j) / segments * 6.2831853f;
      Vec3 n{r * std::cos(b), r * std::sin(b), std::cos(a)};
      MeshVertex v;
      v.position = {n.x * height * 0.3f, n.y * height * 0.5f, z};
      v.normal = n.Normalized();
      v.color = color;
      v.bend = t;
      m->vertices.push_back(v);
    }
  }
  for (int i = 0; i < rings; ++i)
    for (int j = 0; j < segments; ++j) {
      uint32_t a = static_cast<uint32_t>(i * (segments + 1) + j), b = a + segments + 1;
      m->indices.insert(m->indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  m->ComputeBounds();
  return m;
}

// An offscreen window of `width` x `height` pixels and a GL renderer with the
// UI font for it, the world's scale pinned; the renderer is null (and `error` says why) when either
// cannot be made.
inline std::unique_ptr<gl::GlRenderer> OpenOffscreenRenderer(int width, int height,
                                                             std::unique_ptr<SdlWindow>& window,
                                                             std::string* error) {
  WindowOptions wo;
  wo.offscreen = true;
  wo.width = width;
  wo.height = height;
  GlDisplay display;
  bool opened = OpenGlDisplay(wo, 1024, display, error);
  window = std::move(display.window);
  if (opened && !display.textError.empty() && error) *error = display.textError;
  if (!opened) return nullptr;
  // The world at half size, as the tests' images were made, whatever the
  // frames cost.
  if (display.renderer) display.renderer->PinWorldScale(0.5f);
  return std::move(display.renderer);
}

// A game in offscreen mode with the GL renderer, `width` x `height` pixels.
struct RenderedGame {
  std::unique_ptr<SdlWindow> window;
  gl::GlRenderer* gl = nullptr;
  std::unique_ptr<Game> game;
  std::string error;

  explicit RenderedGame(int width = 320, int height = 180, uint64_t seed = 1) {
    auto r = OpenOffscreenRenderer(width, height, window, &error);
    if (!r) return;
    gl = r.get();
    GameOptions o;
    o.mode = RunMode::Offscreen;
    o.seed = seed;
    o.screenWidth = window->drawableWidth();
    o.screenHeight = window->drawableHeight();
    game = std::make_unique<Game>(o, std::make_unique<MemoryStore>(), nullptr, std::move(r));
    // The tests draw scenes of their own: the game's menus and aquarium are
    // put away, only its camera stays.
    for (auto& obj : game->engine().scene.objects())
      if (!obj->parent() && obj.get() != &game->engine().mainCamera->gameObject())
        obj->SetActive(false);
  }
  ~RenderedGame() {
    // GL objects go before the context does.
    if (game) game->SetRenderer(std::make_unique<NullRenderer>());
  }
  bool ok() const { return game && game->started(); }
  Engine& engine() { return game->engine(); }
  Camera& camera() { return *engine().mainCamera; }

  SceneObject* AddFish(Vec3 at, Color color, float scale = 1) {
    SceneObject* o = engine().scene.Create("fish");
    o->localPosition = at;
    o->localScale = {scale, scale, scale};
    o->AddComponent<MeshRenderer>()->mesh = MakeTestFish(color);
    return o;
  }
  Image Shot() {
    game->Frame();
    Image img;
    EXPECT_TRUE(game->renderer().Capture(img));
    return img;
  }
  // Pixel at a screen point (origin bottom left), as RGBA bytes.
  static const uint8_t* At(const Image& img, Vec2 screen) {
    int x = std::clamp(static_cast<int>(screen.x), 0, img.width - 1);
    int y = std::clamp(img.height - 1 - static_cast<int>(screen.y), 0, img.height - 1);
    return img.Pixel(x, y);
  }
  Vec2 ScreenOf(Vec3 world) {
    Vec3 s = camera().WorldToScreenPoint(world);
    return {s.x, s.y};
  }
};

#define TL_REQUIRE_RENDERER(fixture) \
  ASSERT_TRUE((fixture).ok()) << "no offscreen GL renderer: " << (fixture).error

}  // namespace tl::test
