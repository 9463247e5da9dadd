#pragma once
// Orthographic camera. Screen points are pixels with the origin at the bottom
// left; viewport points run 0..1 across the camera's viewport rectangle; the z
// of a screen or viewport point is the distance in front of the camera.
#include "platform/Math.h"
#include "platform/Scene.h"

namespace tl {

struct Ray {
  Vec3 origin;
  Vec3 direction;
};

struct Rect {
  float x = 0, y = 0, width = 1, height = 1;
  bool operator==(const Rect&) const = default;
};

class Camera : public Component {
 public:
  bool Passive() const override { return true; }
  float orthographicSize = 5;  // half of the view height, world units
  Rect rect;                   // viewport rectangle, normalised to the screen
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor{0.05f, 0.2f, 0.35f, 1};

  // Screen size in pixels; the engine keeps it current.
  int screenWidth() const;
  int screenHeight() const;
  float aspect() const;
  float halfWidth() const { return orthographicSize * aspect(); }

  Vec3 right() const { return gameObject().rotation() * Vec3::Right(); }
  Vec3 up() const { return gameObject().up(); }
  Vec3 forward() const { return gameObject().forward(); }

  Vec3 ViewportToWorldPoint(Vec3 v) const;
  Vec3 WorldToViewportPoint(Vec3 w) const;
  Vec3 ScreenToViewportPoint(Vec3 s) const;
  Vec3 ViewportToScreenPoint(Vec3 v) const;
  Vec3 ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
  Vec3 WorldToScreenPoint(Vec3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }
  Ray ViewportPointToRay(Vec3 v) const;
  Ray ScreenPointToRay(Vec3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }
};

}  // namespace tl
