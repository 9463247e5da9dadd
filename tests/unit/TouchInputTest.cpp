#include <gtest/gtest.h>

#include "AquariumFixture.h"
#include "platform/Ui.h"
#include "stage/Whale_Game.h"

namespace tl {
namespace {

using test::AquariumGame;

// The aquarium with every fish moved out of reach but one, at `p`.
struct TapGame : AquariumGame {
  FishMove& Alone(int level, Vec3 p) {
    for (SceneObject* o : fish().LevelFish_List) o->SetPosition({100, -2, -5});
    fish().LevelFishInsert(level, 1, true);
    FishMove& m = Last();
    m.gameObject().SetPosition(p);
    m.escape = false;
    m.speedRandomLeftTime = m.xRandomLeftTime = m.turnRandomLeftTime = 100;
    return m;
  }
  // A tap at the world point (y, z): the screen centre is (0, 0).
  void Tap(float y, float z) {
    const float px = 360.0f / 3.1f;  // pixels per world unit at the default size
    engine().input.PointerPress({640 + z * px, 360 + y * px});
    Frames(1);
    engine().input.PointerRelease();
    Frames(1);
  }
};

TEST(TouchInputTap, ScaresFishInRangeAwayFromTheTap) {
  TapGame g;
  FishMove& m = g.Alone(5, {300, 0.5f, 1});
  g.Tap(0, 0);
  EXPECT_TRUE(m.escape);
  EXPECT_EQ(m.Speed, 4.5f);
  EXPECT_TRUE(m.MoveRight);      // the tap is left of it
  EXPECT_LE(m.UpDownValue, -5);  // the tap is below it: it climbs
  EXPECT_GE(m.UpDownValue, -40);
  EXPECT_NEAR(g.cam().distance, std::sqrt(1.25f), 1e-3f);
  // The ripple sits behind every fish, lowered like every appear puff.
  ASSERT_EQ(g.fish().AppearParticleList.size(), 1u);
  Vec3 r = g.fish().AppearParticleList[0]->gameObject().position();
  EXPECT_EQ(r.x, -2);
  EXPECT_NEAR(r.y, -0.15f, 1e-3f);
  EXPECT_NEAR(r.z, 0, 1e-3f);
  // The other side: a tap above and right sends it left and down.
  FishMove& n = g.Alone(5, {300, -0.5f, -1});
  g.Tap(0, 0);
  EXPECT_FALSE(n.MoveRight);
  EXPECT_GE(n.UpDownValue, 5);
  EXPECT_LE(n.UpDownValue, 40);
}

TEST(TouchInputTap, BigFishAndFarFishIgnoreTaps) {
  struct Case {
    int level;
    float z;
    bool flees;
  };
  const Case cases[] = {
      {72, 1, true}, {73, 1, false}, {78, 1, false}, {0, 1.76f, true}, {0, 1.78f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    TapGame g;
    FishMove& m = g.Alone(c.level, {300, 0, c.z});
    g.Tap(0, 0);
    EXPECT_EQ(m.escape, c.flees);
    // The ripple shows either way.
    EXPECT_EQ(g.fish().AppearParticleList.size(), 1u);
  }
}

TEST(TouchInputTap, ATapOnTheUiDoesNothing) {
  TapGame g;
  FishMove& m = g.Alone(5, {300, 0, 0.5f});
  SceneObject* canvas = g.engine().scene.Create("TestCanvas");
  canvas->AddComponent<Canvas>()->sortingOrder = 100;
  SceneObject* img = g.engine().scene.Create("Blocker", canvas);
  img->AddComponent<RectTransform>()->sizeDelta = {200, 200};
  img->AddComponent<UiImage>();
  const size_t ripples = g.fish().AppearParticleList.size();
  g.Tap(0, 0);
  EXPECT_FALSE(m.escape);
  EXPECT_EQ(g.fish().AppearParticleList.size(), ripples);
  // Held down, nothing more happens; only the frame it goes down counts.
  canvas->SetActive(false);
  g.engine().input.PointerPress({640, 360});
  g.Frames(1);
  EXPECT_TRUE(m.escape);
  m.escape = false;
  g.Frames(5);
  EXPECT_FALSE(m.escape);
}

TEST(TouchInputTap, FlightEndsAtTheEdgeWithASuddenSlowDown) {
  TapGame g;
  const float edge = g.v().rightLimit;
  FishMove& m = g.Alone(5, {300, 0, edge - 0.8f});
  m.gameObject().SetRotation(Quat::Identity());
  g.Tap(0, edge - 1.8f);
  ASSERT_TRUE(m.escape);
  int frames = 0;
  while (m.escape && frames < 30) {
    g.Frames(1);
    ++frames;
  }
  EXPECT_FALSE(m.escape);
  EXPECT_LT(frames, 30);  // before the shortest speed timer (0.5 s)
  EXPECT_FALSE(m.MoveRight);
  EXPECT_GE(m.Speed, 0.4f);
  EXPECT_LE(m.Speed, 0.7f);
}

// The stage side with the pad placed.
struct PadGame : AquariumGame {
  PadGame() {
    EnterStageSide();
    cam().ControlPadSet();
  }
  Whale_Game& whale() { return *scene().whale; }
  // The pad's centre in screen pixels, from its layout (no round trip).
  Vec3 PadScreen() {
    UiRect r = engine().ui.ScreenRect(*cam().Ctrl_Back);
    return {r.x + r.w / 2, r.y + r.h / 2, 0};
  }
  void Drag(float dx, float dy) {
    Vec3 s = PadScreen();
    engine().input.PointerPress({s.x + dx, s.y + dy});
    Frames(1);
  }
};

TEST(TouchInputPad, SteersThePlayerByDirectionAndDistance) {
  PadGame g;
  MainCamera& c = g.cam();
  Whale_Game& w = g.whale();
  EXPECT_NEAR(c.ControlPad_Gap, 90 * 11.0f / 720, 1e-4f);
  // Half-way to the rim, straight right: half speed, level.
  const float px = 720 / 11.0f;  // pixels per world unit in a stage
  g.Drag(0.5f * c.ControlPad_Gap * px, 0);
  EXPECT_NEAR(w.Speed, 0.5f * g.d().Whale_Game_Speed, 1e-2f);
  EXPECT_TRUE(w.MoveRight);
  EXPECT_NEAR(w.UpDownValue, 0, 1e-2f);
  EXPECT_NEAR(w.Ctrl_Normalize.z, 1, 1e-4f);
  // Far away up-right at 45 degrees: full speed, pitch -30, knob on the rim.
  g.Drag(400, 400);
  EXPECT_FLOAT_EQ(w.Speed, g.d().Whale_Game_Speed);
  EXPECT_NEAR(w.UpDownValue, -30, 1e-3f);
  EXPECT_NEAR(w.Ctrl_Normalize.y, std::sqrt(0.5f), 1e-3f);
  EXPECT_FLOAT_EQ(c.Ctrl_distance, c.ControlPad_Gap);
  Vec3 knob = c.UiWorldPosition(*c.Ctrl_Ball);
  EXPECT_NEAR(Vec3::Distance(knob, c.ControlPad_Position), c.ControlPad_Gap, 1e-3f);
  // Straight down counts as left, pitch clamped to 30; up to -30.
  g.Drag(0, -50);
  EXPECT_FALSE(w.MoveRight);
  EXPECT_NEAR(w.UpDownValue, 30, 1e-3f);
  g.Drag(0, 50);
  EXPECT_FALSE(w.MoveRight);
  EXPECT_NEAR(w.UpDownValue, -30, 1e-3f);
  // Slightly left and down: shallow pitch, facing left.
  g.Drag(-60, -10);
  EXPECT_FALSE(w.MoveRight);
  EXPECT_NEAR(w.UpDownValue, std::atan2(-10.0f, 60.0f) * -180 / 3.14159265f, 1e-2f);
  // Released: stop and level out, heading kept; the knob returns.
  w.MoveRight = true;
  g.engine().input.PointerRelease();
  g.Frames(1);
  EXPECT_EQ(w.Speed, 0);
  EXPECT_EQ(w.UpDownValue, 0);
  EXPECT_EQ(w.Ctrl_Normalize, Vec3{});
  EXPECT_TRUE(w.MoveRight);
  EXPECT_EQ(c.Ctrl_distance, 0);
  EXPECT_NEAR(Vec3::Distance(c.UiWorldPosition(*c.Ctrl_Ball), c.UiWorldPosition(*c.Ctrl_Back)), 0,
              1e-3f);
}

TEST(TouchInputPad, PadAndPowerUpPanelSitOnOppositeSides) {
  PadGame g;
  MainCamera& c = g.cam();
  for (int right : {1, 0, 1}) {
    SCOPED_TRACE(right);
    g.d().ControlPad_RightCheck = right;
    c.ControlPadSet();
    EXPECT_EQ(c.Ctrl_Back->parent()->name, right ? "Ctrl_Back_Right_Rect" : "Ctrl_Back_Left_Rect");
    EXPECT_EQ(c.Effect_Panel->parent()->name,
              right ? "Effect_Panel_Left_Rect" : "Effect_Panel_Right_Rect");
    const Vec3 screen = g.PadScreen();
    EXPECT_EQ(screen.x > 640, right == 1);
    EXPECT_NEAR(Vec3::Distance(c.UiWorldPosition(*c.Ctrl_Ball), c.ControlPad_Position), 0, 1e-3f);
  }
}

TEST(TouchInputPad, DraggingOverTheUiLeavesThePadIdle) {
  PadGame g;
  SceneObject* canvas = g.engine().scene.Create("TestCanvas");
  canvas->AddComponent<Canvas>()->sortingOrder = 100;
  SceneObject* img = g.engine().scene.Create("Blocker", canvas);
  img->AddComponent<RectTransform>()->sizeDelta = {4000, 4000};
  img->AddComponent<UiImage>();
  g.Drag(100, 0);
  EXPECT_EQ(g.whale().Speed, 0);
  EXPECT_EQ(g.cam().Ctrl_distance, 0);
}

TEST(TouchInputBackKey, IsHandedToTheUiController) {
  AquariumGame g;
  int calls = 0;
  g.engine().registry.AddAction("UI_Control.EscapeKeyDown", [&calls] { ++calls; });
  g.engine().input.backDown = true;
  g.Frames(1);
  g.Frames(1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tl
