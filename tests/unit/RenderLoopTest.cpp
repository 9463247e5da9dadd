// The window loop's pieces that need no window: frame time smoothing, frame
// pacing, pointer coordinates and the console overlay.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "app/Game.h"
#include "console/ConsoleOverlay.h"
#include "platform/Store.h"
#include "platform/sdl/FramePacer.h"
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

// A window loop on a fake clock: each frame works for `work(k)` seconds, then
// presents; a swap that waits returns at the next refresh. Sleeping
// overshoots by up to half a millisecond, as a real sleep does.
struct PacedLoop {
  FramePacer pacer;
  bool swapWaits;
  double now = 100.0;
  std::vector<double> starts, waits;
  PacedLoop(double hz, bool vsyncGranted, bool swapWaits)
      : pacer(hz, vsyncGranted), swapWaits(swapWaits) {}
  void Run(int frames, const std::function<double(int)>& work) {
    for (int k = 0; k < frames; ++k) {
      const double start = now;
      starts.push_back(start);
      now += work(k);
      if (swapWaits) now = std::ceil(now / pacer.period()) * pacer.period();
      const double wait = pacer.Wait(start, now);
      waits.push_back(wait);
      now += wait + (wait > 0 ? 0.0005 * ((k * 7919) % 11) / 10.0 : 0);
    }
  }
  // Frames started within `seconds` after frame `from` started.
  int FramesWithin(size_t from, double seconds) const {
    int n = 0;
    for (size_t i = from; i < starts.size() && starts[i] < starts[from] + seconds; ++i) ++n;
    return n;
  }
};

TEST(RenderLoop, PacingHoldsTheRefreshGridAndNeverDrifts) {
  PacedLoop loop(60, false, false);
  ASSERT_TRUE(loop.pacer.pacing()) << "no vsync: the clock paces from the first frame";
  const double t = 1.0 / 60;
  loop.Run(3600, [](int k) { return 0.001 + 0.0001 * (k % 80); });  // 1 to 9 ms of work
  for (size_t k = 1; k < loop.starts.size(); ++k) {
    // Frame k starts at its place on the grid, or a sleep's overshoot after.
    const double late = loop.starts[k] - (loop.starts[0] + static_cast<double>(k) * t);
    ASSERT_GE(late, -1e-9) << "frame " << k;
    ASSERT_LT(late, 0.0006) << "frame " << k << ": the grid drifted";
  }
  // Each wait is what is left of the period after the frame's work.
  EXPECT_NEAR(loop.waits[0], t - 0.001, 1e-9);
  EXPECT_NEAR(loop.waits[10], t - 0.002 - (loop.starts[10] - (loop.starts[0] + 10 * t)), 1e-9);
}

TEST(RenderLoop, ALateFrameDoesNotMakeTheNextOneWaitNorHurryTheOnesAfter) {
  PacedLoop loop(60, false, false);
  const double t = 1.0 / 60;
  loop.Run(40, [](int k) { return k == 20 ? 0.040 : 0.004; });
  EXPECT_EQ(loop.waits[20], 0) << "the late frame's successor waits";
  // The grid starts again at the late frame's end: frames after it are a
  // whole period apart, not squeezed to catch up.
  for (size_t k = 22; k < loop.starts.size(); ++k) {
    const double gap = loop.starts[k] - loop.starts[k - 1];
    EXPECT_GT(gap, t - 0.0006) << "frame " << k;
    EXPECT_LT(gap, t + 0.0006) << "frame " << k;
  }
}

TEST(RenderLoop, TheClockPacesOnlyWhenARequestedVsyncDoesNotWait) {
  struct Case {
    const char* what;
    double hz;
    bool swapWaits;
    double work;  // seconds a frame
    bool paces;   // the clock ends up pacing
    int fpsAtLeast, fpsAtMost;
  } cases[] = {
      {"a swap that waits is left alone", 60, true, 0.004, false, 59, 61},
      {"a slow frame on a waiting swap", 60, true, 0.020, false, 29, 31},
      {"a swap that returns at once", 60, false, 0.004, true, 59, 61},
      {"at 144 Hz", 144, false, 0.002, true, 142, 145},
      {"an unknown rate holds 60", 0, false, 0.004, true, 59, 61},
      {"a nonsense rate holds 60", 1e6, false, 0.004, true, 59, 61},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PacedLoop loop(c.hz, true, c.swapWaits);
    loop.Run(600, [&](int) { return c.work; });
    EXPECT_EQ(loop.pacer.pacing(), c.paces);
    // Watching costs the first round of frames at most.
    const size_t from = FramePacer::kWatchFrames + 2;
    const int fps = loop.FramesWithin(from, 1.0);
    EXPECT_GE(fps, c.fpsAtLeast);
    EXPECT_LE(fps, c.fpsAtMost);
  }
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
