/*
 * Converts points between world, viewport and screen space, with viewport space as the middle step
 * that the header's screen-to-world helpers chain through. Screen size is read from the engine on
 * each call, so nothing cached can go stale.
 */
#include "platform/Camera.h"

#include "platform/Engine.h"

namespace tl {

int Camera::screenWidth() const { return engine().screen.width; }
int Camera::screenHeight() const { return engine().screen.height; }

float Camera::aspect() const {
  float w = static_cast<float>(screenWidth()) * rect.width;
  float h = static_cast<float>(screenHeight()) * rect.height;
  // A 1280x720 screen with the full rect gives 1.78, so orthographicSize 5 makes halfWidth about
  // 8.89.
  return h > 0 ? w / h : 1.0f;
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  const SceneObject& o = gameObject();
  const Quat r = o.rotation();
  float hh = orthographicSize, hw = halfWidth();
  // Viewport 0..1 becomes -1..1, so 0.5 falls on the camera's axis; z stays unscaled because
  // nothing shrinks with distance.
  return o.position() + r * Vec3{(v.x * 2 - 1) * hw, (v.y * 2 - 1) * hh, v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
  // The point in the camera's own axes: x right, y up, z forward.
  const Vec3 local = gameObject().rotation().Inverse() * (w - gameObject().position());
  float hh = orthographicSize, hw = halfWidth();
  // A zero extent yields the centre, 0.5, instead of a division by zero.
  float vx = hw > 0 ? (local.x / hw + 1) * 0.5f : 0.5f;
  float vy = hh > 0 ? (local.y / hh + 1) * 0.5f : 0.5f;
  return {vx, vy, local.z};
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
