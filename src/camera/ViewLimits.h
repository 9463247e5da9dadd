#pragma once
// The view-limit record: class-wide fields of the camera component, recomputed
// by every framing. World units.

namespace tl {

struct ViewLimits {
  float leftLimit = 0, rightLimit = 0, upLimit = 0, downLimit = 0;
  float gameLeftLimit = 0, gameRightLimit = 0;
  float eggLeftLimit = 0, eggRightLimit = 0;
  float viewHeight = 0, viewHeight_half = 0, viewWidth_half = 0;
  float escapeDistanceFromHit = 0;
};

}  // namespace tl
