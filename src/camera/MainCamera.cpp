#include "camera/MainCamera.h"

namespace tl {

void MainCamera::ViewSetting() {}

void MainCamera::Register(Registry& r) {
  ViewLimits& v = ctx_.view;
  r.Bind("MainCamera.leftLimit", v.leftLimit);
  r.Bind("MainCamera.rightLimit", v.rightLimit);
  r.Bind("MainCamera.upLimit", v.upLimit);
  r.Bind("MainCamera.downLimit", v.downLimit);
  r.Bind("MainCamera.gameLeftLimit", v.gameLeftLimit);
  r.Bind("MainCamera.gameRightLimit", v.gameRightLimit);
  r.Bind("MainCamera.eggLeftLimit", v.eggLeftLimit);
  r.Bind("MainCamera.eggRightLimit", v.eggRightLimit);
  r.Bind("MainCamera.viewHeight", v.viewHeight);
  r.Bind("MainCamera.viewHeight_half", v.viewHeight_half);
  r.Bind("MainCamera.viewWidth_half", v.viewWidth_half);
  r.Bind("MainCamera.escapeDistanceFromHit", v.escapeDistanceFromHit);
}

}  // namespace tl
