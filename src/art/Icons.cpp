/*
 * Paints 128-pixel icons from signed distance functions, negative inside a shape and positive
 * outside. MakeIcon looks a name up in the Painters table and has PaintInStrips run the painter
 * found there. Painters stack layers on the Canvas from back to front, through Fill, Gloss or
 * Shape directly, so the order of calls decides what covers what. Distances are combined with min
 * for a union and max for an intersection, fabs turns a circle into a ring, and y grows downwards.
 */
#include "art/Icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "art/Canvas.h"

namespace tl::art {
namespace {

using namespace detail;
// The painters' coordinates are plain pixel numbers for this size, so changing it alone would crop
// or pad the drawings, not scale them.
constexpr int kSize = 128;
// The rounded corners of "button" and "panel" lie within this many pixels of
// their edges, and the edges are plain between them.
constexpr int kSliceBorder = 32;

using Sdf = std::function<float(float, float)>;

// Fills a shape with a dark outline of `outline` pixels and a vertical
// gradient from `top` to `bottom` between rows y0 and y1.
void Fill(Canvas& c, const Sdf& sdf, Color top, Color bottom, float y0, float y1, float outline = 3,
          Color line = {0.1f, 0.08f, 0.1f}) {
  // The outline is the same shape grown by `outline` pixels and painted whole, then covered by the
  // fill. It adds to the shape's reach, so a shape must leave that much room at the image edge.
  // With outline 0 the layer is skipped.
  if (outline > 0) {
    c.Shape(
        0, 0, kSize, kSize, [&](float x, float y) { return sdf(x, y) - outline; },
        [&](float, float, float) { return line; });
  }
  // Rows above y0 take the pure top colour and rows below y1 the pure bottom colour; y0 and y1
  // must differ, as their difference is the divisor.
  c.Shape(0, 0, kSize, kSize, sdf,
          [&](float, float y, float) { return Mix(top, bottom, Clamp01((y - y0) / (y1 - y0))); });
}

// A soft white gloss over the upper-left part of a shape.
void Gloss(Canvas& c, const Sdf& sdf, float cx, float cy, float r, float strength = 0.45f) {
  // max keeps only the overlap of the circle and the shape pulled in by 3 pixels, which holds the
  // gloss back from the outline. Its alpha falls from `strength` at the centre to 0 at radius r.
  c.Shape(
      0, 0, kSize, kSize,
      [&](float x, float y) { return std::max(sdf(x, y) + 3, SdCircle(x, y, cx, cy, r)); },
      [&](float x, float y, float) {
        return Color{1, 1, 1, strength * Smooth(r, 0, Len(x - cx, y - cy))};
      },
      3);
}

void Coin(Canvas& c) {
  Sdf disc = [](float x, float y) { return SdCircle(x, y, 64, 64, 54); };
  Fill(c, disc, {1.0f, 0.88f, 0.35f}, {0.85f, 0.55f, 0.08f}, 10, 118, 4, {0.5f, 0.3f, 0.02f});
  c.Shape(
      0, 0, kSize, kSize,
      [](float x, float y) { return std::fabs(SdCircle(x, y, 64, 64, 41)) - 2.5f; },
      [](float, float, float) {
        return Color{0.7f, 0.42f, 0.04f};
      });
  // A little fish embossed in the middle.
  Sdf fish = [](float x, float y) {
    // An ellipse with half axes 20 and 12. The value is zero on the edge, but only the short axis
    // gives true pixels: 5 pixels beyond the nose, at x = 95, it reads (25/20 - 1) * 12 = 3.
    float body = (Len((x - 70) / 20, (y - 64) / 12) - 1) * 12;
    float tail = SdPolygon(x, y, {{52, 64}, {38, 52}, {38, 76}});
    return std::min(body, tail);
  };
  c.Shape(0, 0, kSize, kSize, fish, [](float, float, float) { return Color{0.75f, 0.45f, 0.05f}; });
  c.Shape(
      0, 0, kSize, kSize, [](float x, float y) { return SdCircle(x, y, 78, 61, 2.5f); },
      [](float, float, float) {
        return Color{1.0f, 0.9f, 0.5f};
      });
  Gloss(c, disc, 44, 40, 34);
}

void Diamond(Canvas& c) {
  std::vector<V2> gem{{18, 46}, {40, 22}, {88, 22}, {110, 46}, {64, 112}};
  Sdf outline = [&](float x, float y) { return SdPolygon(x, y, gem); };
  Fill(c, outline, {0.6f, 0.95f, 1.0f}, {0.1f, 0.55f, 0.9f}, 20, 110, 3, {0.05f, 0.2f, 0.45f});
  auto facet = [&](std::vector<V2> p, Color col) {
    // Each facet is pulled in by 0.8 pixels, so neighbours stand 1.6 apart and the gradient
    // underneath shows through as the cut lines.
    c.Shape(
        0, 0, kSize, kSize, [&](float x, float y) { return SdPolygon(x, y, p) + 0.8f; },
        [&](float, float, float) { return col; });
  };
  facet({{40, 22}, {64, 46}, {88, 22}}, {0.85f, 1.0f, 1.0f, 0.9f});
  facet({{18, 46}, {40, 22}, {64, 46}}, {0.55f, 0.9f, 1.0f, 0.9f});
  facet({{88, 22}, {110, 46}, {64, 46}}, {0.35f, 0.75f, 1.0f, 0.9f});
  facet({{18, 46}, {64, 46}, {64, 112}}, {0.3f, 0.75f, 0.98f, 0.9f});
  facet({{64, 46}, {110, 46}, {64, 112}}, {0.1f, 0.45f, 0.85f, 0.9f});
  c.Shape(
      0, 0, kSize, kSize,
      [](float x, float y) {
        return std::min(SdCapsule(x, y, {42, 34}, {54, 34}, 1.5f),
                        SdCapsule(x, y, {48, 28}, {48, 40}, 1.5f));
      },
      [](float, float, float) {
        return Color{1, 1, 1};
      });
}

void Lock(Canvas& c, bool yellow) {
  Color body0 = yellow ? Color{1.0f, 0.85f, 0.25f} : Color{0.35f, 0.35f, 0.4f};
  Color body1 = yellow ? Color{0.85f, 0.55f, 0.05f} : Color{0.1f, 0.1f, 0.12f};
  Color shackle = yellow ? Color{0.85f, 0.85f, 0.9f} : Color{0.55f, 0.55f, 0.6f};
  // A half ring above y = 50 meets two straight legs below. They line up since the ring's centre
  // line, radius 24 around x = 64, crosses that row at x = 40 and 88, and both are 14 pixels wide.
  Sdf arc = [](float x, float y) {
    float ring = std::fabs(SdCircle(x, y, 64, 50, 24)) - 7;
    float legs =
        std::min(SdCapsule(x, y, {40, 50}, {40, 70}, 7), SdCapsule(x, y, {88, 50}, {88, 70}, 7));
    return y < 50 ? ring : legs;
  };
  Fill(c, arc, Scale(shackle, 1.15f), Scale(shackle, 0.8f), 20, 70);
  Sdf body = [](float x, float y) { return SdRoundBox(x, y, 64, 86, 38, 28, 9); };
  // The body comes after the shackle and hides the ends of its legs: they reach y = 77, the body
  // starts at 58.
  Fill(c, body, body0, body1, 58, 114);
  c.Shape(
      0, 0, kSize, kSize,
      [](float x, float y) {
        return std::min(SdCircle(x, y, 64, 80, 7.5f), SdCapsule(x, y, {64, 82}, {64, 100}, 3.8f));
      },
      [](float, float, float) {
        return Color{0.05f, 0.04f, 0.05f};
      });
  Gloss(c, body, 40, 64, 28, 0.35f);
}

void Magnet(Canvas& c) {
  Sdf u = [](float x, float y) {
    float arc = std::fabs(SdCircle(x, y, 64, 60, 32)) - 13;
    // Above row 60 straight arms replace the arc. Each is 26 wide around x = 32 or 96, the arc's
    // own width and position on that row, so a change to one needs the same in the other.
    if (y < 60)
      arc = std::min(SdRoundBox(x, y, 32, 40, 13, 22, 2), SdRoundBox(x, y, 96, 40, 13, 22, 2));
    return arc;
  };
  c.Shape(
      0, 0, kSize, kSize, [&](float x, float y) { return u(x, y) - 3; },
      [](float, float, float) {
        return Color{0.15f, 0.03f, 0.04f};
      });
  c.Shape(0, 0, kSize, kSize, u, [](float, float y, float) {
    return y < 34 ? Color{0.88f, 0.9f, 0.95f}
                  : Mix({1.0f, 0.3f, 0.25f}, {0.7f, 0.05f, 0.08f}, (y - 34) / 70);
  });
  Gloss(c, u, 30, 60, 30, 0.3f);
  for (int i = 0; i < 3; ++i) {  // pull lines
    float x = 44 + 20 * i;
    c.Shape(
        0, 0, kSize, kSize,
        [=](float px, float py) {
          return SdCapsule(px, py, {x, 6}, {x, 12}, 2);
        },
        [](float, float, float) {
          return Color{1.0f, 0.95f, 0.4f};
        });
  }
}

// The points run once round the edge: the top from left to right, down the right side, then up the
// left side in a reversed loop. A larger inset gives a smaller shield; the tip rises 1.4 times as
// far, which keeps the rim from thinning along the slanted sides.
std::vector<V2> ShieldOutline(float inset) {
  std::vector<V2> p;
  for (int i = 0; i <= 8; ++i) {  // gently arched top
    float s = i / 8.0f, x = Lerp(22 + inset, 106 - inset, s);
    p.push_back({x, 20 + inset + 6 * (1 - std::sin(kPi * s)) - 6});
  }
  for (int i = 0; i <= 12; ++i) {  // sides curving to the point
    float s = i / 12.0f;
    // Squaring s holds the side out at first and pulls it in late: with inset 0, halfway down at y
    // = 70, x is 95.5, where a straight line would give 85.
    p.push_back({Lerp(106 - inset, 64, s * s), Lerp(24 + inset, 116 - inset * 1.4f, s)});
  }
  for (int i = 12; i >= 0; --i) {
    float s = i / 12.0f;
    p.push_back({Lerp(22 + inset, 64, s * s), Lerp(24 + inset, 116 - inset * 1.4f, s)});
  }
  return p;
}

void Shield(Canvas& c) {
  auto outer = ShieldOutline(0), inner = ShieldOutline(9);
  Sdf so = [&](float x, float y) { return SdPolygon(x, y, outer); };
  Sdf si = [&](float x, float y) { return SdPolygon(x, y, inner); };
  Fill(c, so, {0.75f, 0.85f, 0.95f}, {0.4f, 0.5f, 0.65f}, 14, 116, 3, {0.05f, 0.1f, 0.25f});
  Fill(c, si, {0.3f, 0.6f, 1.0f}, {0.05f, 0.2f, 0.6f}, 24, 106, 0);
  c.Shape(
      0, 0, kSize, kSize, [&](float x, float y) { return std::max(si(x, y), x - 64); },
      [](float, float, float) {
        return Color{1, 1, 1, 0.18f};
      });
  Sdf star = [](float x, float y) {
    std::vector<V2> s;
    for (int i = 0; i < 10; ++i) {
      // Ten corners alternate between radius 22 and 9. The first lies at -90 degrees, which points
      // up because y grows downwards.
      float a = -kPi / 2 + i * kPi / 5, r = (i % 2) ? 9.0f : 22.0f;
      s.push_back({64 + r * std::cos(a), 60 + r * std::sin(a)});
    }
    return SdPolygon(x, y, s);
  };
  Fill(c, star, {1.0f, 0.95f, 0.5f}, {1.0f, 0.7f, 0.1f}, 38, 82, 2, {0.3f, 0.2f, 0.05f});
}

// Draws a fish facing right, with s scaling it around (cx, cy). The outline stays at 3 for any s,
// but the ellipse's distances are exact only along its short axis, so it is wider at the nose: 3 *
// 30 / 19, about 4.7 pixels.
void FishIcon(Canvas& c, float cx, float cy, float s, Color top, Color bottom) {
  Sdf fish = [=](float x, float y) {
    float body = (Len((x - cx) / (30 * s), (y - cy) / (19 * s)) - 1) * 19 * s;
    float tail = SdPolygon(x, y,
                           {{cx - 22 * s, cy},
                            {cx - 44 * s, cy - 18 * s},
                            {cx - 40 * s, cy},
                            {cx - 44 * s, cy + 18 * s}});
    float fin = SdPolygon(
        x, y, {{cx - 10 * s, cy - 16 * s}, {cx + 4 * s, cy - 28 * s}, {cx + 10 * s, cy - 16 * s}});
    return std::min({body, tail - 1, fin - 1});
  };
  Fill(c, fish, top, bottom, cy - 28 * s, cy + 20 * s, 3);
  c.Shape(
      0, 0, kSize, kSize,
      [=](float x, float y) { return SdCircle(x, y, cx + 14 * s, cy - 4 * s, 6 * s); },
      [](float, float, float) {
        return Color{1, 1, 1};
      });
  c.Shape(
      0, 0, kSize, kSize,
      [=](float x, float y) { return SdCircle(x, y, cx + 15.5f * s, cy - 4 * s, 3.2f * s); },
      [](float, float, float) {
        return Color{0.05f, 0.05f, 0.1f};
      });
  Gloss(c, fish, cx - 4 * s, cy - 14 * s, 18 * s, 0.35f);
}

void Escort(Canvas& c) {
  FishIcon(c, 44, 40, 0.6f, {1.0f, 0.7f, 0.3f}, {0.9f, 0.35f, 0.1f});
  FishIcon(c, 70, 76, 1.15f, {0.4f, 0.85f, 1.0f}, {0.1f, 0.4f, 0.85f});
}

void Bomb(Canvas& c) {
  Sdf ball = [](float x, float y) { return SdCircle(x, y, 58, 74, 42); };
  Sdf cap = [](float x, float y) { return SdRoundBox(x, y, 84, 40, 11, 11, 3); };
  // The cap is painted first so that the ball hides its lower left corner.
  Fill(c, cap, {0.6f, 0.6f, 0.65f}, {0.3f, 0.3f, 0.35f}, 28, 52);
  Fill(c, ball, {0.35f, 0.35f, 0.42f}, {0.05f, 0.05f, 0.08f}, 32, 116, 3, {0.02f, 0.02f, 0.02f});
  Gloss(c, ball, 40, 54, 22, 0.45f);
  c.Shape(
      0, 0, kSize, kSize,
      [](float x, float y) {
        return std::min(SdCapsule(x, y, {88, 32}, {96, 20}, 2.5f),
                        SdCapsule(x, y, {96, 20}, {106, 16}, 2.5f));
      },
      [](float, float, float) {
        return Color{0.55f, 0.4f, 0.25f};
      });
  c.Shape(
      86, 0, 128, 38, [](float x, float y) { return SdCircle(x, y, 108, 14, 14); },
      [](float x, float y, float) {
        float r = Len(x - 108, y - 14) / 14;
        // Should r pass 1 at the rim, the clamp stops pow from getting a negative base, which with
        // a fractional exponent gives NaN.
        return Color{1.0f, Lerp(1.0f, 0.5f, r), Lerp(0.7f, 0.0f, r),
                     std::pow(Clamp01(1 - r), 0.7f)};
      });
}

void Heart(Canvas& c) {
  Sdf heart = [](float x, float y) {
    float a = SdCircle(x, y, 44, 46, 26), b = SdCircle(x, y, 84, 46, 26);
    // The triangle's upper corners lie just inside the circles, which reach x = 20 and 108 on row
    // 56, so the outline has no step where the shapes join.
    float tri = SdPolygon(x, y, {{20.5f, 56}, {107.5f, 56}, {64, 112}});
    return std::min({a, b, tri});
  };
  Fill(c, heart, {1.0f, 0.4f, 0.45f}, {0.75f, 0.05f, 0.15f}, 20, 112, 3.5f, {0.3f, 0.02f, 0.05f});
  Gloss(c, heart, 40, 38, 20, 0.55f);
}

// k grows the bottle from a factor of 0.62 at 0 to about full size at 3, with its foot always on
// row 118. The other parts are placed from f, hh and cy, so they move along. The coins go from 3
// at k = 0 to 12 at k = 3.
void Bottle(Canvas& c, int k) {
  float f = 0.62f + 0.125f * k, base = 118;
  float hh = 34 * f, hw = 28 * f, cy = base - hh;
  Sdf body = [=](float x, float y) {
    return std::min(SdRoundBox(x, y, 64, cy, hw, hh, 14 * f),
                    SdRoundBox(x, y, 64, cy - hh - 10 * f, 11 * f, 14 * f, 4));
  };
  // This outline layer also lies under the glass, which is see-through, so it darkens the whole
  // bottle.
  c.Shape(
      0, 0, kSize, kSize, [&](float x, float y) { return body(x, y) - 3; },
      [](float, float, float) {
        return Color{0.1f, 0.3f, 0.35f, 0.9f};
      });
  c.Shape(0, 0, kSize, kSize, body, [](float, float, float) {
    return Color{0.7f, 0.95f, 0.95f, 0.45f};
  });
  Rng rng(40 + k);
  int coins = 3 + 3 * k;
  for (int i = 0; i < coins; ++i) {  // coins heaped at the bottom
    float cx = 64 + rng.Range(-hw * 0.65f, hw * 0.65f);
    // Integer division groups the coins in threes: coins 0 to 2 lie at the bottom, 3 to 5 are 9 *
    // f higher, and so on, each with up to 3 pixels of random lift.
    float cyc = base - 10 * f - (i / 3) * 9 * f - rng.Range(0, 3);
    c.Shape(
        0, 0, kSize, kSize,
        [=](float x, float y) { return (Len((x - cx) / 9, (y - cyc) / 5) - 1) * 5; },
        [=](float, float y, float) {
          return Mix({1.0f, 0.9f, 0.4f}, {0.8f, 0.5f, 0.05f}, (y - cyc + 5) / 10);
        });
  }
  float corkY = cy - hh - 24 * f;
  Sdf cork = [=](float x, float y) { return SdRoundBox(x, y, 64, corkY, 9 * f, 7 * f, 3); };
  Fill(c, cork, {0.8f, 0.6f, 0.4f}, {0.55f, 0.35f, 0.2f}, corkY - 7 * f, corkY + 7 * f, 2);
  c.Shape(
      0, 0, kSize, kSize,
      [=](float x, float y) {
        return SdCapsule(x, y, {64 - hw * 0.6f, cy - hh * 0.5f}, {64 - hw * 0.6f, cy + hh * 0.4f},
                         3 * f);
      },
      [](float, float, float) {
        return Color{1, 1, 1, 0.7f};
      });
}

void Bubble(Canvas& c) {
  c.Shape(
      0, 0, kSize, kSize, [](float x, float y) { return SdCircle(x, y, 64, 64, 58); },
      [](float x, float y, float d) {
        // d rises to 0 at the edge, so the rim glow starts 22 pixels in. Alpha is 0.08 in the
        // middle and 0.83 at the edge; the highlight can push the sum past 1, hence the clamp.
        float rim = Smooth(-22, 0, d);
        float hl = Smooth(16, 2, Len(x - 44, y - 42));
        return Color{0.85f, 0.95f, 1.0f, Clamp01(0.08f + 0.75f * rim * rim + hl)};
      });
}

void Spark(Canvas& c) {
  c.Shape(
      0, 0, kSize, kSize, [](float x, float y) { return SdCircle(x, y, 64, 64, 63); },
      [](float x, float y, float) {
        float dx = std::fabs(x - 64), dy = std::fabs(y - 64), r = Len(dx, dy) / 63;
        // The glow is below 0.001 at the rim, and the rays, two thin bars along the axes, are
        // faded to 0 there, so the bounding circle leaves no visible edge.
        float glow = std::exp(-r * r * 9.0f) * 1.2f;
        float rays = (std::exp(-dy * dy / 6) + std::exp(-dx * dx / 6)) * Clamp01(1 - r) * 0.8f;
        return Color{1.0f, 0.97f, Lerp(0.9f, 0.6f, r), Clamp01(glow + rays)};
      });
}

void Button(Canvas& c) {
  // Half size 61 plus the 3-pixel outline fills the image exactly. The corner radius grows to 29
  // with the outline and must stay under kSliceBorder, or stretching would distort the corners.
  Sdf box = [](float x, float y) { return SdRoundBox(x, y, 64, 64, 61, 61, 26); };
  Fill(c, box, {0.45f, 0.85f, 1.0f}, {0.1f, 0.45f, 0.85f}, 6, 122, 3, {0.03f, 0.15f, 0.35f});
  c.Shape(
      0, 0, kSize, kSize, [](float x, float y) { return SdRoundBox(x, y, 64, 34, 52, 24, 20); },
      [](float, float y, float) {
        // Gone by the top slice border, so that stretching the middle leaves
        // no edge in it.
        return Color{1, 1, 1, 0.35f * Clamp01((kSliceBorder - y) / 24)};
      });
}

// The button's shape in greys, for buttons of any colour: the UI multiplies
// its colour over it, so the colour is what shows.
void TintButton(Canvas& c) {
  Sdf box = [](float x, float y) { return SdRoundBox(x, y, 64, 64, 61, 61, 26); };
  Fill(c, box, {1, 1, 1}, {0.62f, 0.62f, 0.62f}, 6, 122, 3, {0.12f, 0.12f, 0.14f});
  c.Shape(
      0, 0, kSize, kSize, [](float x, float y) { return SdRoundBox(x, y, 64, 34, 52, 24, 20); },
      [](float, float y, float) {
        return Color{1, 1, 1, 0.35f * Clamp01((kSliceBorder - y) / 24)};
      });
}

// Opaque and near white, rim brighter than the middle: the UI's colour is the
// panel's colour, and its alpha alone decides what shows through.
void Panel(Canvas& c) {
  Sdf box = [](float x, float y) { return SdRoundBox(x, y, 64, 64, 61, 61, 24); };
  c.Shape(0, 0, kSize, kSize, box, [](float, float y, float d) {
    // The outer 4 pixels are the white rim; further in, the grey falls from 0.9 to 0.78 down the
    // panel.
    if (d > -4) return Color{1, 1, 1, 1};
    float g = Lerp(0.9f, 0.78f, Clamp01((y - 8) / 112));
    return Color{g, g, g, 1};
  });
}

void Ring(Canvas& c) {
  c.Shape(
      0, 0, kSize, kSize,
      [](float x, float y) { return std::fabs(SdCircle(x, y, 64, 64, 54)) - 7; },
      [](float, float, float) {
        return Color{1, 1, 1};
      });
}

void PadBase(Canvas& c) {
  c.Shape(
      0, 0, kSize, kSize, [](float x, float y) { return SdCircle(x, y, 64, 64, 60); },
      [](float, float, float d) {
        return d > -5 ? Color{0.9f, 0.95f, 1.0f, 1.0f} : Color{0.05f, 0.1f, 0.2f, 0.35f};
      });
  for (int i = 0; i < 4; ++i) {
    float a = i * kPi / 2, ca = std::cos(a), sa = std::sin(a);
    // Turns a point given along and across the arrow's direction into image pixels. At i = 1 the
    // direction is down, so the tip at(50, 0) lands on (64, 114).
    auto at = [&](float along, float across) {
      return V2{64 + ca * along - sa * across, 64 + sa * along + ca * across};
    };
    std::vector<V2> tri{at(50, 0), at(38, -10), at(38, 10)};
    c.Shape(
        0, 0, kSize, kSize, [=](float x, float y) { return SdPolygon(x, y, tri); },
        [](float, float, float) {
          return Color{0.9f, 0.95f, 1.0f, 0.85f};
        });
  }
}

void PadKnob(Canvas& c) {
  Sdf knob = [](float x, float y) { return SdCircle(x, y, 64, 64, 56); };
  Fill(c, knob, {0.95f, 0.97f, 1.0f}, {0.55f, 0.62f, 0.72f}, 8, 120, 3, {0.2f, 0.25f, 0.35f});
  Gloss(c, knob, 46, 42, 30, 0.6f);
}

void Warning(Canvas& c) {
  // Subtracting 6 grows the triangle and rounds its corners. With the outline of 5 the top reaches
  // y = 3 and the bottom 121, still inside the image.
  Sdf tri = [](float x, float y) { return SdPolygon(x, y, {{64, 14}, {116, 110}, {12, 110}}) - 6; };
  Fill(c, tri, {1.0f, 0.9f, 0.2f}, {1.0f, 0.6f, 0.05f}, 10, 116, 5, {0.1f, 0.05f, 0.02f});
  c.Shape(
      0, 0, kSize, kSize,
      [](float x, float y) {
        return std::min(SdCapsule(x, y, {64, 44}, {64, 78}, 7), SdCircle(x, y, 64, 96, 7));
      },
      [](float, float, float) {
        return Color{0.1f, 0.05f, 0.02f};
      });
}

// The faces of the music and sound toggles: a white sign on green when on, a
// dim sign struck through in red when off.
void ToggleFace(Canvas& c, bool on, const std::function<float(float, float)>& sign) {
  c.Shape(
      0, 0, kSize, kSize, [](float x, float y) { return SdCircle(x, y, 64, 64, 60); },
      [on](float, float, float d) {
        Color inner = on ? Color{0.25f, 0.72f, 0.42f, 1} : Color{0.36f, 0.4f, 0.46f, 1};
        return d > -5 ? Color{0.92f, 0.97f, 1.0f, 1} : inner;
      });
  c.Shape(0, 0, kSize, kSize, sign, [on](float, float, float) {
    return on ? Color{1, 1, 1, 1} : Color{0.7f, 0.74f, 0.78f, 1};
  });
  // The stroke goes on last, over the sign. Its ends reach about 55 pixels from the centre, where
  // the rim begins.
  if (!on)
    c.Shape(
        0, 0, kSize, kSize,
        [](float x, float y) {
          return SdCapsule(x, y, {30, 30}, {98, 98}, 7);
        },
        [](float, float, float) {
          return Color{0.9f, 0.2f, 0.15f, 1};
        });
}

float NoteSign(float x, float y) {
  float head = SdCircle(x, y, 52, 86, 15);
  float stem = SdCapsule(x, y, {65, 86}, {65, 30}, 4.5f);
  float flag = SdCapsule(x, y, {65, 30}, {88, 46}, 5.5f);
  return std::min({head, stem, flag});
}

float SpeakerSign(float x, float y) {
  float body = SdPolygon(x, y, {{28, 52}, {46, 52}, {68, 32}, {68, 96}, {46, 76}, {28, 76}});
  // Two sound waves: rings cut to the right of the cone.
  float right = 76 - x;
  // max with `right` drops whatever is left of x = 76, which leaves only arcs facing away from the
  // cone and an 8-pixel gap after it.
  float wave1 = std::max(std::fabs(SdCircle(x, y, 68, 64, 18)) - 4, right);
  float wave2 = std::max(std::fabs(SdCircle(x, y, 68, 64, 32)) - 4, right);
  return std::min({body, wave1, wave2});
}

// Built on first use and shared by MakeIcon and IconNames, so one new entry here makes an icon
// both available and listed.
const std::map<std::string, std::function<void(Canvas&)>>& Painters() {
  static const std::map<std::string, std::function<void(Canvas&)>> painters = {
      {"coin", Coin},
      {"diamond", Diamond},
      {"lock_black", [](Canvas& c) { Lock(c, false); }},
      {"lock_yellow", [](Canvas& c) { Lock(c, true); }},
      {"power_magnet", Magnet},
      {"power_defense", Shield},
      {"power_escort", Escort},
      {"power_bomb", Bomb},
      {"power_life", Heart},
      {"bottle_0", [](Canvas& c) { Bottle(c, 0); }},
      {"bottle_1", [](Canvas& c) { Bottle(c, 1); }},
      {"bottle_2", [](Canvas& c) { Bottle(c, 2); }},
      {"bottle_3", [](Canvas& c) { Bottle(c, 3); }},
      {"bubble", Bubble},
      {"spark", Spark},
      {"button", Button},
      {"button_tint", TintButton},
      {"panel", Panel},
      {"ring", Ring},
      {"pad_base", PadBase},
      {"pad_knob", PadKnob},
      {"warning", Warning},
      {"music_on", [](Canvas& c) { ToggleFace(c, true, NoteSign); }},
      {"music_off", [](Canvas& c) { ToggleFace(c, false, NoteSign); }},
      {"sound_on", [](Canvas& c) { ToggleFace(c, true, SpeakerSign); }},
      {"sound_off", [](Canvas& c) { ToggleFace(c, false, SpeakerSign); }},
  };
  return painters;
}

}  // namespace

// An unknown name gives null, so callers must check. Names must match a key exactly.
ImageRef MakeIcon(const std::string& name) {
  const auto& painters = Painters();
  auto it = painters.find(name);
  if (it == painters.end()) return nullptr;
  auto img = PaintInStrips(kSize, kSize, name, it->second);
  // The border is set for these three names only; another icon meant to be stretched has to be
  // added here as well as to the table.
  if (name == "button" || name == "button_tint" || name == "panel") img->sliceBorder = kSliceBorder;
  return img;
}

// The names come out sorted, in the order of the map's keys. The list is made once, and the
// reference stays valid until the program ends.
const std::vector<std::string>& IconNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [k, v] : Painters()) n.push_back(k);
    return n;
  }();
  return names;
}

}  // namespace tl::art
