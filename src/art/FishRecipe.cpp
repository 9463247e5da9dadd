/*
 * Turns a fish recipe into a finished mesh. MakePalette picks colours from a hue and a menace,
 * AddFin copies the fin colours out of the palette, and ApplyMenace then adjusts eyes and fins, so
 * these steps must run in that order. BuildFish lays the same parts onto three builders through
 * BuildParts: skin coloured by Paint, then decals, fins, face and spikes. Random placement of
 * spots, cells and spikes starts from the recipe's seed, so the three builds agree.
 */
#include "art/FishRecipe.h"

#include <cmath>

namespace tl::art::detail {

// The colours are copied from pal now, so later palette changes don't reach the fin. The returned
// reference points into the fins vector and dangles once another AddFin makes it grow, so finish
// editing one fin before adding the next.
FinSpec& Recipe::AddFin(float t0, float t1, bool top, float height, FinShape shape, int spines,
                        float sweep) {
  FinSpec f;
  f.t0 = t0;
  f.t1 = t1;
  f.top = top;
  f.height = height;
  f.shape = shape;
  f.spines = spines;
  f.sweep = sweep;
  f.base = pal.fin;
  f.edge = pal.finEdge;
  fins.push_back(f);
  return fins.back();
}

// Hue shifts are fractions of a full turn, so h + 0.5 is the opposite hue. The random draws happen
// in the order saturation, value, fin hue; reordering or adding one changes this palette and
// whatever the caller draws from rng afterwards.
Palette MakePalette(float hueDeg, float menace, Pattern pattern, Rng& rng) {
  float h = hueDeg / 360.0f, m = menace;
  float sat = Lerp(0.9f, 0.55f, m) + rng.Range(-0.06f, 0.06f);
  float val = Lerp(1.0f, 0.36f, std::pow(m, 0.85f)) + rng.Range(-0.04f, 0.04f);
  Palette p;
  p.side = Hsv(h, sat, val);
  p.back = Hsv(h + 0.02f, sat + 0.1f, val * Lerp(0.7f, 0.45f, m));
  p.belly = Hsv(h - 0.03f, sat * 0.28f, std::min(1.0f, val * 1.15f + 0.12f));
  p.fin = Hsv(h + rng.Range(-0.06f, 0.06f), sat * 0.95f, val * 0.92f);
  p.finEdge = m < 0.45f ? Hsv(h + 0.08f, sat * 0.8f, std::min(1.0f, val * 1.2f))
                        : Hsv(h - 0.02f, sat, val * 0.35f);
  switch (pattern) {
    case Pattern::LightSpots:
    case Pattern::Reticulate:
      p.pattern = Hsv(h - 0.08f, 0.2f, 1.0f);
      break;
    case Pattern::ClownBands:
      p.pattern = {1, 1, 1};
      break;
    case Pattern::Lateral:
      p.pattern = Hsv(h + 0.5f, 0.85f, 1.0f);
      break;
    case Pattern::Stripes:
      p.pattern = Hsv(h + 0.12f, sat, val * 0.55f);
      break;
    case Pattern::Gradient:
      p.pattern = Hsv(h + 0.14f, sat, val);
      break;
    case Pattern::Ocellus:
      p.pattern = Hsv(h + 0.55f, 0.9f, 0.95f);
      break;
    default:
      p.pattern = Hsv(h + 0.04f, sat, val * 0.2f);
      break;
  }
  // Harmless fish look at you with dark friendly eyes; predators with pale,
  // hot irises.
  p.iris = m < 0.4f ? Hsv(h + 0.5f, 0.5f, 0.45f) : Hsv(Lerp(0.16f, 0.0f, m), 0.95f, 1.0f);
  return p;
}

// Run this once per recipe: it multiplies the eye radius and adds spines in place, so a second run
// would scale the eye again and add more spines.
void ApplyMenace(Recipe& r) {
  float m = r.menace;
  EyeSpec& e = r.eye;
  e.radius *= Lerp(1.2f, 0.62f, m);
  e.iris = r.pal.iris;
  if (m < 0.35f) {
    e.irisRatio = 0.78f;
    e.pupilRatio = 0.55f;
  } else if (m < 0.6f) {
    e.irisRatio = 0.92f;
    e.pupilRatio = 0.45f;
    e.sclera = {0.95f, 0.92f, 0.8f};
  } else {
    e.irisRatio = 1.0f;
    e.pupilRatio = 0.42f;
    e.slit = m > 0.72f;
  }
  e.brow = m > 0.45f ? Lerp(0.5f, 1.1f, m) : 0;
  e.browColor = Scale(r.pal.back, 0.35f);
  if (m > 0.4f) {
    // Spiky fins: more spines and deeper notches the more dangerous the fish.
    for (auto& f : r.fins) {
      // The product below is cut to a whole number: menace 0.5 adds 2 spines, 1.0 adds 4. Fins
      // without spines stay smooth, and min keeps a notch value that is already lower.
      if (f.top && f.spines > 0) {
        f.spines += static_cast<int>(m * 4);
        f.notch = std::min(f.notch, Lerp(0.7f, 0.35f, m));
      }
    }
  }
}

namespace {

// Repeats once per unit of x, with the band centred on x = n + 0.5. With halfWidth 0.14 it is
// solid from 0.36 to 0.64 and fades out by 0.32 and 0.68.
float Band(float x, float halfWidth) {
  float d = std::fabs(Fract(x) - 0.5f);
  return Smooth(halfWidth + 0.04f, halfWidth, d);
}

Color Paint(const Recipe& r, float t, float up, float side, Vec3) {
  const Palette& pal = r.pal;
  Color c = up > 0 ? Mix(pal.side, pal.back, Smooth(0.05f, 0.95f, up))
                   : Mix(pal.side, pal.belly, Smooth(-0.05f, -0.75f, up));
  // Keeps marks off both ends: zero up to t = 0.03, full from 0.1 to 0.9, zero again from 0.97.
  float body = Smooth(0.03f, 0.1f, t) * Smooth(0.97f, 0.9f, t);
  float k = r.patternScale;
  switch (r.pattern) {
    case Pattern::Bands: {
      // At scale 1 the band centres fall at t = 0.0625, 0.375, 0.6875 and 1; the fades at head and
      // tail hide nearly all of the first and last, leaving two clear bands.
      float mask = Band(t * 3.2f * k + 0.3f, 0.14f) * Smooth(0.1f, 0.2f, t) * body;
      c = Mix(c, pal.pattern, mask * 0.9f);
      break;
    }
    case Pattern::ClownBands: {
      // Distance to the nearest of three fixed bands; patternScale plays no part. White is solid
      // to 0.035 and fades by 0.05, where the dark edge takes over, solid to 0.07 and gone at
      // 0.085.
      float d = std::min({std::fabs(t - 0.2f), std::fabs(t - 0.5f), std::fabs(t - 0.82f)});
      if (d < 0.05f)
        c = Mix(c, pal.pattern, Smooth(0.05f, 0.035f, d));
      else
        c = Mix(c, {0.05f, 0.04f, 0.05f}, Smooth(0.085f, 0.07f, d));
      break;
    }
    case Pattern::Stripes: {
      float mask = Band(up * 2.5f * k + 0.5f, 0.16f) * body;
      c = Mix(c, pal.pattern, mask * 0.85f);
      break;
    }
    case Pattern::Lateral: {
      float d = std::fabs(up - 0.12f);
      c = Mix(c, pal.pattern, Smooth(0.22f, 0.14f, d) * Smooth(0.06f, 0.2f, t) * body);
      break;
    }
    case Pattern::Gradient:
      // No body mask here, so the colour runs right out to the tail. Towards the back the pattern
      // colour gives way to the back colour, which keeps the back shaded.
      c = Mix(c, Mix(pal.pattern, pal.back, Smooth(0.3f, 1.0f, up)), Smooth(0.25f, 0.85f, t));
      break;
    case Pattern::Saddles: {
      float mask = Band(t * 4.0f * k, 0.13f) * Smooth(-0.2f, 0.35f, up) * body;
      c = Mix(c, pal.pattern, mask * 0.85f);
      break;
    }
    case Pattern::Tiger: {
      float f = t * 9.0f * k + 0.35f * std::sin(up * 3.0f + t * 11.0f);
      c = Mix(c, pal.pattern, Band(f, 0.09f) * Smooth(-0.7f, -0.2f, up) * body * 0.9f);
      break;
    }
    case Pattern::Reticulate:  // the pale net; AddCells lays the dark cells over it
      c = Mix(c, pal.pattern, 0.8f * body);
      break;
    default:
      break;
  }
  (void)side;
  return c;
}

void AddSpots(FishBuilder& b, const Recipe& r) {
  bool dark = r.pattern == Pattern::DarkSpots;
  Rng rng(r.seed * 31 + 5);
  int n = r.spots > 0 ? r.spots : static_cast<int>(10 * r.patternScale);
  Color c = r.pal.pattern;
  for (int i = 0; i < n; ++i) {
    // Stratified along the body so spots do not clump.
    float t = Lerp(0.2f, 0.86f, (i + rng.Range(0.1f, 0.9f)) / n);
    float up = rng.Range(dark ? -0.3f : -0.5f, 0.75f);
    float h = up > 0 ? b.HalfTop(t) : b.HalfBottom(t);
    // Dividing by the root of the scale keeps the covered area level when the count follows the
    // scale: at scale 4 there are 40 spots of half the radius, each a quarter of the area.
    float rad = std::min(h, b.HalfWidth(t) * 2.5f + h * 0.3f) * rng.Range(0.12f, 0.2f) /
                std::sqrt(r.patternScale);
    b.Disc(t, up, rad, {{0, c}, {0.8f, c}, {1.0f, Mix(c, r.pal.side, 0.5f)}});
  }
}

// Dark cells packed over the pale net colour, so thin pale lines stay between
// them: a giraffe-like reticulation that stays crisp on a coarse body grid.
void AddCells(FishBuilder& b, const Recipe& r) {
  Rng rng(r.seed * 13 + 9);
  const int nt = static_cast<int>(8 * r.patternScale), nu = 3;
  for (int i = 0; i < nt; ++i) {
    for (int j = 0; j < nu; ++j) {
      float t = Lerp(0.14f, 0.88f, (i + 0.5f + rng.Range(-0.15f, 0.15f)) / nt);
      float up = Lerp(-0.6f, 0.72f, (j + 0.5f + rng.Range(-0.12f, 0.12f)) / nu);
      float h = b.HalfTop(t) + b.HalfBottom(t);
      // The spacing of the columns: 0.74 is the span from 0.14 to 0.88. A radius below half of it
      // leaves a pale gap: at length 1 and 8 columns the spacing is 0.0925 and the widest cell
      // 0.089, before jitter moves the centres.
      float dz = 0.74f * r.body.length / nt;
      float rad = std::min(dz, h * 0.42f) * rng.Range(0.4f, 0.48f);
      Color c = Scale(Mix(r.pal.side, r.pal.back, Smooth(-0.2f, 0.8f, up)), 0.8f);
      b.Disc(t, up, rad, {{0, c}, {1, c}});
    }
  }
}

}  // namespace

namespace {

// `extra` runs last, after all the recipe's parts, and once for each builder. It must do the same
// work every time; a random generator that it advanced from call to call would give the three
// meshes different parts.
void BuildParts(FishBuilder& b, const Recipe& r, const std::function<void(FishBuilder&)>& extra) {
  b.Body([&](float t, float up, float side, Vec3 p) { return Paint(r, t, up, side, p); });
  if (r.pattern == Pattern::DarkSpots || r.pattern == Pattern::LightSpots) AddSpots(b, r);
  if (r.pattern == Pattern::Reticulate) AddCells(b, r);
  if (r.pattern == Pattern::Ocellus) {
    Color ring = r.pal.pattern;
    b.Disc(0.78f, 0.25f, b.HalfTop(0.78f) * 0.45f,
           {{0, {0.03f, 0.03f, 0.05f}}, {0.55f, {0.03f, 0.03f, 0.05f}}, {0.62f, ring}, {1, ring}});
  }
  for (const auto& f : r.fins) b.RidgeFin(f);
  if (r.tail.length > 0) b.TailFin(r.tail);
  if (r.pectorals) b.Pectorals(r.pecT, r.pecUp, r.pecLen, r.pecDroop, r.pal.fin, r.pal.finEdge);
  if (r.gillArc) {
    float t0 = r.eye.t + 0.09f + r.eye.radius;
    Color g = Scale(r.pal.side, 0.72f);
    b.SurfaceStrip(
        [=](float s) {
          return Vec2{t0 + 0.03f * std::sin(kPi * s), 0.55f - 1.1f * s};
        },
        7, 0.006f, [=](float) { return g; });
  }
  for (int i = 0; i < r.gillSlits; ++i) {
    float t0 = r.eye.t + 0.08f + 0.022f * i;
    Color g = Scale(r.pal.side, 0.55f);
    b.SurfaceStrip(
        [=](float s) {
          return Vec2{t0 + 0.01f * s, 0.35f - 0.75f * s};
        },
        4, 0.005f, [=](float) { return g; });
  }
  if (r.mouthLen > 0) {
    b.Mouth(r.mouthLen, r.mouthUp, r.mouthDrop, r.mouthWidth, r.lip, r.teeth, r.teethCount,
            {1.0f, 0.97f, 0.88f});
  }
  b.Eyes(r.eye);
  const BodyShape& s = r.body;
  if (r.bill > 0) {
    float t = 0.05f;
    Vec3 base{0, b.CenterY(t), b.Z(t)};
    // The base sits inside the head at t = 0.05, so that stretch of body is added to the length
    // and the tip still ends about `bill` ahead of the nose. The 0.9 keeps the base within the
    // skin.
    b.Spike(base, {0, 0.02f, 1}, r.bill + s.length * t,
            std::min(b.HalfTop(t), b.HalfWidth(t)) * 0.9f, r.pal.back, Scale(r.pal.back, 0.7f));
  }
  for (int i = 0; i < r.whiskers; ++i) {
    Vec3 root = b.Surface(0.03f + 0.01f * i, b.ThetaForUp(r.mouthUp - 0.1f));
    float len = s.length * (i == 0 ? 0.3f : 0.16f);
    std::vector<Vec3> pts;
    for (int k = 0; k < 6; ++k) {
      float u = k / 5.0f;
      pts.push_back({root.x + 0.01f, root.y - len * (0.2f + 0.5f * i) * u - 0.1f * len * u * u,
                     root.z - len * 0.6f * u + 0.02f * std::sin(u * 5)});
    }
    b.Ribbon(pts, 0.012f, 0.003f, Scale(r.pal.back, 0.8f), r.pal.belly, true);
  }
  if (r.lure) {
    Vec3 root = b.Surface(0.1f, kPi / 2);
    float len = s.length * 0.32f;
    std::vector<Vec3> pts;
    for (int k = 0; k < 7; ++k) {
      float a = kPi * 0.15f + kPi * 0.75f * k / 6.0f;
      pts.push_back(
          {0, root.y + std::sin(a) * len * 0.55f, root.z + (1 - std::cos(a)) * len * 0.5f});
    }
    b.Ribbon(pts, 0.012f, 0.006f, r.pal.back, r.pal.fin, false);
    b.Ball(pts.back() + Vec3{0, -0.02f, 0.01f}, 0.035f * s.length, {1.0f, 0.98f, 0.6f});
  }
  if (r.backSpikes > 0) {
    for (int i = 0; i < r.backSpikes; ++i) {
      float t = Lerp(0.12f, 0.85f, (i + 0.5f) / r.backSpikes);
      Vec3 p = b.Surface(t, kPi / 2) - Vec3{0, 0.005f, 0};
      float len = b.HalfTop(t) * 0.45f + 0.02f;
      b.Spike(p, {0, 1, -0.5f}, len, len * 0.22f, r.pal.back, Scale(r.pal.finEdge, 1.2f));
    }
  }
  if (r.bodySpikes > 0) {
    Rng rng(r.seed * 17 + 3);
    for (int i = 0; i < r.bodySpikes; ++i) {
      float t = rng.Range(0.12f, 0.8f), th = rng.Range(0, 2 * kPi);
      Vec3 p = b.Surface(t, th), n = b.SurfaceNormal(t, th);
      float len = 0.035f * s.length;
      // The base is sunk along the normal so that no gap shows, and the point leans towards the
      // tail, since the nose is at +z.
      b.Spike(p - n * 0.004f, n + Vec3{0, 0, -0.6f}, len, len * 0.25f, r.pal.belly,
              Scale(r.pal.back, 0.6f));
    }
  }
  if (r.whip > 0) {
    std::vector<Vec3> pts;
    float z0 = b.Z(0.9f);
    for (int k = 0; k < 6; ++k) {
      float u = k / 5.0f;
      pts.push_back({0, b.CenterY(1) + 0.03f * std::sin(u * 4), z0 - r.whip * u});
    }
    b.Ribbon(pts, 0.03f, 0.004f, r.pal.back, Scale(r.pal.back, 0.5f), false);
  }
  if (extra) extra(b);
}

}  // namespace

namespace {
// Screen length, in pixels, below which the far model is drawn.
constexpr float kFarBelowPixels = 150;
}  // namespace

MeshRef BuildFish(const Recipe& r, const std::string& name,
                  const std::function<void(FishBuilder&)>& extra) {
  // This builder is never finished itself: both Finish calls below receive it, so its parts must
  // be in place first and it must outlive them.
  FishBuilder full(r.body, FishBuilder::Detail::Full);
  BuildParts(full, r, extra);
  FishBuilder far(r.body, FishBuilder::Detail::Far);
  BuildParts(far, r, extra);
  FishBuilder drawn(r.body, FishBuilder::Detail::Drawn);
  BuildParts(drawn, r, extra);
  // The far mesh has to be finished before it can hang on the drawn one, and both coarse fields
  // are set before drawn is finished.
  drawn.Raw().coarse = far.Finish(name + " (far)", &full);
  drawn.Raw().coarseBelowPixels = kFarBelowPixels;
  return drawn.Finish(name, &full);
}

}  // namespace tl::art::detail
