#include "platform/Physics.h"

#include <algorithm>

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

// Convex hull (monotone chain) of up to 8 points; returns the vertex count.
int Hull(P2* pts, int n, P2* hull) {
  std::sort(pts, pts + n, [](P2 a, P2 b) { return a.u < b.u || (a.u == b.u && a.v < b.v); });
  int k = 0;
  for (int i = 0; i < n; ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  for (int i = n - 2, t = k + 1; i >= 0; --i) {
    while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  return k > 1 ? k - 1 : k;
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

void Physics::SphereCastAll(Vec3 origin, float radius, Vec3 direction,
                            std::vector<RaycastHit>& out) const {
  out.clear();
  Vec3 dir = direction.Normalized();
  bool alongDepth = std::fabs(dir.y) < 1e-6f && std::fabs(dir.z) < 1e-6f && dir.x != 0;
  for (BoxCollider* c : colliders_) {
    if (!c->enabled || !c->gameObject().activeInHierarchy()) continue;
    if (alongDepth) {
      // Cheap reject: the box lies within a sphere of its half-diagonal
      // times its largest scale; a cast circle missing that sphere's outline
      // in the y-z plane misses the box.
      const SceneObject& o = c->gameObject();
      const Vec3 mid = o.TransformPoint(c->center);
      const Vec3 ls = o.lossyScale();
      const float k = std::max(std::fabs(ls.x), std::max(std::fabs(ls.y), std::fabs(ls.z)));
      const float reach = (c->size * 0.5f).Length() * k + radius;
      const float dy = mid.y - origin.y, dz = mid.z - origin.z;
      if (dy * dy + dz * dz > reach * reach) continue;
    }
    Vec3 corners[8];
    c->WorldCorners(corners);
    if (alongDepth) {
      // Depth extent of the box along the cast; skip boxes wholly behind it.
      float nearest = 1e30f, farthest = -1e30f;
      for (auto& v : corners) {
        float d = (v.x - origin.x) * dir.x;
        nearest = std::min(nearest, d);
        farthest = std::max(farthest, d);
      }
      if (farthest < -radius) continue;
      P2 pts[8], hull[9];
      for (int i = 0; i < 8; ++i) pts[i] = {corners[i].y, corners[i].z};
      int n = Hull(pts, 8, hull);
      if (!CircleTouchesPolygon({origin.y, origin.z}, radius, hull, n)) continue;
      out.push_back({c, std::max(0.0f, nearest)});
    } else {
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
  }
  std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->order_ < b.collider->order_;
  });
}

}  // namespace tl
