/*
 * Builds a fish mesh piece by piece from a recipe of proportions. The body is a closed skin given
 * by a formula in t, from 0 at the nose to 1 at the tail, and theta, the angle round the
 * cross-section. Fins, eyes, discs, strips and the mouth ask the same formula where to sit, so
 * they follow changes of shape. The parts append to one shared vertex and index list, with counts
 * that depend on the detail level. Finish comes last: it centres the mesh, fills in the bend
 * weights and moves the result out of the builder.
 */
#include "art/FishBuilder.h"

#include <cmath>

namespace tl::art::detail {
namespace {

constexpr float kDecalLift = 0.004f;  // decals float this far above the skin (model units)
constexpr float kFinThick = 0.003f;   // half-thickness of the two fin layers
// Detail of the drawn models. Fish rarely cover more than a few hundred
// pixels, and a software rasteriser pays for every vertex and triangle of 80
// of them each frame, so the drawn model has fewer body rings and segments
// than the recipe asks for.
constexpr float kDrawnRingShare = 0.6f;  // of the recipe's body rings
constexpr int kDrawnMaxSegments = 12;    // a multiple of 4 keeps back, belly and flanks
constexpr int kDrawnEyeSegments = 10, kFullEyeSegments = 14;
constexpr int kDrawnDiscSegments = 8, kFullDiscSegments = 10;
// The far model, for fish under about a hundred pixels long: each triangle
// then covers a few dozen pixels, and the rasteriser's cost per triangle,
// not per pixel, is what a crowded aquarium pays.
constexpr float kFarRingShare = 0.3f;
constexpr int kFarMinRings = 9, kFarSegments = 8;
constexpr int kFarEyeSegments = 7, kFarDiscSegments = 6;

// Crossing with Up gives a level vector, which leaves the second axis of a decal's frame to carry
// the height. When n is almost vertical that product vanishes, so Forward takes over.
Vec3 Perpendicular(Vec3 n) {
  Vec3 u = Vec3::Cross(n, Vec3::Up());
  if (u.Length() < 1e-4f) u = Vec3::Cross(n, Vec3::Forward());
  return u.Normalized();
}

// Far away a ring that only carries its inner colour outwards adds triangles
// and no look: the far model drops such rings, keeping the first and last.
std::vector<std::pair<float, Color>> ThinRings(std::vector<std::pair<float, Color>> rings) {
  if (rings.size() <= 2) return rings;
  std::vector<std::pair<float, Color>> kept{rings.front()};
  // Eye rings coloured pupil, pupil, iris, iris, sclera, sclera come out as pupil, iris, sclera,
  // sclera: six become four. The innermost ring of a run is the one kept.
  for (size_t i = 1; i + 1 < rings.size(); ++i)
    if (!(rings[i].second == kept.back().second)) kept.push_back(rings[i]);
  kept.push_back(rings.back());
  return kept;
}

}  // namespace

float FishBuilder::Profile(float t, float stalk) const {
  float m = s_.maxAt, p;
  if (t < m) {
    float u = t / m;
    p = std::pow(std::max(0.0f, 1 - (1 - u) * (1 - u)), s_.blunt);
  } else {
    float u = (t - m) / (1 - m);
    float k = 0.5f + 0.5f * std::cos(kPi * u);
    p = stalk + (1 - stalk) * std::pow(k, s_.taper);
  }
  // Round off the end of the stalk under the tail fin.
  if (t > 0.93f) {
    float u = (t - 0.93f) / 0.07f;
    p *= std::sqrt(std::max(0.0f, 1 - u * u));
  }
  return p;
}

float FishBuilder::Z(float t) const { return s_.length * (0.5f - t); }
// Shifts the midline towards the nose height: noseY * top at t = 0, fading to nothing at maxAt and
// zero behind it.
float FishBuilder::CenterY(float t) const {
  float u = 1 - std::min(1.0f, t / s_.maxAt);
  return s_.noseY * s_.top * u * u;
}
// The hump is a bell curve centred a quarter of the way along; at t = 0.4, d is 1 and about 37% of
// it is left.
float FishBuilder::HalfTop(float t) const {
  float d = (t - 0.25f) / 0.15f;
  return s_.top * Profile(t, s_.stalk) * (1 + s_.hump * std::exp(-d * d));
}
float FishBuilder::HalfBottom(float t) const { return s_.bottom * Profile(t, s_.stalk); }
float FishBuilder::HalfWidth(float t) const { return s_.width * Profile(t, s_.stalk * 0.55f); }

// A superellipse section: `square` of 2 gives a plain ellipse, larger values a boxier one. Theta 0
// is the +x flank, pi/2 the back, -pi/2 the belly and pi the other flank. The powers work on
// absolute values, with the sign put back, because a negative base would give NaN.
Vec3 FishBuilder::Surface(float t, float theta) const {
  float c = std::cos(theta), s = std::sin(theta), e = 2.0f / s_.square;
  float sx = std::copysign(std::pow(std::fabs(c), e), c);
  float sy = std::copysign(std::pow(std::fabs(s), e), s);
  float h = sy > 0 ? HalfTop(t) : HalfBottom(t);
  return {HalfWidth(t) * sx, CenterY(t) + h * sy, Z(t)};
}

Vec3 FishBuilder::SurfaceNormal(float t, float theta) const {
  // Keeps t - e and t + e inside 0..1, where the profile is defined.
  t = Clamp(t, 0.006f, 0.994f);
  const float e = 0.004f;
  Vec3 dt = Surface(t + e, theta) - Surface(t - e, theta);
  Vec3 da = Surface(t, theta + e) - Surface(t, theta - e);
  Vec3 n = Vec3::Cross(dt, da).Normalized();
  // Where the two differences give no usable cross product, the plain radial direction stands in.
  if (n.Length() < 0.5f) n = {std::cos(theta), std::sin(theta), 0};
  return n;
}

// Inverts the height term of Surface, turning a share of the half height (-1 belly, 1 back) into
// an angle. With `square` 4, up 0.5 gives a sine of 0.25. The result lies on the +x flank; callers
// use kPi - theta for the same height on the other one.
float FishBuilder::ThetaForUp(float up) const {
  up = Clamp(up, -0.999f, 0.999f);
  float s = std::pow(std::fabs(up), s_.square / 2.0f);
  return std::copysign(std::asin(s), up);
}

// Bend stays 0 here because it depends on the finished model's extent; Finish sets it. The
// returned index stays valid as long as vertices are only appended.
uint32_t FishBuilder::Add(Vec3 p, Vec3 n, Color c) {
  m_.vertices.push_back({p, n, c, 0});
  return static_cast<uint32_t>(m_.vertices.size() - 1);
}

// Callers need not care about winding: b and c are swapped if the face would point against
// `facing`. Triangles with practically no area are dropped, since they have no direction to
// compare.
void FishBuilder::Tri(uint32_t a, uint32_t b, uint32_t c, Vec3 facing) {
  Vec3 pa = m_.vertices[a].position;
  Vec3 n = Vec3::Cross(m_.vertices[b].position - pa, m_.vertices[c].position - pa);
  if (n.Length() < 1e-12f) return;
  if (Vec3::Dot(n, facing) < 0) std::swap(b, c);
  m_.indices.insert(m_.indices.end(), {a, b, c});
}

// Lays out the vertices as nose, then rings 1 to rings - 2 of `segs` each, then tail. The index
// arithmetic below relies on that order, so nothing else may be added in between.
void FishBuilder::Body(const BodyPaint& paint) {
  int rings = s_.rings, segs = s_.segments;
  if (detail_ == Detail::Drawn) {
    // A recipe of 30 rings gives 18 here and 9 in the far model; the lower bounds protect recipes
    // that ask for few.
    rings = std::max(12, static_cast<int>(std::lround(s_.rings * kDrawnRingShare)));
    segs = std::max(8, std::min(s_.segments, kDrawnMaxSegments));
  } else if (detail_ == Detail::Far) {
    rings = std::max(kFarMinRings, static_cast<int>(std::lround(s_.rings * kFarRingShare)));
    segs = kFarSegments;
  }
  const uint32_t first = static_cast<uint32_t>(m_.vertices.size());
  const size_t firstIndex = m_.indices.size();
  auto vertexAt = [&](float t, float theta) {
    Vec3 p = Surface(t, theta);
    float c = std::cos(theta), s = std::sin(theta);
    // The painter gets the same height share that ThetaForUp takes, so markings painted on the
    // skin and decals placed on it line up.
    float up = std::copysign(std::pow(std::fabs(s), 2.0f / s_.square), s);
    return Add(p, {}, paint(t, up, c, p));
  };
  uint32_t nose = Add({0, CenterY(0), Z(0)}, {}, paint(0, 0, 1, {0, CenterY(0), Z(0)}));
  for (int i = 1; i < rings - 1; ++i) {
    float u = static_cast<float>(i) / (rings - 1);
    // Blends even spacing with cosine spacing to crowd rings towards both ends, where the outline
    // curves most. At u = 0.1, t is about 0.077. The far normals below repeat this formula and
    // must change with it.
    float t = 0.7f * u + 0.3f * (0.5f - 0.5f * std::cos(kPi * u));
    for (int j = 0; j < segs; ++j) vertexAt(t, 2 * kPi * j / segs);
  }
  uint32_t tail = Add({0, CenterY(1), Z(1)}, {}, paint(1, 0, 1, {0, CenterY(1), Z(1)}));
  // Wrapping j lets the last segment join the first without a duplicate column of vertices.
  auto ring = [&](int i, int j) { return nose + 1 + (i - 1) * segs + (j % segs); };
  // Winding worked out for theta growing towards +y on the camera side.
  for (int j = 0; j < segs; ++j)
    m_.indices.insert(m_.indices.end(), {nose, ring(1, j), ring(1, j + 1)});
  // These indices bypass Tri, so their written order alone decides which way the skin faces.
  for (int i = 1; i < rings - 2; ++i) {
    for (int j = 0; j < segs; ++j) {
      uint32_t a0 = ring(i, j), a1 = ring(i, j + 1), b0 = ring(i + 1, j), b1 = ring(i + 1, j + 1);
      m_.indices.insert(m_.indices.end(), {a0, b0, a1, b0, b1, a1});
    }
  }
  for (int j = 0; j < segs; ++j)
    m_.indices.insert(m_.indices.end(), {tail, ring(rings - 2, j + 1), ring(rings - 2, j)});
  // Smooth, area-weighted normals over the body only.
  for (size_t k = firstIndex; k < m_.indices.size(); k += 3) {
    auto& a = m_.vertices[m_.indices[k]];
    auto& b = m_.vertices[m_.indices[k + 1]];
    auto& c = m_.vertices[m_.indices[k + 2]];
    // Left unnormalised on purpose: its length is twice the triangle's area, which provides the
    // weighting. Starting at firstIndex keeps parts added earlier out of the sums.
    Vec3 n = Vec3::Cross(b.position - a.position, c.position - a.position);
    a.normal += n;
    b.normal += n;
    c.normal += n;
  }
  for (size_t v = first; v < m_.vertices.size(); ++v)
    m_.vertices[v].normal = m_.vertices[v].normal.Normalized();
  // Few segments round a flat body make the face normals lopsided where the
  // quads split; the far model takes the surface's own normals instead.
  if (detail_ == Detail::Far) {
    // Nose and tail are left out and keep their averaged normals, as the surface has no single
    // direction for theta at a point.
    for (int i = 1; i < rings - 1; ++i) {
      float u = static_cast<float>(i) / (rings - 1);
      float t = 0.7f * u + 0.3f * (0.5f - 0.5f * std::cos(kPi * u));
      for (int j = 0; j < segs; ++j)
        m_.vertices[ring(i, j)].normal = SurfaceNormal(t, 2 * kPi * j / segs);
    }
  }
}

// Makes a sheet from two rows of matching points, as two layers facing +x and -x and set `thick`
// to either side. The four lists must be equally long. Base and tip vertices alternate, so column
// k starts at first + 2 * k.
void FishBuilder::Panel(const std::vector<Vec3>& base, const std::vector<Vec3>& tip,
                        const std::vector<Color>& baseC, const std::vector<Color>& tipC,
                        float thick) {
  for (float side : {1.0f, -1.0f}) {
    Vec3 n{side, 0, 0}, off{side * thick, 0, 0};
    uint32_t first = static_cast<uint32_t>(m_.vertices.size());
    for (size_t k = 0; k < base.size(); ++k) {
      Add(base[k] + off, n, baseC[k]);
      Add(tip[k] + off, n, tipC[k]);
    }
    for (uint32_t k = 0; k + 1 < base.size(); ++k) {
      uint32_t b0 = first + 2 * k, t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
      Quad(b0, b1, t1, t0, n);
    }
  }
}

// Raises a fin from the ridge of the back or belly between t0 and t1. `env` is the height along it
// as a share of f.height.
void FishBuilder::RidgeFin(const FinSpec& f) {
  // With spines, even samples are spine tips and odd ones the membrane between: 5 spines give 11
  // samples, starting and ending on a tip.
  int k = f.spines > 0 ? 2 * f.spines + 1 : f.samples;
  // Spined fins are not thinned, because dropping samples would break the alternation of tips and
  // notches.
  if (f.spines <= 0 && detail_ == Detail::Far) k = std::max(4, (k + 1) / 2);
  std::vector<Vec3> base, tip;
  std::vector<Color> bc, tc;
  float dir = f.top ? 1.0f : -1.0f;
  for (int i = 0; i < k; ++i) {
    float s = static_cast<float>(i) / (k - 1);
    float t = Lerp(f.t0, f.t1, s);
    Vec3 ridge = Surface(t, dir * kPi / 2);
    float h = f.top ? HalfTop(t) : HalfBottom(t);
    float env;
    switch (f.shape) {
      case FinShape::Sail:
        // The clamp matters at s = 1, where rounding can make the sine slightly negative and the
        // power NaN. A smaller exponent gives a fuller outline: at s = 0.1 this yields about 0.66,
        // against 0.49 for the default shape.
        env = std::pow(std::max(0.0f, std::sin(kPi * s)), 0.35f);
        break;
      case FinShape::Triangle:
        env = s < 0.3f ? std::pow(s / 0.3f, 0.7f) : std::pow((1 - s) / 0.7f, 1.4f);
        break;
      case FinShape::Trailing:
        // Peaks at s = 0.7, far back on the fin, then drops straight to 0. The next line eases in
        // the front edge up to s = 0.4.
        env = s < 0.7f ? 0.35f + 0.65f * s / 0.7f : (1 - s) / 0.3f;
        env *= std::pow(std::sin(kPi * std::min(s * 2.5f, 1.0f) / 2), 0.5f);
        break;
      case FinShape::Low:
        env = std::pow(std::max(0.0f, std::sin(kPi * s)), 0.25f);
        break;
      default:
        env = std::pow(std::max(0.0f, std::sin(kPi * s)), 0.6f);
        break;
    }
    if (f.spines > 0 && (i % 2) == 1) env *= f.notch;
    // The root is sunk 30% of the half height into the body, so no gap shows where the skin curves
    // between samples. The sweep moves tips tailwards in proportion to their height.
    base.push_back({f.xOffset, ridge.y - dir * 0.3f * h, ridge.z});
    tip.push_back({f.xOffset, ridge.y + dir * f.height * env, ridge.z - f.sweep * f.height * env});
    bc.push_back(f.base);
    tc.push_back(Mix(f.base, f.edge, 0.4f + 0.6f * env));
  }
  Panel(base, tip, bc, tc, kFinThick);
}

// Fans the tail out from t = 0.9, just before Profile starts rounding off the stalk. Sample a runs
// from -1 at the bottom to 1 at the top; dz is how far back its tip reaches and y how high.
void FishBuilder::TailFin(const TailSpec& f) {
  const float tr = 0.9f;
  // Odd counts put a sample exactly on the midline, where the notch is deepest, and leave the
  // middle and both outer rays undarkened.
  const int k = detail_ == Detail::Far ? 7 : 13;
  float zr = Z(tr) + 0.01f, yc = CenterY(tr), ht = HalfTop(tr), hb = HalfBottom(tr);
  std::vector<Vec3> base, tip;
  std::vector<Color> bc, tc;
  for (int i = 0; i < k; ++i) {
    float s = static_cast<float>(i) / (k - 1), a = 2 * s - 1, aa = std::fabs(a);
    float dz, y;
    switch (f.shape) {
      case TailShape::Round:
        dz = f.length * (0.55f + 0.45f * std::cos(a * 1.2f));
        // Dividing by sin(1.3) makes the outermost samples reach exactly the full span.
        y = f.span * std::sin(a * 1.3f) / std::sin(1.3f);
        break;
      case TailShape::Truncate:
        dz = f.length * (0.9f + 0.1f * a * a);
        y = f.span * a;
        break;
      case TailShape::Lunate:
      case TailShape::Whale:
        // The middle reaches back f.notch of the length and the tips all of it. The high exponent
        // keeps the crescent hollow for longer: halfway out it has covered 22% of the difference,
        // against 41% for the default fork.
        dz = f.length * (f.notch + (1 - f.notch) * std::pow(aa, 2.2f));
        y = f.span * std::copysign(std::pow(aa, 0.8f), a);
        break;
      case TailShape::Shark:
        // The lobes are unequal: the upper reaches full length and span, the lower 60% of the
        // length and 55% of the span. Both start at 0.3 in the middle, so they join.
        if (a > 0) {
          dz = f.length * (0.3f + 0.7f * std::pow(a, 1.2f));
          y = f.span * a;
        } else {
          dz = f.length * (0.3f + 0.3f * aa);
          y = f.span * 0.55f * a;
        }
        break;
      case TailShape::Pointed:
        dz = f.length * (1 - std::pow(aa, 1.6f));
        y = f.span * a;
        break;
      default:
        dz = f.length * (f.notch + (1 - f.notch) * std::pow(aa, 1.3f));
        y = f.span * a;
        break;
    }
    base.push_back({0, yc + Lerp(-hb, ht, s) * 0.85f, zr});
    tip.push_back({0, yc + y, zr - dz});
    float ray = (i % 2) ? 1 - f.rays : 1.0f;
    bc.push_back(Scale(f.base, ray));
    tc.push_back(Scale(f.edge, ray));
  }
  Panel(base, tip, bc, tc, kFinThick);
}

// Adds a fin on both flanks, hinged at one point of the skin and fanned out behind it.
void FishBuilder::Pectorals(float t, float up, float length, float droop, Color base, Color edge) {
  float theta = ThetaForUp(up);
  Vec3 hinge = Surface(t, theta);
  const int k = detail_ == Detail::Far ? 4 : 7;
  for (float side : {1.0f, -1.0f}) {
    std::vector<Vec3> b, tp;
    std::vector<Color> bc, tc;
    // Takes the hinge's distance from the midplane and stands slightly clear of the skin, so the
    // root does not sink into it.
    float x = side * (std::fabs(hinge.x) + 0.008f);
    for (int i = 0; i < k; ++i) {
      float s = static_cast<float>(i) / (k - 1);
      // The fan opens 1.1 radians, centred on `droop`. Larger angles point lower, matching the
      // root points, which also run from top to bottom; reversing just one of them would twist the
      // sheet.
      float phi = droop + (s - 0.5f) * 1.1f;
      float r = length * (0.75f + 0.25f * std::sin(kPi * s));
      b.push_back({x, hinge.y + length * 0.18f * (1 - 2 * s), hinge.z});
      tp.push_back(
          {x + side * length * 0.08f, hinge.y - std::sin(phi) * r, hinge.z - std::cos(phi) * r});
      bc.push_back(base);
      tc.push_back(Scale(edge, (i % 2) ? 0.9f : 1.0f));
    }
    Panel(b, tp, bc, tc, kFinThick);
  }
}

namespace {

// A point on the skin with its normal and two tangent axes, in which an eye is laid out flat.
struct DiscFrame {
  Vec3 p, n, u, v;
};

}  // namespace

void FishBuilder::Eyes(const EyeSpec& e) {
  std::vector<std::pair<float, Color>> rings;
  float pr = e.pupilRatio, ir = e.irisRatio;
  // Neighbouring rings of equal colour make a flat area, and the narrow gap from pr to 1.08 * pr
  // makes the pupil's edge crisp.
  rings = {{0, e.pupil}, {pr, e.pupil}, {pr * 1.08f, e.iris}, {ir, e.iris}};
  if (ir < 0.99f) {
    rings.push_back({ir * 1.05f, e.sclera});
    rings.push_back({1, e.sclera});
  } else {
    // An iris that fills the eye gets a dark rim in place of the white.
    rings.push_back({1, Scale(e.iris, 0.35f)});
  }
  if (detail_ == Detail::Far) rings = ThinRings(std::move(rings));
  // One eye a flank; a fish seen from above (facingCamera) has both eyes on
  // each face, so it keeps them when it turns round.
  const int count = e.facingCamera ? 4 : 2;
  for (int which = 0; which < count; ++which) {
    bool mirrored = e.facingCamera ? which >= 2 : which == 1;
    float theta = ThetaForUp(e.facingCamera && (which % 2) == 1 ? -e.up : e.up);
    // Negates the cosine and keeps the sine, giving the same height on the opposite flank.
    if (mirrored) theta = kPi - theta;
    DiscFrame f;
    f.p = Surface(e.t, theta);
    f.n = SurfaceNormal(e.t, theta);
    f.u = Perpendicular(f.n);
    f.v = Vec3::Cross(f.u, f.n);
    // Makes v point upwards on both flanks, so that highlight and brow land above the eye's
    // centre.
    if (f.v.y < 0) f.v = -f.v;
    // Forward with its part along the normal removed, leaving the direction to the nose within the
    // eye's plane.
    Vec3 fwd = (Vec3::Forward() - f.n * f.n.z).Normalized();
    // The eye is a shallow dome of concentric rings.
    const int segs = detail_ == Detail::Far     ? kFarEyeSegments
                     : detail_ == Detail::Drawn ? kDrawnEyeSegments
                                                : kFullEyeSegments;
    float r = e.radius;
    uint32_t centre = Add(f.p + f.n * (kDecalLift + r * 0.3f), f.n, rings[0].second);
    std::vector<uint32_t> prev(segs, centre);
    for (size_t ri = 1; ri < rings.size(); ++ri) {
      float rho = rings[ri].first;
      std::vector<uint32_t> cur(segs);
      for (int j = 0; j < segs; ++j) {
        float a = 2 * kPi * j / segs;
        float cu = std::cos(a), sv = std::sin(a);
        // Only the first ring is squeezed, to 30% of its width, while those outside it stay round.
        if (ri <= 1 && e.slit) cu *= 0.3f, sv *= 1.15f;
        Vec3 radial = f.u * cu + f.v * sv;
        // The dome stands 0.3 r above its rim at the centre and falls off with the square of the
        // distance; halfway out, 0.225 r is left. The rim keeps the decal lift.
        Vec3 pos = f.p + radial * (rho * r) + f.n * (kDecalLift + r * 0.3f * (1 - rho * rho));
        cur[j] = Add(pos, (f.n + radial * (rho * 0.6f)).Normalized(), rings[ri].second);
      }
      for (int j = 0; j < segs; ++j) {
        int j1 = (j + 1) % segs;
        // True for the first ring only, where the previous ring is still the centre vertex
        // repeated; a fan closes it.
        if (prev[0] == centre) {
          Tri(centre, cur[j], cur[j1], f.n);
        } else {
          Quad(prev[j], cur[j], cur[j1], prev[j1], f.n);
        }
      }
      prev = cur;
    }
    auto smallDisc = [&](Vec3 c, float rad, Color col, float lift) {
      uint32_t mid = Add(c + f.n * lift, f.n, col);
      uint32_t firstRim = static_cast<uint32_t>(m_.vertices.size());
      const int n = detail_ == Detail::Far ? 5 : 8;
      for (int j = 0; j < n; ++j) {
        float a = 2 * kPi * j / n;
        Add(c + (f.u * std::cos(a) + f.v * std::sin(a)) * rad + f.n * lift, f.n, col);
      }
      for (int j = 0; j < n; ++j)
        Tri(mid, firstRim + j, firstRim + static_cast<uint32_t>((j + 1) % n), f.n);
    };
    if (e.highlight) {
      // Lifted 0.36 r, above the dome's peak of 0.3 r, so the eye cannot cover it. The brow goes
      // higher still, at 0.42 r.
      smallDisc(f.p + f.v * (0.38f * r) + fwd * (0.3f * r), r * 0.2f, {1, 1, 1},
                kDecalLift + r * 0.36f);
    }
    if (e.brow > 0) {
      // A slanted bar over the eye, lower at the front: an angry look.
      Vec3 back = f.p + f.v * (1.15f * r) - fwd * (1.1f * r);
      Vec3 front = f.p + f.v * (0.55f * r) + fwd * (1.0f * r);
      Vec3 across = f.v * (e.brow * r * 0.5f);
      float lift = kDecalLift + r * 0.42f;
      uint32_t a = Add(back + across + f.n * lift, f.n, e.browColor);
      uint32_t b = Add(back - across + f.n * lift, f.n, e.browColor);
      uint32_t c = Add(front - across * 0.5f + f.n * lift, f.n, e.browColor);
      uint32_t d = Add(front + across * 0.5f + f.n * lift, f.n, e.browColor);
      Quad(a, b, c, d, f.n);
    }
  }
}

// Lays a flat spot of coloured rings on both flanks, in the plane touching the skin at its middle.
// The first entry gives just the centre colour, its radius being ignored, so the list must not be
// empty. On a rounded flank a larger spot stands further off at its rim.
void FishBuilder::Disc(float t, float up, float radius,
                       const std::vector<std::pair<float, Color>>& given) {
  const auto rings = detail_ == Detail::Far ? ThinRings(given) : given;
  for (int which = 0; which < 2; ++which) {
    float theta = ThetaForUp(up);
    if (which == 1) theta = kPi - theta;
    Vec3 p = Surface(t, theta), n = SurfaceNormal(t, theta);
    Vec3 u = Perpendicular(n), v = Vec3::Cross(u, n);
    const int segs = detail_ == Detail::Far     ? kFarDiscSegments
                     : detail_ == Detail::Drawn ? kDrawnDiscSegments
                                                : kFullDiscSegments;
    uint32_t centre = Add(p + n * kDecalLift, n, rings[0].second);
    std::vector<uint32_t> prev(segs, centre);
    for (size_t ri = 1; ri < rings.size(); ++ri) {
      std::vector<uint32_t> cur(segs);
      for (int j = 0; j < segs; ++j) {
        float a = 2 * kPi * j / segs;
        cur[j] = Add(
            p + (u * std::cos(a) + v * std::sin(a)) * (rings[ri].first * radius) + n * kDecalLift,
            n, rings[ri].second);
      }
      for (int j = 0; j < segs; ++j) {
        int j1 = (j + 1) % segs;
        if (ri == 1) {
          Tri(centre, cur[j], cur[j1], n);
        } else {
          Quad(prev[j], cur[j], cur[j1], prev[j1], n);
        }
      }
      prev = cur;
    }
  }
}

// Draws a band along a curve on both flanks. `path` maps s in 0..1 to t in x and the height share
// in y, while `width` is in model units. Since at least two samples are needed to divide by
// samples - 1, the far model stops halving at three.
void FishBuilder::SurfaceStrip(const std::function<Vec2(float)>& path, int samples, float width,
                               const std::function<Color(float)>& color) {
  if (detail_ == Detail::Far) samples = std::max(3, (samples + 1) / 2);
  for (int which = 0; which < 2; ++which) {
    auto at = [&](float s) {
      Vec2 q = path(Clamp01(s));
      float theta = ThetaForUp(q.y);
      if (which == 1) theta = kPi - theta;
      return std::pair{Surface(q.x, theta), SurfaceNormal(q.x, theta)};
    };
    uint32_t first = static_cast<uint32_t>(m_.vertices.size());
    for (int i = 0; i < samples; ++i) {
      float s = static_cast<float>(i) / (samples - 1);
      auto [p, n] = at(s);
      // The direction comes from points just ahead and behind. At the ends the clamp in `at` turns
      // this into a one-sided difference, so the path is never asked for values outside 0..1.
      Vec3 ahead = at(s + 0.01f).first - at(s - 0.01f).first;
      Vec3 side = Vec3::Cross(n, ahead).Normalized() * (width * 0.5f);
      Color c = color(s);
      Add(p + side + n * kDecalLift, n, c);
      Add(p - side + n * kDecalLift, n, c);
    }
    for (int i = 0; i + 1 < samples; ++i) {
      uint32_t a = first + 2 * i;
      Vec3 n = m_.vertices[a].normal;
      // Corners go round the outline; the pairs are stored side by side, so a + 3 comes before a +
      // 2.
      Quad(a, a + 1, a + 3, a + 2, n);
    }
  }
}

// Draws the lip as a strip running back from the nose, then optional teeth along the same path.
// `length` is a share of the body length, and a positive `drop` lowers the corner of the mouth.
void FishBuilder::Mouth(float length, float up, float drop, float width, Color lip, float teeth,
                        int count, Color toothColor) {
  auto path = [=](float s) { return Vec2{0.012f + s * length, up - drop * std::pow(s, 1.5f)}; };
  SurfaceStrip(path, 8, width, [&](float) { return lip; });
  if (teeth <= 0 || count <= 0) return;
  // Distance between teeth of one jaw in model units, converted from the share of body length that
  // the path uses.
  const float spacing = length * 0.92f * s_.length / count;
  for (int which = 0; which < 2; ++which) {
    for (int jaw = 0; jaw < 2; ++jaw) {
      for (int i = 0; i < count; ++i) {
        // The second jaw is shifted by 0.45 of a slot so its teeth fall between those of the
        // first. With 4 teeth, s starts at 0.069 for one and 0.173 for the other. The factor 0.92
        // keeps teeth off the corner.
        float s = (i + 0.3f + 0.45f * jaw) / count * 0.92f;
        Vec2 q = path(s);
        float theta = ThetaForUp(q.y);
        if (which == 1) theta = kPi - theta;
        Vec3 p = Surface(q.x, theta), n = SurfaceNormal(q.x, theta);
        Vec2 q2 = path(s + 0.02f);
        float theta2 = ThetaForUp(q2.y);
        if (which == 1) theta2 = kPi - theta2;
        Vec3 along = (Surface(q2.x, theta2) - p).Normalized();
        Vec3 upDir = Vec3::Cross(n, along).Normalized();
        if (upDir.y < 0) upDir = -upDir;
        float size = teeth * (0.55f + 0.45f * (1 - s)) * ((i % 3 == 0) ? 1.25f : 1.0f);
        float sign = jaw == 0 ? 1.0f : -1.0f;
        // Teeth start at their own jaw's edge of the lip and point across it; the doubled lift
        // puts them in front of the lip strip.
        Vec3 root = p + upDir * (sign * width * 0.5f) + n * (kDecalLift * 2);
        // A base is at most 0.6 of the spacing wide, which keeps neighbours in one jaw apart
        // however long the teeth are.
        float half = std::min(size * 0.3f, spacing * 0.3f);
        uint32_t a = Add(root + along * half, n, toothColor);
        uint32_t b = Add(root - along * half, n, toothColor);
        uint32_t c = Add(root - upDir * (sign * size), n, Scale(toothColor, 0.85f));
        Tri(a, b, c, n);
      }
    }
  }
}

// Draws a tapering band through free points, not tied to the skin, and optionally a copy with x
// negated. It needs two or more points, because s divides by their count less one.
void FishBuilder::Ribbon(const std::vector<Vec3>& points, float width0, float width1, Color c0,
                         Color c1, bool mirror) {
  for (int pass = 0; pass < (mirror ? 2 : 1); ++pass) {
    std::vector<Vec3> left, right;
    std::vector<Color> lc;
    for (size_t k = 0; k < points.size(); ++k) {
      float s = static_cast<float>(k) / (points.size() - 1);
      Vec3 p = points[k];
      if (pass == 1) p.x = -p.x;
      Vec3 d = points[std::min(k + 1, points.size() - 1)] - points[k > 0 ? k - 1 : 0];
      // Turns the direction a quarter turn within the y-z plane, so the band shows its breadth
      // from the side. A stretch running purely along x has no such direction.
      Vec3 perp = Vec3{0, d.z, -d.y}.Normalized() * (Lerp(width0, width1, s) * 0.5f);
      left.push_back(p + perp);
      right.push_back(p - perp);
      lc.push_back(Mix(c0, c1, s));
    }
    Panel(left, right, lc, lc, kFinThick * 0.7f);
  }
}

// A cone without a base cap, so its open end belongs inside another part. `length` must not be
// zero.
void FishBuilder::Spike(Vec3 base, Vec3 dir, float length, float radius, Color c0, Color c1) {
  dir = dir.Normalized();
  Vec3 u = Perpendicular(dir), v = Vec3::Cross(dir, u);
  const int segs = detail_ == Detail::Far ? 3 : 5;
  uint32_t tip = Add(base + dir * length, dir, c1);
  uint32_t first = static_cast<uint32_t>(m_.vertices.size());
  for (int j = 0; j < segs; ++j) {
    float a = 2 * kPi * j / segs;
    Vec3 radial = u * std::cos(a) + v * std::sin(a);
    // Tilting the radial vector by radius / length makes the normal exactly perpendicular to the
    // cone's sloping side.
    Add(base + radial * radius, (radial + dir * (radius / length)).Normalized(), c0);
  }
  for (int j = 0; j < segs; ++j) {
    uint32_t a = first + j, b = first + (j + 1) % segs;
    // Points outwards from the axis to the middle of this edge, which is all Tri needs to orient
    // the face.
    Vec3 mid = (m_.vertices[a].position + m_.vertices[b].position) * 0.5f - base;
    Tri(a, b, tip, mid);
  }
}

// A sphere of latitude rows. Both poles are full rows of coincident vertices, which keeps the
// indexing uniform; 6 rings of 8 segments take 56 vertices, and the far model's 3 of 5 take 20.
void FishBuilder::Ball(Vec3 center, float radius, Color c, int rings, int segments) {
  if (detail_ == Detail::Far) {
    rings = std::max(3, (rings + 1) / 2);
    segments = std::max(5, (segments + 1) / 2);
  }
  uint32_t first = static_cast<uint32_t>(m_.vertices.size());
  for (int i = 0; i <= rings; ++i) {
    float lat = kPi * i / rings - kPi / 2;
    for (int j = 0; j < segments; ++j) {
      float lon = 2 * kPi * j / segments;
      Vec3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
      Add(center + n * radius, n, c);
    }
  }
  for (int i = 0; i < rings; ++i) {
    for (int j = 0; j < segments; ++j) {
      uint32_t a = first + i * segments + j, b = first + i * segments + (j + 1) % segments;
      uint32_t c2 = a + segments, d = b + segments;
      Vec3 mid = (m_.vertices[a].position + m_.vertices[d].position) * 0.5f - center;
      Quad(a, b, d, c2, mid);
    }
  }
}

// Ends the build; the mesh is moved out, so the builder is spent afterwards. A reduced model
// passes the builder of the full one as `full`, giving both the same centre, bounds and bend
// scale, so the fish does not shift when the detail changes. That builder must not have been
// finished yet, as its vertices would be gone.
MeshRef FishBuilder::Finish(const std::string& name, const FishBuilder* full) {
  m_.name = name;
  Mesh ref;
  ref.vertices = full ? full->m_.vertices : m_.vertices;
  ref.ComputeBounds();
  Vec3 c = ref.BoundsCenter();
  Vec3 lo = ref.boundsMin - c, hi = ref.boundsMax - c;
  for (auto& v : m_.vertices) v.position -= c;
  m_.boundsMin = lo;
  m_.boundsMax = hi;
  float zmax = hi.z, span = std::max(1e-6f, zmax - lo.z);
  // Runs from 0 at the front to 1 at the back: with z from 0.6 to -0.6, a vertex at 0 gets 0.5.
  // Positions must be centred first, as zmax already is. The clamp covers vertices that stick out
  // of the full model's bounds.
  for (auto& v : m_.vertices) v.bend = Clamp01((zmax - v.position.z) / span);
  // The vectors grew by doubling; a model is kept for the whole run.
  m_.vertices.shrink_to_fit();
  m_.indices.shrink_to_fit();
  return std::make_shared<const Mesh>(std::move(m_));
}

}  // namespace tl::art::detail
