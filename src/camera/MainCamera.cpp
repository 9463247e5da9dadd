/*
 * Frames the scene for the aquarium or a stage and publishes the resulting limits in the shared
 * ctx_.view record. ViewSetting picks zoom and backdrop, measures the visible rectangle and
 * derives everything else from it. The stage follow step reuses those fractions, tile sizes and
 * bounds, so a stage framing has to come before it. Each follow step writes the kept target over
 * the camera's position, which also wipes out the previous shake offset.
 */
#include "camera/MainCamera.h"

#include <cmath>

#include "aquarium/FishObject.h"

namespace tl {

namespace {

// Float to 32-bit int, truncating towards zero; values beyond the range
// saturate instead of being undefined. The bound keeps later +-1 steps safe.
int TruncToInt(float f) {
  constexpr float kBound = 1073741824.0f;  // 2^30
  // NaN is the one value unequal to itself; casting it to int would be undefined, so it becomes 0.
  if (!(f == f)) return 0;
  if (f >= kBound) return 1 << 30;
  if (f <= -kBound) return -(1 << 30);
  return static_cast<int>(f);
}

}  // namespace

void MainCamera::Start() { ViewSetting(); }

void MainCamera::MeasureView() {
  ViewLimits& v = ctx_.view;
  mainCamera->rect = {0, 0, 1, 1};
  // Depth 0 lies this far in front of the camera.
  const float toDepth0 = mainCamera->gameObject().position().x;
  const Vec3 topRight = mainCamera->ViewportToWorldPoint({1, 1, toDepth0});
  const Vec3 bottomLeft = mainCamera->ViewportToWorldPoint({0, 0, toDepth0});
  viewRight = topRight.z;
  viewUp = topRight.y;
  viewLeft = bottomLeft.z;
  viewDown = bottomLeft.y;
  v.viewHeight = viewUp - viewDown;
  viewWidth = viewRight - viewLeft;
  v.viewUnit_H = v.viewHeight / 10;
  v.viewUnit_W = viewWidth / 10;
}

void MainCamera::ViewSetting() {
  ViewLimits& v = ctx_.view;
  // The move comes before MeasureView, which takes the camera's x as the distance to the measured
  // plane.
  mainCamera->gameObject().SetPosition(MainCameraOrtPosition);
  if (ctx_.data.GamePlaying) {
    // The follow target outlives a stage, so it is recentred here; x stays, being the camera's
    // depth.
    CameraPosition_InGame.y = 0;
    CameraPosition_InGame.z = 0;
    BackgroundImage->SetActive(false);
    GameBackgroundImage_1->SetActive(true);
    GameBackgroundImage_2->SetActive(true);
    // Stages have a fixed zoom; the player's view size is for the aquarium.
    mainCamera->orthographicSize = 5.5f;
    // The zoom has to be set by now, because the measured corners depend on it.
    MeasureView();
    v.viewHeight_half = v.viewHeight * 0.5f;
    viewHeight_6 = v.viewHeight / 6;
    viewHeight_4 = v.viewHeight * 0.25f;
    v.viewWidth_half = viewWidth * 0.5f;
    viewWidth_6 = viewWidth / 6;
    // The tile art is 13 x 7.5 at scale 1; a tile is 1.9 view heights tall.
    const float s = v.viewHeight / 7.5f * 1.9f;
    BackgroundImageScale = {s, s, s};
    GameBackgroundImage_1->localScale = {s, s, s};
    GameBackgroundImage_2->localScale = {s, s, s};
    GameBackground_H = 7.5f * s;
    GameBackground_W = 13 * s;
    GameBackground_H_half = GameBackground_H * 0.5f;
    GameBackground_W_half = GameBackground_W * 0.5f;
    GameBackgroundImage_2_Position.z = GameBackground_W;
    GameBackgroundImage_2->SetPosition(GameBackgroundImage_2_Position);
    // The camera may rise until the view's top edge meets the tile's. With a view 11 high the tile
    // is 20.9 high, so the bound is 10.45 - 5.5 = 4.95, and a fish above 4.95 + 11/6 = 6.78 pins
    // the camera there.
    cameraLimit_Up = GameBackground_H_half - v.viewHeight_half;
    cameraLimit_Down = -cameraLimit_Up;
    cameraLimit_Whale_Up = cameraLimit_Up + viewHeight_6;
    cameraLimit_Whale_Down = -cameraLimit_Whale_Up;
    v.rightLimit = viewWidth;
    v.leftLimit = -viewWidth;
    v.gameRightLimit = v.rightLimit + v.viewWidth_half;
    v.gameLeftLimit = v.leftLimit - v.viewWidth_half;
    v.upLimit = GameBackground_H_half;
    v.downLimit = -GameBackground_H_half;
  } else {
    BackgroundImage->SetActive(true);
    GameBackgroundImage_1->SetActive(false);
    GameBackgroundImage_2->SetActive(false);
    mainCamera->orthographicSize = ctx_.data.orthographicSize;
    MeasureView();
    v.rightLimit = viewRight;
    v.leftLimit = viewLeft;
    // The aquarium keeps a margin of 10% of the view height at the top and 12% at the bottom.
    v.upLimit = viewUp - v.viewUnit_H;
    v.downLimit = viewDown + 1.2f * v.viewUnit_H;
  }
  v.eggRightLimit = viewRight - 0.5f * v.viewUnit_W;
  v.eggLeftLimit = viewLeft + 0.5f * v.viewUnit_W;
  // The shorter side of the view decides, so the reach of a tap suits both wide and tall screens.
  v.escapeDistanceFromHit = viewWidth < v.viewHeight ? viewWidth / 3.5f : v.viewHeight / 3.5f;
  if (!ctx_.data.GamePlaying) {
    // The aquarium art is 7.16 x 5.97 at scale 1: span the width, rest the
    // bottom edge on the bottom of the view.
    const float a = viewWidth / 7.16f;
    BackgroundImageScale = {a, a, a};
    BackgroundImagePosition.y = (5.97f * a - v.viewHeight) * 0.5f;
    BackgroundImage->localScale = {a, a, a};
    BackgroundImage->localPosition = BackgroundImagePosition;
  }
}

void MainCamera::CameraPositionSet_InGame() {
  ViewLimits& v = ctx_.view;
  SceneObject& cam = mainCamera->gameObject();
  CameraPositionNow = cam.position();
  // Without a player fish the last known height and position keep steering the camera.
  if (fishObject->whaleObject) {
    const Vec3 w = fishObject->whaleObject->position();
    whale_Y = w.y;
    whale_Z = w.z;
  }
  Vec3& target = CameraPosition_InGame;
  // The camera stays put while the fish is within a sixth of the view of it, then trails by
  // exactly that much: with a sixth of 3, camera at 0 and fish at 5, the target is 2.
  if (whale_Z - CameraPositionNow.z > viewWidth_6)
    target.z = whale_Z - viewWidth_6;
  else if (CameraPositionNow.z - whale_Z > viewWidth_6)
    target.z = whale_Z + viewWidth_6;
  if (whale_Y > cameraLimit_Whale_Up)
    target.y = cameraLimit_Up;
  else if (whale_Y < cameraLimit_Whale_Down)
    target.y = cameraLimit_Down;
  else if (whale_Y - CameraPositionNow.y > viewHeight_6)
    target.y = whale_Y - viewHeight_6;
  else if (CameraPositionNow.y - whale_Y > viewHeight_6)
    target.y = whale_Y + viewHeight_6;
  cam.SetPosition(target);

  const float c = target.z;
  v.rightLimit = c + viewWidth;
  v.leftLimit = c - viewWidth;
  v.gameRightLimit = v.rightLimit + v.viewWidth_half;
  v.gameLeftLimit = v.leftLimit - v.viewWidth_half;

  // Tile 1 stands at an even multiple of the tile width, tile 2 at an odd one.
  const float W = GameBackground_W;
  // Index of the half tile under the camera, counted from 0 and truncated towards it. With W = 36,
  // z = 40 gives p = 2 and a rest of 4.
  int p = GameBackground_W_half != 0 ? TruncToInt(target.z / GameBackground_W_half) : 0;
  GameBackground_portion_int = p;
  GameBackground_rest = target.z - GameBackground_W_half * static_cast<float>(p);
  if (p == 0) {
    GameBackgroundImage_1_Position.z = 0;
    GameBackgroundImage_2_Position.z = GameBackground_rest > 0 ? W : -W;
  } else {
    if (p > 0) {
      GameBackground_Right = true;
      // An odd index means the camera is in the near half of the next tile out. The index is
      // rounded outwards to that tile and the neighbour goes on the inner side: W = 36, z = 20
      // gives p = 1, then 2, so tile 2 stands at 36 and tile 1 at 0.
      if (p % 2 != 0) {
        p += 1;
        GameBackground_Right = false;
      }
    } else {
      GameBackground_Right = false;
      if (p % 2 != 0) {
        p -= 1;
        GameBackground_Right = true;
      }
    }
    const int q = p / 2;
    const float side = GameBackground_Right ? W : -W;
    // Compared with 0 rather than 1, because the remainder of a negative odd number is -1.
    if (q % 2 != 0) {
      GameBackgroundImage_2_Position.z = W * static_cast<float>(q);
      GameBackgroundImage_1_Position.z = GameBackgroundImage_2_Position.z + side;
    } else {
      GameBackgroundImage_1_Position.z = W * static_cast<float>(q);
      GameBackgroundImage_2_Position.z = GameBackgroundImage_1_Position.z + side;
    }
  }
  GameBackgroundImage_1->SetPosition(GameBackgroundImage_1_Position);
  GameBackgroundImage_2->SetPosition(GameBackgroundImage_2_Position);
}

void MainCamera::CameraShake() {
  if (!mainCamera || !(CameraShake_LeftTime > 0)) return;
  SceneObject& cam = mainCamera->gameObject();
  // The offset is at most 0.3 units from the followed position, since the follow step has just
  // reset the camera.
  cam.SetPosition(cam.position() + ctx_.engine.random.InsideUnitSphere() * 0.3f);
  CameraShake_LeftTime -= ctx_.engine.time.deltaTime;
  if (CameraShake_LeftTime <= 0) CameraShake_LeftTime = -1;
}

}  // namespace tl
