/*
 * Checks how the camera frames the aquarium and the stage, and how it follows the player in a
 * stage. Framing turns a half height and the screen's shape into view limits and background
 * placement; EnterStageSide switches to the stage's own zoom. The follow tests then place the
 * whale by hand and call CameraPositionSet_InGame, which moves the camera, the limits and the two
 * background tiles. The camera position carries over from one call to the next, so the order of
 * the steps matters.
 */
#include <gtest/gtest.h>

#include "AquariumFixture.h"
#include "shell/UI_Control.h"
#include "stage/Whale_Game.h"

namespace tl {
namespace {

using test::AquariumGame;

TEST(MainCameraFraming, StageFramingHasTheFixedZoomValues) {
  AquariumGame g;
  g.EnterStageSide();
  MainCamera& c = g.cam();
  const ViewLimits& v = g.v();
  const float W = 36.226665f;
  EXPECT_EQ(g.scene().camera->orthographicSize, 5.5f);
  EXPECT_NEAR(v.viewHeight, 11, 1e-4f);
  EXPECT_NEAR(v.viewHeight_half, 5.5f, 1e-4f);
  EXPECT_NEAR(c.BackgroundImageScale.x, 2.786667f, 1e-4f);
  EXPECT_NEAR(c.GameBackground_H, 20.9f, 1e-3f);
  EXPECT_NEAR(c.GameBackground_W, W, 1e-3f);
  EXPECT_NEAR(v.upLimit, 10.45f, 1e-3f);
  EXPECT_NEAR(v.downLimit, -10.45f, 1e-3f);
  // Half the background less half the view, 10.45 - 5.5 = 4.95, so the view stops at the
  // background's edge. The player's limit below adds a sixth of the view height: 4.95 + 11 / 6 =
  // 6.783333.
  EXPECT_NEAR(c.cameraLimit_Up, 4.95f, 1e-3f);
  EXPECT_NEAR(c.cameraLimit_Whale_Up, 6.783333f, 1e-3f);
  EXPECT_NEAR(c.cameraLimit_Whale_Down, -6.783333f, 1e-3f);
  EXPECT_NEAR(v.escapeDistanceFromHit, 3.142857f, 1e-4f);
  const float width = 11 * 1280.0f / 720.0f;
  EXPECT_NEAR(v.rightLimit, width, 1e-3f);
  // The game limits lie one and a half view widths from the centre, about 29.33 here, against one
  // width for rightLimit.
  EXPECT_NEAR(v.gameRightLimit, 1.5f * width, 1e-3f);
  EXPECT_NEAR(v.gameLeftLimit, -1.5f * width, 1e-3f);
  EXPECT_NEAR(c.GameBackgroundImage_2_Position.z, W, 1e-3f);
  EXPECT_NEAR(c.GameBackgroundImage_2->position().z, W, 1e-3f);
  EXPECT_FALSE(c.BackgroundImage->activeSelf());
  EXPECT_TRUE(c.GameBackgroundImage_1->activeSelf());
  EXPECT_TRUE(c.GameBackgroundImage_2->activeSelf());
}

TEST(MainCameraFraming, AquariumFramingFollowsTheChosenSizeAndKeepsStageValues) {
  AquariumGame g;
  MainCamera& c = g.cam();
  ViewLimits& v = g.v();
  // Stage-only values survive an aquarium framing untouched.
  v.viewHeight_half = 0;
  v.viewWidth_half = 0;
  v.gameRightLimit = 3;
  v.gameLeftLimit = -3;
  c.ViewSetting();
  EXPECT_EQ(v.viewHeight_half, 0);
  EXPECT_EQ(v.viewWidth_half, 0);
  EXPECT_EQ(v.gameRightLimit, 3);
  EXPECT_EQ(v.gameLeftLimit, -3);
  const float hw = 3.1f * 1280 / 720;
  EXPECT_NEAR(v.rightLimit, hw, 1e-3f);
  EXPECT_NEAR(v.leftLimit, -hw, 1e-3f);
  // The top margin is a fifth of the half height and the bottom one 0.24 of it, leaving 2.48 above
  // the centre and 2.356 below.
  EXPECT_NEAR(v.upLimit, 3.1f - 0.62f, 1e-4f);
  EXPECT_NEAR(v.downLimit, -3.1f + 0.744f, 1e-4f);
  EXPECT_NEAR(v.eggRightLimit, hw - 0.1f * hw, 1e-3f);
  EXPECT_NEAR(v.escapeDistanceFromHit, 6.2f / 3.5f, 1e-4f);
  const float a = 2 * hw / 7.16f;
  EXPECT_NEAR(c.BackgroundImage->localScale.x, a, 1e-4f);
  // The image is scaled to fill the view's width, then raised by half its extra height so that its
  // bottom edge meets the view's. Here a is about 1.539, the image 9.19 high and the shift about
  // 1.495, which puts the bottom at -3.1.
  EXPECT_NEAR(c.BackgroundImage->localPosition.y, (5.97f * a - 6.2f) * 0.5f, 1e-4f);
  EXPECT_EQ(c.BackgroundImage->localPosition.x, -80);
  EXPECT_TRUE(c.BackgroundImage->activeSelf());
  EXPECT_FALSE(c.GameBackgroundImage_1->activeSelf());
}

TEST(MainCameraFraming, PortraitScreensTakeTheEscapeRadiusFromTheWidth) {
  AquariumGame g({}, 720, 1280);
  // The radius is the shorter side of the view over 3.5: a width of 3.4875 gives about 0.996,
  // where the height of 6.2 would give 1.771.
  EXPECT_NEAR(g.v().escapeDistanceFromHit, 2 * 3.1f * 720 / 1280 / 3.5f, 1e-4f);
  g.EnterStageSide();
  EXPECT_NEAR(g.v().escapeDistanceFromHit, 11.0f * 720 / 1280 / 3.5f, 1e-4f);
}

TEST(MainCameraFraming, ViewSizeButtonsChooseTheHalfHeightAndReframe) {
  struct Case {
    int level;
    float size;
  };
  // Levels 1 to 6 go up from 2.3 in steps of 0.4; a level outside that range gives 5.
  const Case cases[] = {{1, 2.3f}, {2, 2.7f}, {3, 3.1f}, {4, 3.5f}, {5, 3.9f},
                        {6, 4.3f}, {0, 5},    {7, 5},    {-1, 5}};
  AquariumGame g;
  UI_Control& ui = *g.scene().uiControl;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ui.CaremaSetByLevel(c.level);
    EXPECT_EQ(g.d().orthographicSize, c.size);
    EXPECT_EQ(g.scene().camera->orthographicSize, c.size);
    EXPECT_NEAR(g.v().upLimit, 0.8f * c.size, 1e-4f);
  }
  // During a stage the stored size changes but the stage keeps its zoom.
  g.EnterStageSide();
  ui.CaremaSetByLevel(1);
  EXPECT_EQ(g.d().orthographicSize, 2.3f);
  EXPECT_EQ(g.scene().camera->orthographicSize, 5.5f);
  // Going back to the aquarium view applies the size that was stored during the stage.
  g.data().AquariumViewSet();
  EXPECT_EQ(g.scene().camera->orthographicSize, 2.3f);
  // The panel toggles.
  ASSERT_NE(ui.CaremaSetPanel, nullptr);
  const bool shown = ui.CaremaSetPanel->activeSelf();
  ui.CaremaSetPanel_Setting();
  EXPECT_NE(ui.CaremaSetPanel->activeSelf(), shown);
  ui.CaremaSetPanel_Setting();
  EXPECT_EQ(ui.CaremaSetPanel->activeSelf(), shown);
}

// One camera position with the expected tile centres, in tile widths too. The flag tells whether
// the other tile lies to the right of the one nearest the camera: at 5.2 the nearest is 5 and the
// other 6, so true; at 2.6 they are 3 and 2, so false.
struct TileCase {
  float cameraZ;  // in tile widths
  float tile1, tile2;
  bool right;
};

TEST(MainCameraFollow, TwoTilesAlwaysCoverTheView) {
  // Tile 1 takes the even places and tile 2 the odd ones, so the pair always stands on
  // neighbouring places. The rows run on one camera and jump far both ways, so the tiles must be
  // placed right from any earlier state.
  const TileCase cases[] = {
      {0, 0, -1, true},    {0.3f, 0, 1, true},    {-0.3f, 0, -1, true},
      {1.6f, 2, 1, false}, {-1.6f, -2, -1, true}, {2.6f, 2, 3, false},
      {0.7f, 0, 1, false}, {-0.7f, 0, -1, true},  {5.2f, 6, 5, true},
  };
  AquariumGame g;
  g.EnterStageSide();
  MainCamera& c = g.cam();
  const float W = c.GameBackground_W;
  SceneObject& whale = g.scene().whale->gameObject();
  for (const TileCase& t : cases) {
    SCOPED_TRACE(t.cameraZ);
    // Park the camera at the wanted z: the player sits right on it.
    c.CameraPosition_InGame.z = t.cameraZ * W;
    g.scene().camera->gameObject().SetPosition({910, 0, t.cameraZ * W});
    whale.SetPosition({0, 0, t.cameraZ * W});
    c.CameraPositionSet_InGame();
    EXPECT_NEAR(c.GameBackgroundImage_1->position().z, t.tile1 * W, 1e-2f);
    EXPECT_NEAR(c.GameBackgroundImage_2->position().z, t.tile2 * W, 1e-2f);
    // Nearer the origin than half a tile the flag is not compared, so its value in those rows has
    // no effect.
    if (std::fabs(t.cameraZ) >= 0.5f) {
      EXPECT_EQ(c.GameBackground_Right, t.right);
    }
    // The view lies within the two tiles.
    const float lo = std::min(t.tile1, t.tile2) * W - W / 2,
                hi = std::max(t.tile1, t.tile2) * W + W / 2;
    // At 2.6 the tiles span 1.5 to 3.5 widths, while the view, about 0.54 of a tile wide, spans
    // 2.33 to 2.87.
    EXPECT_LE(lo, t.cameraZ * W - c.viewWidth / 2);
    EXPECT_GE(hi, t.cameraZ * W + c.viewWidth / 2);
  }
}

TEST(MainCameraFollow, DeadZonesAndVerticalPins) {
  AquariumGame g;
  g.EnterStageSide();
  MainCamera& c = g.cam();
  SceneObject& cam = g.scene().camera->gameObject();
  SceneObject& whale = g.scene().whale->gameObject();
  const float w6 = c.viewWidth_6, h6 = c.viewHeight_6;
  // Exactly at the dead-zone edge: no move (strict comparisons).
  whale.SetPosition({0, 0, w6});
  c.CameraPositionSet_InGame();
  EXPECT_EQ(cam.position().z, 0);
  whale.SetPosition({0, 0, w6 + 1});
  c.CameraPositionSet_InGame();
  // The camera moves only by what the player exceeds the dead zone, here 1, and the limits below
  // shift with it.
  EXPECT_NEAR(cam.position().z, 1, 1e-4f);
  EXPECT_NEAR(g.v().rightLimit, 1 + c.viewWidth, 1e-3f);
  EXPECT_NEAR(g.v().gameLeftLimit, 1 - c.viewWidth - c.viewWidth / 2, 1e-3f);
  whale.SetPosition({0, 0, -10});
  c.CameraPositionSet_InGame();
  EXPECT_NEAR(cam.position().z, -10 + w6, 1e-4f);
  // Vertical: dead zone inside, pinned beyond the player limits.
  whale.SetPosition({0, h6 + 0.5f, -10});
  c.CameraPositionSet_InGame();
  EXPECT_NEAR(cam.position().y, 0.5f, 1e-4f);
  whale.SetPosition({0, 20, -10});
  c.CameraPositionSet_InGame();
  // Following alone would put the camera at 20 - h6, about 18.17, so the limit of 4.95 decides.
  EXPECT_NEAR(cam.position().y, c.cameraLimit_Up, 1e-4f);
  whale.SetPosition({0, -20, -10});
  c.CameraPositionSet_InGame();
  EXPECT_NEAR(cam.position().y, c.cameraLimit_Down, 1e-4f);
  EXPECT_EQ(cam.position().x, 910);
}

TEST(MainCameraFollow, ShakeOffsetsWithoutAccumulatingAndEnds) {
  AquariumGame g;
  g.EnterStageSide();
  MainCamera& c = g.cam();
  SceneObject& cam = g.scene().camera->gameObject();
  c.CameraShake_LeftTime = 0.9f;
  bool moved = false;
  // 0.9 seconds is 54 frames of a sixtieth of a second.
  for (int i = 0; i < 54; ++i) {
    g.Frames(1);
    // Measured from the unshaken position in every frame, so offsets that added up would soon pass
    // 0.3.
    const Vec3 off = cam.position() - c.CameraPosition_InGame;
    ASSERT_LE(off.Length(), 0.3f + 1e-5f);
    moved |= off.Length() > 0;
  }
  EXPECT_TRUE(moved);
  g.Frames(1);
  EXPECT_EQ(c.CameraShake_LeftTime, -1);
  g.Frames(1);
  // Once the time is at -1, the next frame puts the camera exactly on its unshaken position, with
  // no offset left over.
  EXPECT_EQ(cam.position(), c.CameraPosition_InGame);
}

}  // namespace
}  // namespace tl
