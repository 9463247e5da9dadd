#pragma once
// The view-limit record: class-wide fields of the camera component, recomputed
// by every framing. World units.

namespace tl {

struct ViewLimits {
  float rightLimit = 3, leftLimit = -3, upLimit = 2, downLimit = -2;
  float gameRightLimit = 3, gameLeftLimit = -3;
  float eggRightLimit = 3, eggLeftLimit = -3;
  float escapeDistanceFromHit = 0;
  float viewUnit_H = 0, viewUnit_W = 0;
  float viewHeight = 0, viewHeight_half = 0, viewWidth_half = 0;
};

}  // namespace tl
