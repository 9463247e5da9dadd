#include "platform/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/Engine.h"

namespace tl {

BoxCollider::BoxCollider(Vec3 s, Vec3 c) : size(s), center(c) {}

void BoxCollider::OnAttached() { engine().physics.Register(this); }

BoxCollider::~BoxCollider() {
  if (physics_) physics_->Unregister(this);
}

void BoxCollider::WorldCorners(Vec3 out[8]) const {
  Vec3 h = size * 0.5f;
  int k = 0;
  for (int ix = -1; ix <= 1; ix += 2)
    for (int iy = -1; iy <= 1; iy += 2)
      for (int iz = -1; iz <= 1; iz += 2)
        out[k++] = gameObject().TransformPoint(center + Vec3{h.x * ix, h.y * iy, h.z * iz});
}

void Physics::Register(BoxCollider* c) {
  c->physics_ = this;
  c->order_ = nextOrder_++;
  colliders_.push_back(c);
}

void Physics::Unregister(BoxCollider* c) {
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
  c->physics_ = nullptr;
}

namespace {

struct P2 {
  float u, v;
};

float Cross(P2 o, P2 a, P2 b) { return (a.u - o.u) * (b.v - o.v) - (a.v - o.v) * (b.u - o.u); }

// Convex hull (monotone chain) of n finite points into `hull`, which holds
// 2n; returns the vertex count, at most n. A point stays only on a strict
// left turn, so an orientation that overflowed to NaN drops it, and however
// the turns come out the chain cannot outgrow its buffer.
int Hull(P2* pts, int n, P2* hull) {
  std::sort(pts, pts + n, [](P2 a, P2 b) { return a.u < b.u || (a.u == b.u && a.v < b.v); });
  int k = 0;
  for (int i = 0; i < n; ++i) {
    while (k >= 2 && !(Cross(hull[k - 2], hull[k - 1], pts[i]) > 0)) --k;
    hull[k++] = pts[i];
  }
  for (int i = n - 2, t = k + 1; i >= 0; --i) {
    while (k >= t && !(Cross(hull[k - 2], hull[k - 1], pts[i]) > 0)) --k;
    hull[k++] = pts[i];
  }
  k = k > 1 ? k - 1 : k;
  return std::min(k, n);
}

float SegmentDistanceSq(P2 p, P2 a, P2 b) {
  float du = b.u - a.u, dv = b.v - a.v;
  float len = du * du + dv * dv;
  float t = len > 0 ? ((p.u - a.u) * du + (p.v - a.v) * dv) / len : 0;
  t = Clamp01(t);
  float eu = a.u + du * t - p.u, ev = a.v + dv * t - p.v;
  return eu * eu + ev * ev;
}

// True when the circle (p, r) touches the convex polygon.
bool CircleTouchesPolygon(P2 p, float r, const P2* poly, int n) {
  if (n == 1) return SegmentDistanceSq(p, poly[0], poly[0]) <= r * r;
  bool inside = n >= 3;
  for (int i = 0; i < n && inside; ++i)
    if (Cross(poly[i], poly[(i + 1) % n], p) < 0) inside = false;
  if (inside) return true;
  for (int i = 0; i < n; ++i)
    if (SegmentDistanceSq(p, poly[i], poly[(i + 1) % n]) <= r * r) return true;
  return false;
}

}  // namespace

namespace {
// Bit-for-bit equality: -0 and 0 differ, and a NaN equals itself, so a
// kept outline is reused only for exactly the transform it was made from.
// Word by word rather than through memcmp, which the compiler leaves as a
// library call: this runs thousands of times a frame. The fixed-size copies
// become plain loads (std::bit_cast would too, but the WebAssembly
// toolchain's library lacks it).
template <typename T>
bool Same(const T& a, const T& b) {
  static_assert(sizeof(T) % sizeof(uint32_t) == 0);
  static_assert(std::is_trivially_copyable_v<T>);
  constexpr size_t n = sizeof(T) / sizeof(uint32_t);
  std::array<uint32_t, n> x, y;
  std::memcpy(x.data(), &a, sizeof(T));
  std::memcpy(y.data(), &b, sizeof(T));
  uint32_t diff = 0;
  for (size_t i = 0; i < n; ++i) diff |= x[i] ^ y[i];
  return diff == 0;
}
}  // namespace

const BoxCollider::Outline& BoxCollider::DepthOutline() const {
  const SceneObject& o = gameObject();
  Outline& c = outline_;
  // A box's world transform follows from its own local transform and its
  // ancestors'. Boxes on root objects and one level under them are kept while
  // those are unchanged; deeper ones are measured again on every cast.
  const SceneObject* parent = o.parent();
  const bool keep = parent == nullptr || parent->parent() == nullptr;
  // Checked field by field in place first: nearly every check finds the box
  // unchanged, and building a key to compare would copy it all.
  if (keep && c.valid && Same(c.key.position, o.localPosition) &&
      Same(c.key.rotation, o.localRotation) && Same(c.key.scale, o.localScale) &&
      Same(c.key.size, size) && Same(c.key.center, center) &&
      (parent ? Same(c.key.parentPosition, parent->localPosition) &&
                    Same(c.key.parentRotation, parent->localRotation) &&
                    Same(c.key.parentScale, parent->localScale)
              : Same(c.key.parentPosition, Vec3{}) && Same(c.key.parentRotation, Quat{}) &&
                    Same(c.key.parentScale, Vec3{})))
    return c;
  Outline::Key key{};
  key.position = o.localPosition;
  key.scale = o.localScale;
  key.size = size;
  key.center = center;
  key.rotation = o.localRotation;
  if (parent) {
    key.parentPosition = parent->localPosition;
    key.parentScale = parent->localScale;
    key.parentRotation = parent->localRotation;
  }
  Vec3 corners[8];
  WorldCorners(corners);
  P2 pts[8], hull[16];
  c.minX = 1e30f;
  c.maxX = -1e30f;
  bool finite = true;
  for (int i = 0; i < 8; ++i) {
    pts[i] = {corners[i].y, corners[i].z};
    c.minX = std::min(c.minX, corners[i].x);
    c.maxX = std::max(c.maxX, corners[i].x);
    finite = finite && std::isfinite(corners[i].x) && std::isfinite(corners[i].y) &&
             std::isfinite(corners[i].z);
  }
  // A box with a corner at infinity or NaN has no outline: nothing touches it.
  c.count = finite ? Hull(pts, 8, hull) : 0;
  float sy = 0, sz = 0;
  for (int i = 0; i < c.count; ++i) {
    c.y[i] = hull[i].u;
    c.z[i] = hull[i].v;
    sy += hull[i].u;
    sz += hull[i].v;
  }
  c.midY = c.count ? sy / static_cast<float>(c.count) : 0;
  c.midZ = c.count ? sz / static_cast<float>(c.count) : 0;
  c.reach = 0;
  for (int i = 0; i < c.count; ++i) {
    float dy = c.y[i] - c.midY, dz = c.z[i] - c.midZ;
    c.reach = std::max(c.reach, std::sqrt(dy * dy + dz * dz));
  }
  c.key = key;
  c.valid = keep;
  return c;
}

void Physics::SphereCastAll(Vec3 origin, float radius, Vec3 direction,
                            std::vector<RaycastHit>& out) const {
  out.clear();
  Vec3 dir = direction.Normalized();
  bool alongDepth = std::fabs(dir.y) < 1e-6f && std::fabs(dir.z) < 1e-6f && dir.x != 0;
  const size_t n = colliders_.size();
  for (size_t i = 0; i < n; ++i) {
    BoxCollider* c = colliders_[i];
    // Colliders live all over the heap; fetching a few ahead hides the
    // memory latency that otherwise dominates a cast.
    if (i + 4 < n) {
      const BoxCollider* ahead = colliders_[i + 4];
      __builtin_prefetch(ahead);
      __builtin_prefetch(&ahead->outline_);
      __builtin_prefetch(ahead->owner());
    }
    if (!c->enabled || !c->gameObject().activeInHierarchy()) continue;
    if (alongDepth) {
      const BoxCollider::Outline& ol = c->DepthOutline();
      const float dy = ol.midY - origin.y, dz = ol.midZ - origin.z;
      const float reach = ol.reach + radius;
      if (dy * dy + dz * dz > reach * reach) continue;
      // Depth extent of the box along the cast; skip boxes wholly behind it.
      const float a = (ol.minX - origin.x) * dir.x, b = (ol.maxX - origin.x) * dir.x;
      if (std::max(a, b) < -radius) continue;
      P2 poly[8];
      for (int i = 0; i < ol.count; ++i) poly[i] = {ol.y[i], ol.z[i]};
      if (!CircleTouchesPolygon({origin.y, origin.z}, radius, poly, ol.count)) continue;
      out.push_back({c, std::max(0.0f, std::min(a, b))});
      continue;
    }
    Vec3 corners[8];
    c->WorldCorners(corners);
    Vec3 mid{};
    for (auto& v : corners) mid += v;
    mid = mid / 8.0f;
    float br = Vec3::Distance(mid, corners[0]);
    Vec3 rel = mid - origin;
    float along = Vec3::Dot(rel, dir);
    if (along < -(br + radius)) continue;
    Vec3 closest = origin + dir * std::max(0.0f, along);
    if (Vec3::Distance(closest, mid) > br + radius) continue;
    out.push_back({c, std::max(0.0f, along - br)});
  }
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->order_ < b.collider->order_;
  });
}

}  // namespace tl
