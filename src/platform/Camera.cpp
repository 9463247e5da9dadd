#include "platform/Camera.h"

#include "platform/Engine.h"

namespace tl {

int Camera::screenWidth() const { return engine().screen.width; }
int Camera::screenHeight() const { return engine().screen.height; }

float Camera::aspect() const {
  float w = static_cast<float>(screenWidth()) * rect.width;
  float h = static_cast<float>(screenHeight()) * rect.height;
  return h > 0 ? w / h : 1.0f;
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  const SceneObject& o = gameObject();
  float hh = orthographicSize, hw = halfWidth();
  return o.position() + right() * ((v.x * 2 - 1) * hw) + up() * ((v.y * 2 - 1) * hh) +
         forward() * v.z;
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
  Vec3 rel = w - gameObject().position();
  float hh = orthographicSize, hw = halfWidth();
  float vx = hw > 0 ? (Vec3::Dot(rel, right()) / hw + 1) * 0.5f : 0.5f;
  float vy = hh > 0 ? (Vec3::Dot(rel, up()) / hh + 1) * 0.5f : 0.5f;
  return {vx, vy, Vec3::Dot(rel, forward())};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  float sw = static_cast<float>(screenWidth()), sh = static_cast<float>(screenHeight());
  float vw = sw * rect.width, vh = sh * rect.height;
  return {vw > 0 ? (s.x - rect.x * sw) / vw : 0, vh > 0 ? (s.y - rect.y * sh) / vh : 0, s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  float sw = static_cast<float>(screenWidth()), sh = static_cast<float>(screenHeight());
  return {rect.x * sw + v.x * sw * rect.width, rect.y * sh + v.y * sh * rect.height, v.z};
}

Ray Camera::ViewportPointToRay(Vec3 v) const {
  return {ViewportToWorldPoint({v.x, v.y, nearClipPlane}), forward()};
}

}  // namespace tl
