#pragma once
// The camera of one frame as the passes need it: its basis, the orthographic
// projection as a column-major matrix, and the viewport in pixels.
#include <array>

#include "platform/Math.h"

namespace tl {
class Camera;
}

namespace tl::gl {

using Mat4 = std::array<float, 16>;  // column-major, as GL takes it

struct FrameView {
  Vec3 position, right, up, forward;    // world; forward points into the screen
  float halfWidth = 1, halfHeight = 1;  // world units
  float nearClip = 0.3f, farClip = 1000;
  int viewportX = 0, viewportY = 0, viewportW = 1, viewportH = 1;  // pixels
  Mat4 viewProjection{};

  float pixelsPerUnit() const { return halfHeight > 0 ? viewportH * 0.5f / halfHeight : 1; }
  // Distance in front of the camera; larger is farther.
  float Depth(Vec3 world) const { return Vec3::Dot(world - position, forward); }

  // The view of `camera` on a screen of `width` x `height` pixels.
  static FrameView Of(const Camera& camera, int width, int height);
};

// Pixels to clip space, origin at the bottom left.
Mat4 PixelProjection(int width, int height);

}  // namespace tl::gl
