/*
 * Paints underwater backgrounds in code: one aquarium picture, and a pair of stage tiles that join
 * into an endless loop. Each maker first computes what depends on the column alone, such as
 * outlines and light beams, then hands a paint function to PaintInStrips. That function fills the
 * rows its canvas covers, from Y0 to Y1, and draws plants and other shapes over them, later ones
 * on top. Its random generator is created inside it from a fixed seed, so each run repeats the
 * same placements and pieces cut by a strip's edge line up.
 */
#include "art/Backdrops.h"

#include <cmath>

#include "art/Canvas.h"

namespace tl::art {
namespace {

using namespace detail;

// Soft beams slanting down from the surface, as a 1D profile across the beams.
// With period > 0 the profile wraps, so beams continue across tile seams.
std::vector<float> RayProfile(int size, int count, uint32_t seed, int period) {
  std::vector<float> p(size, 0.0f);
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    // With a period, each beam gets its own slot and lands somewhere in the middle 80 percent of
    // it: of 12 beams, the one with i = 3 falls between 3.1 and 3.9 twelfths of the period. This
    // keeps the beams spread out. Without a period, a centre can fall anywhere in the profile.
    float centre =
        period > 0 ? (i + rng.Range(0.1f, 0.9f)) * period / count : rng.Range(0, 1.0f * size);
    float width = rng.Range(12, 55), strength = rng.Range(0.04f, 0.11f);
    for (int u = 0; u < size; ++u) {
      float d = std::fabs(u - centre);
      // Takes the shorter way round the loop. For a period of 100, position 98 is 94 from a beam
      // centred at 4 going directly, but 6 across the seam.
      if (period > 0) d = std::min(d, std::fabs(d - period));
      if (d < width * 3) p[u] += strength * std::exp(-(d * d) / (width * width));
    }
  }
  return p;
}

void Seaweed(Canvas& c, float bx, float by, float height, float width, float phase, Color base,
             Color tip, bool leaves) {
  const int n = 14;
  V2 prev{bx, by};
  for (int k = 1; k <= n; ++k) {
    float s = static_cast<float>(k) / n;
    // y grows downwards, so the stalk rises from by to by - height. The final factor s keeps the
    // root fixed and lets the sway grow to at most 12 percent of the height at the tip.
    V2 p{bx + height * 0.12f * std::sin(s * 4.0f + phase) * s, by - height * s};
    float r = Lerp(width, width * 0.25f, s);
    Color col = Mix(base, tip, s);
    V2 a = prev;
    c.Shape(
        std::min(a.x, p.x) - r - 2, std::min(a.y, p.y) - r - 2, std::max(a.x, p.x) + r + 2,
        std::max(a.y, p.y) + r + 2, [=](float x, float y) { return SdCapsule(x, y, a, p, r); },
        [=](float, float, float) { return col; });
    // Leaves sit on the even joints 2 to 12 and alternate: 4, 8 and 12 point right, 2, 6 and 10
    // left. They get shorter towards the tip.
    if (leaves && k % 2 == 0 && k < n) {
      float side = (k % 4 == 0) ? 1.0f : -1.0f, len = width * 3.2f * (1.1f - s * 0.5f);
      V2 tipPt{p.x + side * len, p.y - len * 0.6f};
      Color lc = Mix(col, tip, 0.4f);
      c.Shape(
          std::min(p.x, tipPt.x) - 8, tipPt.y - 8, std::max(p.x, tipPt.x) + 8, p.y + 8,
          [=](float x, float y) { return SdCapsule(x, y, p, tipPt, width * 0.45f); },
          [=](float, float, float) { return lc; });
    }
    prev = p;
  }
}

void Rock(Canvas& c, float cx, float cy, float rx, float ry, Color base, uint32_t seed) {
  Rng rng(seed);
  float ph = rng.Range(0, 6.28f), wob = rng.Range(0.04f, 0.1f);
  // Scales the ellipse to a unit circle, bends its edge with two sine waves, and multiplies by the
  // smaller radius to get back to roughly pixels. The waves take whole multiples of the angle, 3
  // and 7, so the outline closes where atan2 jumps from pi to -pi.
  auto sdf = [=](float x, float y) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry, a = std::atan2(dy, dx);
    return (Len(dx, dy) - 1 - wob * std::sin(3 * a + ph) - 0.04f * std::sin(7 * a)) *
           std::min(rx, ry);
  };
  auto shade = [=](float x, float y, float d) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    float light = Clamp(0.85f - 0.35f * dx - 0.5f * dy, 0.35f, 1.25f);
    float speck = 0.92f + 0.08f * Hash2(static_cast<int>(x / 3), static_cast<int>(y / 3), seed);
    float rim = Smooth(-6, 0, d) * 0.25f;
    return Scale(base, light * speck * (1 - rim));
  };
  c.Shape(cx - rx * 1.2f, cy - ry * 1.2f, cx + rx * 1.2f, cy + ry * 1.2f, sdf, shade, 1.5f);
}

void Bubble(Canvas& c, float cx, float cy, float r) {
  c.Shape(
      cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2,
      [=](float x, float y) { return SdCircle(x, y, cx, cy, r); },
      [=](float x, float y, float d) {
        float rim = Smooth(-r * 0.45f, 0, d);
        float hl = Smooth(r * 0.45f, 0, Len(x - cx + r * 0.35f, y - cy + r * 0.35f));
        return Color{0.85f, 0.95f, 1.0f, 0.12f + 0.5f * rim + 0.6f * hl};
      });
}

}  // namespace

ImageRef MakeAquariumBackdrop() {
  const int w = kAquariumBackdropWidth, h = kAquariumBackdropHeight;
  const float slope = 0.3f;
  const int offset = static_cast<int>(h * slope) + 1;
  // The beams lean, so row y reads the profile int(y * slope) entries further left. The offset
  // keeps the bottom row's index from going below zero, and the extra length covers the last
  // column of the top row.
  std::vector<float> rays = RayProfile(w + offset + 1, 9, 71, 0);
  const Color top{0.36f, 0.78f, 0.86f}, deep{0.05f, 0.27f, 0.46f};
  const Color sandTop{0.9f, 0.8f, 0.58f}, sandLow{0.62f, 0.5f, 0.34f}, far{0.1f, 0.33f, 0.46f};
  // Per-column outlines and wall shading, computed once.
  std::vector<float> hills(w), sands(w), walls(w);
  for (int x = 0; x < w; ++x) {
    hills[x] = h * 0.7f + 30 * std::sin(x * 0.004f + 1.3f) + 14 * std::sin(x * 0.013f + 2.0f);
    sands[x] = h * 0.8f + 18 * std::sin(x * 0.006f + 1.0f) + 8 * std::sin(x * 0.021f);
    float edge = std::fabs(2.0f * x / w - 1);
    walls[x] = 1 - 0.28f * edge * edge * edge;
  }
  auto paint = [&](Canvas& c) {
    for (int y = c.Y0(); y < c.Y1(); ++y) {
      float v = static_cast<float>(y) / h;
      Color water = Mix(top, deep, std::pow(v, 0.9f));
      float rippleRow = 5 * std::sin(y * 0.03f) + y * 0.25f;
      float fade = std::pow(Clamp01(1 - v * 1.05f), 1.6f);
      for (int x = 0; x < w; ++x) {
        Color col = Scale(water, walls[x]);
        float ray = rays[x - static_cast<int>(y * slope) + offset] * fade;
        col = {col.r + ray * 0.9f, col.g + ray, col.b + ray * 0.95f, 1};
        // Distant rock line, fogged into the water.
        float hill = hills[x];
        if (y > hill) col = Mix(col, far, 0.55f * Clamp01(y - hill));
        float sand = sands[x];
        // The sand starts one row early so that its edge row is blended by coverage: with the
        // outline at 800.4, row 800 takes 0.6 sand and row 801 is all sand.
        if (y + 1 > sand) {
          float sv = Clamp01((y - sand) / (h - sand));
          float ripple = 0.05f * std::sin(x * 0.045f + rippleRow);
          float grain = 0.06f * (Hash2(x, y, 5) - 0.5f);
          Color s = Scale(Mix(sandTop, sandLow, sv), 1 + ripple + grain);
          col = Mix(col, s, Clamp01(y + 1 - sand));
        }
        c.Set(x, y, col);
      }
    }
    // Water surface: a bright wavy band along the top.
    c.Shape(
        0, 0, w, 40,
        [&](float x, float y) {
          return y - (16 + 5 * std::sin(x * 0.03f) + 3 * std::sin(x * 0.11f));
        },
        [](float, float, float d) {
          return Color{0.75f, 0.95f, 1.0f, 0.35f * Smooth(-16, 0, d) + 0.2f};
        },
        2);
    Rng rng(9);
    const Color greens[] = {
        {0.1f, 0.45f, 0.2f}, {0.2f, 0.55f, 0.15f}, {0.05f, 0.35f, 0.25f}, {0.45f, 0.2f, 0.3f}};
    for (int i = 0; i < 14; ++i) {  // plants behind the rocks
      float bx = rng.Range(10, w - 10), by = h * 0.82f + rng.Range(0, 40);
      const Color& g = greens[i % 4];
      Seaweed(c, bx, by, rng.Range(180, 420), rng.Range(5, 10), rng.Range(0, 6), g, Scale(g, 1.8f),
              i % 3 != 0);
    }
    Rock(c, w * 0.18f, h * 0.86f, 120, 70, {0.45f, 0.42f, 0.4f}, 1);
    Rock(c, w * 0.3f, h * 0.9f, 70, 40, {0.5f, 0.45f, 0.38f}, 2);
    Rock(c, w * 0.72f, h * 0.85f, 150, 85, {0.4f, 0.4f, 0.44f}, 3);
    Rock(c, w * 0.86f, h * 0.92f, 80, 45, {0.52f, 0.46f, 0.4f}, 4);
    Rock(c, w * 0.5f, h * 0.95f, 60, 30, {0.55f, 0.5f, 0.42f}, 5);
    for (int i = 0; i < 6; ++i) {  // plants in front of the rocks
      float bx = rng.Range(20, w - 20), by = h * 0.93f + rng.Range(0, 30);
      const Color& g = greens[(i + 1) % 4];
      Seaweed(c, bx, by, rng.Range(120, 260), rng.Range(6, 11), rng.Range(0, 6), Scale(g, 0.8f),
              Scale(g, 1.6f), true);
    }
    for (int i = 0; i < 18; ++i) {
      // Bubbles gather in three columns, at 0.12, 0.49 and 0.86 of the width, each up to 20 pixels
      // to either side.
      float col = (i % 3) * 0.37f + 0.12f;
      Bubble(c, w * col + rng.Range(-20, 20), rng.Range(60, h * 0.8f), rng.Range(3, 9));
    }
  };
  return PaintInStrips(w, h, "aquarium_backdrop", paint);
}

ImageRef MakeStageTile(int index) {
  index = index <= 0 ? 0 : 1;
  const int w = kStageTileWidth, h = kStageTileHeight, period = 2 * w;
  const float slope = 0.25f;
  const int x0 = index * w;  // this tile's place in the two-tile loop
  std::vector<float> rays = RayProfile(period, 12, 33, period);
  // k must be a whole number: the wave then completes k cycles over both tiles, so its value at
  // the loop's end equals that at its start and the outlines meet at the seams.
  auto wave = [&](float gx, int k, float ph) { return std::sin(2 * kPi * k * gx / period + ph); };
  const Color top{0.2f, 0.58f, 0.78f}, deep{0.02f, 0.12f, 0.28f};
  const Color farHill{0.05f, 0.2f, 0.36f}, floorCol{0.12f, 0.2f, 0.28f};
  std::vector<float> hills(w), grounds(w);
  for (int x = 0; x < w; ++x) {
    float gx = static_cast<float>(x0 + x);
    hills[x] = h * 0.74f + 26 * wave(gx, 3, 0.4f) + 12 * wave(gx, 7, 2.1f) + 5 * wave(gx, 17, 1);
    grounds[x] = h * 0.88f + 14 * wave(gx, 5, 1.7f) + 7 * wave(gx, 13, 0.2f);
  }
  auto paint = [&](Canvas& c) {
    for (int y = c.Y0(); y < c.Y1(); ++y) {
      float v = static_cast<float>(y) / h;
      Color water = Mix(top, deep, std::pow(v, 0.8f));
      float fade = std::pow(Clamp01(1 - v), 1.8f);
      for (int x = 0; x < w; ++x) {
        // In C++ the remainder of a negative number is negative or zero, so the period is added
        // and the remainder taken again: -2 becomes period - 2, inside the profile.
        int u = ((x0 + x - static_cast<int>(y * slope)) % period + period) % period;
        float ray = rays[u] * fade;
        Color col{water.r + ray * 0.8f, water.g + ray, water.b + ray, 1};
        float hill = hills[x];
        if (y > hill) col = Mix(col, farHill, 0.6f * Clamp01(y - hill));
        float ground = grounds[x];
        if (y > ground)
          col =
              Mix(col, Scale(floorCol, 1 - 0.4f * Clamp01((y - ground) / 60)), Clamp01(y - ground));
        c.Set(x, y, col);
      }
    }
    // Silhouettes of kelp and motes placed round the loop; each is drawn at its
    // place and one loop either side, so pieces cut by a seam appear on both tiles.
    Rng rng(77);
    for (int i = 0; i < 16; ++i) {
      float gx = (i + rng.Range(0.1f, 0.9f)) * period / 16;
      // All random values are drawn before a copy can be skipped below, so both tiles consume the
      // same sequence and agree on each plant.
      float height = rng.Range(90, 230), width = rng.Range(4, 8), ph = rng.Range(0, 6);
      Color base{0.03f, 0.16f, 0.22f}, tipC{0.06f, 0.26f, 0.3f};
      for (int shift = -1; shift <= 1; ++shift) {
        float bx = gx + shift * period - x0;
        // The margin is far wider than a plant's sway and leaves, so a plant is skipped only when
        // no part of it reaches this tile.
        if (bx < -200 || bx > w + 200) continue;
        Seaweed(c, bx, h * 0.92f, height, width, ph, base, tipC, true);
      }
    }
    for (int i = 0; i < 60; ++i) {
      float gx = rng.Range(0, 1.0f * period), gy = rng.Range(20, h * 0.85f),
            r = rng.Range(1.0f, 2.6f);
      for (int shift = -1; shift <= 1; ++shift) {
        float cx = gx + shift * period - x0;
        if (cx < -10 || cx > w + 10) continue;
        c.Shape(
            cx - 6, gy - 6, cx + 6, gy + 6,
            [=](float x, float y) { return SdCircle(x, y, cx, gy, r); },
            [](float, float, float) {
              return Color{0.8f, 0.95f, 1.0f, 0.35f};
            },
            2);
      }
    }
  };
  return PaintInStrips(w, h, index == 0 ? "stage_tile_0" : "stage_tile_1", paint);
}

}  // namespace tl::art
