#pragma once
// Box colliders and the sphere cast used for bites.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Math.h"
#include "platform/Scene.h"

namespace tl {

class Physics;

class BoxCollider : public Component {
 public:
  bool Passive() const override { return true; }
  explicit BoxCollider(Vec3 size = Vec3::One(), Vec3 center = {});
  ~BoxCollider() override;
  void OnAttached() override;
  Vec3 size;    // local, before the object's scale
  Vec3 center;  // local offset of the box centre
  // World-space corners of the box (8 points).
  void WorldCorners(Vec3 out[8]) const;

 private:
  friend class Physics;
  // The box as a depth cast sees it: its outline in the y-z plane, a circle
  // around that outline, and its depth range. Kept while the object's local
  // transform, its parent's (for a box one level under a root) and the box
  // stay the same, so the many casts of one frame share the work.
  struct Outline {
    // The transform and box the outline was made from, compared bit for bit.
    struct Key {
      Vec3 position, scale, size, center;
      Quat rotation;
      // The parent's local transform, for a box one level under a root
      // object (a pool member); zero for a root box.
      Vec3 parentPosition, parentScale;
      Quat parentRotation;
    } key;
    bool valid = false;
    float midY = 0, midZ = 0, reach = 0;  // circle around the outline
    float minX = 0, maxX = 0;             // depth range
    int count = 0;                        // outline corners
    float y[8], z[8];
  };
  const Outline& DepthOutline() const;
  mutable Outline outline_;
  Physics* physics_ = nullptr;
  uint64_t order_ = 0;
};

struct RaycastHit {
  BoxCollider* collider = nullptr;
  float distance = 0;  // along the cast direction to the box's nearest depth; 0 when overlapping
  SceneObject& object() const { return collider->gameObject(); }
};

class Physics {
 public:
  // Every collider enabled and active in the hierarchy that a sphere of
  // `radius`, swept from `origin` along `direction` without end, touches.
  // Hits are ordered by distance, ties by creation order. `out` is cleared
  // and reused so that a steady-state cast allocates nothing.
  //
  // The game's casts run along the camera's depth axis (±x); those are exact
  // circle-versus-polygon tests in the y–z plane against the box's outline.
  // Other directions fall back to testing the box's bounding sphere.
  void SphereCastAll(Vec3 origin, float radius, Vec3 direction, std::vector<RaycastHit>& out) const;

  void Register(BoxCollider* c);
  void Unregister(BoxCollider* c);
  size_t colliderCount() const { return colliders_.size(); }

 private:
  std::vector<BoxCollider*> colliders_;
  uint64_t nextOrder_ = 0;
};

}  // namespace tl
