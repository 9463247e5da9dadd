// The world pass's resolution chosen from frame-time series: it lowers when
// frames stay over budget, holds, raises again when there is room, and does
// not flicker on noisy or spiky series.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

#include "platform/ResolutionController.h"

namespace tl {
namespace {

// A frame's cost at world scale `s` in frame `i`: fixed work plus fill that
// grows with the world's pixel count, times noise of +-`noise`, with a spike
// of 10x every `spikeEvery` frames (0: none).
struct Load {
  double fixedMs, fillMs;  // fill at full size
  double noise = 0.1;
  int spikeEvery = 0;
};

struct Outcome {
  float finalScale = 1;
  int changes = 0;
  int reversals = 0;  // a step up right after a step down or the other way
};

// Feeds `frames` frames of `load(i)` through the controller, closing the loop:
// each frame's cost depends on the scale the controller chose.
Outcome Simulate(ResolutionController& c, int frames, const std::function<Load(int)>& load,
                 uint32_t seed = 7) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(-1, 1);
  Outcome r;
  int lastDirection = 0;
  for (int i = 0; i < frames; ++i) {
    Load l = load(i);
    float s = c.scale();
    double ms = (l.fixedMs + l.fillMs * s * s) * (1 + l.noise * u(rng));
    if (l.spikeEvery > 0 && i % l.spikeEvery == 0) ms *= 10;
    if (c.AddFrame(ms)) {
      ++r.changes;
      int direction = c.scale() > s ? 1 : -1;
      r.reversals += lastDirection != 0 && direction != lastDirection;
      lastDirection = direction;
    }
  }
  r.finalScale = c.scale();
  return r;
}

struct Case {
  std::string name;
  Load load;
  float finalScale;
  int changes;
};

TEST(ResolutionController, SettlesOnTheLargestScaleThatFitsTheBudget) {
  const Case cases[] = {
      {"fast frames stay at full size", {2, 6, 0.2}, 1.0f, 0},
      {"a tenth under budget stays at full size", {3, 12, 0.3}, 1.0f, 0},
      {"noisy frames around budget step down once", {3, 15, 0.45}, 0.75f, 1},
      {"slow frames step down once", {2, 20}, 0.75f, 1},
      {"very slow frames step down twice", {2, 40}, 0.5f, 2},
      {"noisy, spiky frames over budget at three quarters hold at half",
       {2, 28, 0.45, 11},
       0.5f,
       2},
      {"slower than the lowest scale can help holds there", {20, 40}, 0.5f, 2},
      {"one frame in seven ten times as long changes nothing", {2, 8, 0.2, 7}, 1.0f, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ResolutionController c;
    Outcome r = Simulate(c, 3000, [&](int) { return k.load; });
    EXPECT_FLOAT_EQ(r.finalScale, k.finalScale);
    EXPECT_EQ(r.changes, k.changes);
    EXPECT_EQ(r.reversals, 0);
  }
}

TEST(ResolutionController, RaisesAgainWhenTheLoadDropsAndLowersWhenItReturns) {
  ResolutionController c;
  // Busy for 600 frames, light for 600, busy again.
  auto load = [](int i) { return (i / 600) % 2 == 0 ? Load{2, 40} : Load{2, 6}; };
  Outcome r = Simulate(c, 600, load);
  EXPECT_FLOAT_EQ(r.finalScale, 0.5f);
  ResolutionController d;
  r = Simulate(d, 1200, load);
  EXPECT_FLOAT_EQ(r.finalScale, 1.0f);
  EXPECT_EQ(r.changes, 4);  // two steps down, two steps up
  r = Simulate(d, 600, [](int) { return Load{2, 40}; });
  EXPECT_FLOAT_EQ(r.finalScale, 0.5f);
}

TEST(ResolutionController, DecidesOnlyAfterAWindowOfFramesAtTheNewScale) {
  ResolutionController::Options o;
  o.window = 30;
  ResolutionController c(o);
  int changedAt = -1, secondAt = -1;
  for (int i = 0; i < 200 && secondAt < 0; ++i)
    if (c.AddFrame(100)) (changedAt < 0 ? changedAt : secondAt) = i;
  EXPECT_EQ(changedAt, 59);  // two windows of 30 over budget
  EXPECT_EQ(secondAt, 119);
  EXPECT_FLOAT_EQ(c.scale(), 0.5f);
}

TEST(ResolutionController, APinnedScaleIgnoresMeasurementsUntilUnpinned) {
  ResolutionController c;
  c.Pin(0.5f);
  EXPECT_TRUE(c.pinned());
  Outcome r = Simulate(c, 600, [](int) { return Load{1, 2}; });
  EXPECT_EQ(r.changes, 0);
  EXPECT_FLOAT_EQ(c.scale(), 0.5f);
  c.Pin(7);
  EXPECT_FLOAT_EQ(c.scale(), 1.0f);
  c.Pin(0);
  EXPECT_FALSE(c.pinned());
  for (double bad : {-1.0, std::nan(""), HUGE_VAL}) EXPECT_FALSE(c.AddFrame(bad));
  r = Simulate(c, 600, [](int) { return Load{2, 40}; });
  EXPECT_FLOAT_EQ(r.finalScale, 0.5f);
}

TEST(ResolutionController, AGenerousBudgetKeepsFullSize) {
  ResolutionController c;
  c.SetBudget(1000.0 / 30);
  c.SetBudget(-5);  // ignored
  EXPECT_DOUBLE_EQ(c.budgetMs(), 1000.0 / 30);
  Outcome r = Simulate(c, 900, [](int) { return Load{2, 25}; });
  EXPECT_EQ(r.changes, 0);
}

}  // namespace
}  // namespace tl
