/*
 * Reduces a camera to plain numbers once per frame, so that the passes share one basis, matrix and
 * pixel viewport. The view rotation and the orthographic scale are folded into a single matrix;
 * PixelProjection is its counterpart for drawing in window pixels.
 */
#include "platform/gl/FrameView.h"

#include <cmath>

#include "platform/Camera.h"

namespace tl::gl {

FrameView FrameView::Of(const Camera& camera, int width, int height) {
  FrameView v;
  const SceneObject& o = camera.gameObject();
  v.position = o.position();
  v.right = camera.right();
  v.up = camera.up();
  v.forward = camera.forward();
  v.halfHeight = camera.orthographicSize;
  v.halfWidth = camera.halfWidth();
  v.nearClip = camera.nearClipPlane;
  // A far plane not beyond the near one is moved to near + 1, so the depth scale below never
  // divides by zero.
  v.farClip =
      camera.farClipPlane > camera.nearClipPlane ? camera.farClipPlane : camera.nearClipPlane + 1;
  const Rect& r = camera.rect;
  v.viewportX = static_cast<int>(std::lround(r.x * static_cast<float>(width)));
  v.viewportY = static_cast<int>(std::lround(r.y * static_cast<float>(height)));
  v.viewportW = static_cast<int>(std::lround(r.width * static_cast<float>(width)));
  v.viewportH = static_cast<int>(std::lround(r.height * static_cast<float>(height)));

  // Rows of the projection: screen x, screen y, depth mapped [near, far] to
  // [-1, 1], and w = 1.
  float sx = v.halfWidth > 0 ? 1 / v.halfWidth : 0;
  float sy = v.halfHeight > 0 ? 1 / v.halfHeight : 0;
  // With near 1 and far 5, sz is 0.5: depth 1 maps to (1 - 1) * 0.5 - 1 = -1 and depth 5 to 1.
  float sz = 2 / (v.farClip - v.nearClip);
  Vec3 rows[3] = {v.right * sx, v.up * sy, v.forward * sz};
  float offsets[3] = {-Vec3::Dot(v.position, v.right) * sx, -Vec3::Dot(v.position, v.up) * sy,
                      (-Vec3::Dot(v.position, v.forward) - v.nearClip) * sz - 1};
  Mat4& m = v.viewProjection;
  m.fill(0);
  for (int row = 0; row < 3; ++row) {
    // Column-major storage puts the element of column c and row r at c * 4 + r.
    m[0 * 4 + row] = rows[row].x;
    m[1 * 4 + row] = rows[row].y;
    m[2 * 4 + row] = rows[row].z;
    m[3 * 4 + row] = offsets[row];
  }
  m[15] = 1;
  return v;
}

Mat4 PixelProjection(int width, int height) {
  Mat4 m{};
  m[0] = 2.0f / static_cast<float>(width > 0 ? width : 1);
  m[5] = 2.0f / static_cast<float>(height > 0 ? height : 1);
  m[10] = 1;
  // On an 800 pixel wide screen, x = 400 becomes 400 * 2 / 800 - 1 = 0, the centre.
  m[12] = -1;
  m[13] = -1;
  m[15] = 1;
  return m;
}

}  // namespace tl::gl
