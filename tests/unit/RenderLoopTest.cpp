// The window loop's pieces that need no window: frame time smoothing,
// pointer coordinates and the console overlay.
#include <gtest/gtest.h>

#include "app/Game.h"
#include "console/ConsoleOverlay.h"
#include "platform/Store.h"
#include "platform/sdl/FrameTimer.h"
#include "platform/sdl/SdlWindow.h"

namespace tl {
namespace {

TEST(RenderLoop, FrameTimeIsSmoothedAndKeptInASaneRange) {
  FrameTimer t;
  // A steady 144 Hz converges to it.
  for (int i = 0; i < 60; ++i) t.Tick(1.0 / 144);
  EXPECT_NEAR(t.smoothed(), 1.0f / 144, 1e-4f);
  // One long stall moves the step a little, never past 1/10 s.
  float afterStall = t.Tick(3.0);
  EXPECT_LE(afterStall, FrameTimer::kMax);
  EXPECT_LT(afterStall, 0.03f);
  // Jitter between 10 and 23 ms averages out.
  for (int i = 0; i < 200; ++i) t.Tick(i % 2 ? 0.010 : 0.0233);
  EXPECT_NEAR(t.smoothed(), (0.010f + 0.0233f) / 2, 0.003f);
  // Nonsense measurements stay in range.
  for (double bad : {0.0, -1.0, 1e9}) {
    float dt = t.Tick(bad);
    EXPECT_GE(dt, FrameTimer::kMin);
    EXPECT_LE(dt, FrameTimer::kMax);
  }
  t.Reset();
  EXPECT_FLOAT_EQ(t.smoothed(), 1.0f / 60);
}

TEST(RenderLoop, PointerPositionsBecomeDrawablePixelsFromTheBottomLeft) {
  struct Case {
    float x, y;
    int ww, wh, dw, dh;
    Vec2 want;
  } cases[] = {
      {0, 0, 1280, 720, 1280, 720, {0, 720}},
      {100, 700, 1280, 720, 1280, 720, {100, 20}},
      {100, 700, 1280, 720, 2560, 1440, {200, 40}},  // high-DPI: twice the pixels
      {640, 360, 640, 360, 1280, 720, {1280, 0}},
  };
  for (const Case& c : cases) {
    Vec2 p = SdlWindow::ToDrawable(c.x, c.y, c.ww, c.wh, c.dw, c.dh);
    EXPECT_FLOAT_EQ(p.x, c.want.x);
    EXPECT_FLOAT_EQ(p.y, c.want.y);
  }
}

TEST(RenderLoop, ConsoleOverlayRunsCommandsAndShowsTheirOutput) {
  GameOptions o;
  Game game(o, std::make_unique<MemoryStore>());
  ASSERT_TRUE(game.started());
  ConsoleOverlay overlay(game);
  EXPECT_FALSE(overlay.open());
  overlay.Toggle();
  EXPECT_TRUE(overlay.open());
  overlay.Type("set Data.fishCoin 1234");
  EXPECT_TRUE(overlay.Submit());
  overlay.Type("get Data.fishCoin");
  EXPECT_TRUE(overlay.Submit());
  overlay.Type("bogus");
  EXPECT_TRUE(overlay.Submit());
  auto lines = overlay.Lines();
  auto has = [&](const std::string& s) {
    for (auto& l : lines)
      if (l.find(s) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("> get Data.fishCoin"));
  EXPECT_TRUE(has("Data.fishCoin = 1234"));
  EXPECT_TRUE(has("unknown command bogus"));
  EXPECT_EQ(lines.back(), "> _");

  // History walks back through what was run, and forward to an empty line.
  overlay.HistoryUp();
  EXPECT_EQ(overlay.input(), "bogus");
  overlay.HistoryUp();
  overlay.HistoryUp();
  overlay.HistoryUp();
  EXPECT_EQ(overlay.input(), "set Data.fishCoin 1234");
  overlay.HistoryDown();
  overlay.HistoryDown();
  overlay.HistoryDown();
  EXPECT_EQ(overlay.input(), "");

  // Backspace removes whole characters.
  overlay.Type("a물");
  overlay.Backspace();
  EXPECT_EQ(overlay.input(), "a");
  overlay.Backspace();

  // Quitting from the overlay ends the game loop.
  overlay.Type("app quit");
  EXPECT_FALSE(overlay.Submit());
  EXPECT_TRUE(game.quitSent());
}

TEST(RenderLoop, ConsoleOverlayKeepsABoundedScrollback) {
  Game game(GameOptions{}, std::make_unique<MemoryStore>());
  ConsoleOverlay overlay(game);
  for (size_t i = 0; i < ConsoleOverlay::kScrollback + 50; ++i) {
    overlay.Type("get Data.fishCoin");
    overlay.Submit();
  }
  EXPECT_EQ(overlay.Lines().size(), ConsoleOverlay::kScrollback + 1);
}

}  // namespace
}  // namespace tl
