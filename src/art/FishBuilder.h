#pragma once
// Building blocks of the procedural fish: a lofted body tube and the parts
// that sit on it (fins, eyes, mouth, teeth, spikes, ribbons). Internal to
// src/art; FishModels.h is the public face.
//
// Body parameter t runs from 0 at the nose to 1 at the end of the tail stalk;
// angle theta runs round the body with 0 facing +x (the camera) and pi/2 up.
#include <functional>
#include <string>
#include <vector>

#include "art/ArtUtil.h"
#include "platform/Mesh.h"

namespace tl::art::detail {

struct BodyShape {
  float length = 1.0f;   // nose to tail stalk end along z, model units
  float top = 0.15f;     // half-height above the axis at the tallest section
  float bottom = 0.15f;  // half-height below the axis
  float width = 0.08f;   // half-thickness along x
  float maxAt = 0.35f;   // t of the tallest section
  float blunt = 0.6f;    // nose exponent: 0.5 round head, 1 pointed, above 1 needle-like
  float stalk = 0.25f;   // tail stalk height relative to the tallest section
  float taper = 1.0f;    // exponent of the taper behind the tallest section
  float hump = 0;        // extra height on the back just behind the head
  float noseY = 0;       // nose height relative to the axis, in units of `top`
  float square = 2;      // cross-section superellipse exponent: 2 ellipse, 3..4 boxy
  int rings = 34, segments = 18;
};

// Body colour at body parameter t, vertical position `up` (-1 belly .. 1 back),
// `side` (cos theta, 1 facing the camera) and model-space point p.
using BodyPaint = std::function<Color(float t, float up, float side, Vec3 p)>;

enum class FinShape { Round, Sail, Triangle, Trailing, Low };
enum class TailShape { Round, Truncate, Forked, Lunate, Shark, Pointed, Whale };

struct FinSpec {
  float t0 = 0.3f, t1 = 0.6f;  // base along the ridge
  bool top = true;             // back ridge (true) or belly ridge
  float height = 0.1f;
  float sweep = 0.5f;  // how far the tip leans back, relative to the height
  FinShape shape = FinShape::Round;
  int spines = 0;      // spiky tip: alternating spine tips and membrane notches
  float notch = 0.6f;  // notch depth between spines (1 = no notch)
  float xOffset = 0;   // sideways offset (pelvic fins sit off the mid-plane)
  Color base, edge;
  int samples = 10;
};

struct TailSpec {
  TailShape shape = TailShape::Forked;
  float length = 0.25f, span = 0.2f, notch = 0.4f;
  Color base, edge;
  float rays = 0.12f;  // strength of the darker fin-ray lines
};

struct EyeSpec {
  float t = 0.12f, up = 0.25f;  // position: body parameter and vertical position
  float radius = 0.05f;
  Color sclera{1, 1, 1}, iris{0.2f, 0.4f, 0.9f}, pupil{0.02f, 0.02f, 0.05f};
  float irisRatio = 0.75f, pupilRatio = 0.45f;
  bool highlight = true;
  bool slit = false;  // a vertical slit pupil instead of a round one
  float brow = 0;     // angry brow width relative to the radius (0 = none)
  Color browColor{0.05f, 0.05f, 0.05f};
  bool facingCamera = false;  // rays and flatfish: both eyes on each face, mirrored in y
};

class FishBuilder {
 public:
  // Full: the model as the recipe describes it, whose bounds make the
  // collider. Drawn: the lighter model the renderer draws, with fewer body
  // rings and decal segments but the same parts and colours.
  // Full: the reference model (collider, bounds). Drawn: what is drawn at
  // ordinary sizes. Far: what is drawn while a fish is small on screen.
  enum class Detail { Full, Drawn, Far };
  explicit FishBuilder(const BodyShape& shape, Detail detail = Detail::Full)
      : s_(shape), detail_(detail) {}

  float Z(float t) const;
  float CenterY(float t) const;
  float HalfTop(float t) const;
  float HalfBottom(float t) const;
  float HalfWidth(float t) const;
  Vec3 Surface(float t, float theta) const;
  Vec3 SurfaceNormal(float t, float theta) const;
  // Angle whose point lies at vertical position `up` (-1..1) on the camera side.
  float ThetaForUp(float up) const;

  void Body(const BodyPaint& paint);
  void RidgeFin(const FinSpec& f);
  void TailFin(const TailSpec& f);
  // Pectoral fins on both flanks, hinged at body parameter t.
  void Pectorals(float t, float up, float length, float droop, Color base, Color edge);
  void Eyes(const EyeSpec& e);
  // A decal strip on the body surface along the path (t(s), up(s)), s in 0..1,
  // on both flanks. Used for mouths, gill slits and lightning lines.
  void SurfaceStrip(const std::function<Vec2(float)>& path, int samples, float width,
                    const std::function<Color(float)>& color);
  // A mouth from the nose back to body parameter `length`, with optional teeth
  // of size `teeth` (model units) on both jaws.
  void Mouth(float length, float up, float drop, float width, Color lip, float teeth, int count,
             Color toothColor);
  // A flat double-sided strip through `points` in the plane x = `x` (mirrored
  // to -x when `mirror`).
  void Ribbon(const std::vector<Vec3>& points, float width0, float width1, Color c0, Color c1,
              bool mirror);
  void Spike(Vec3 base, Vec3 dir, float length, float radius, Color c0, Color c1);
  void Ball(Vec3 center, float radius, Color c, int rings = 5, int segments = 8);
  // Concentric disc decal on the body surface at (t, up), both flanks.
  void Disc(float t, float up, float radius, const std::vector<std::pair<float, Color>>& rings);

  // Recentres the model on its bounds, sets the bend weights from z and
  // computes the bounds. With `full` (the same recipe built at full detail),
  // the bounds, centre and bend span are taken from that model instead, so
  // that the drawn model keeps the full model's collider; its own vertices
  // then lie within about 1% of those bounds.
  MeshRef Finish(const std::string& name, const FishBuilder* full = nullptr);

  const BodyShape& Shape() const { return s_; }
  Mesh& Raw() { return m_; }

 private:
  uint32_t Add(Vec3 p, Vec3 n, Color c);
  // Adds the triangle, wound so that its face normal agrees with `facing`.
  void Tri(uint32_t a, uint32_t b, uint32_t c, Vec3 facing);
  void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, Vec3 facing) {
    Tri(a, b, c, facing);
    Tri(a, c, d, facing);
  }
  void Panel(const std::vector<Vec3>& base, const std::vector<Vec3>& tip,
             const std::vector<Color>& baseC, const std::vector<Color>& tipC, float thick);
  float Profile(float t, float stalk) const;

  BodyShape s_;
  Detail detail_;
  Mesh m_;
};

}  // namespace tl::art::detail
