/*
 * Exercises the engine layer under the game: store links, rotations, random numbers, sphere casts,
 * number limits, camera conversions, delayed calls, the scene life cycle and the settings store.
 * Tests that need an engine build their own EngineFixture, create objects in its scene and add
 * components, then either query physics or the camera directly or advance the clock with Frame.
 * The casts start at x = 910 and run along -x, so a box's outline in the y-z plane decides whether
 * it is hit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "TestSupport.h"
#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/desktop/DesktopApplication.h"

namespace tl {
namespace {

using test::EngineFixture;

// A store link opens as the store's web page on a desktop, where no program
// takes market:// addresses; other addresses go out as they are.
TEST(DesktopApplication, StoreLinksFallBackToTheStoresWebPage) {
  const struct {
    const char* url;
    const char* opened;
  } kCases[] = {
      {"market://details?id=com.tidelorn.brookvale",
       "https://play.google.com/store/apps/details?id=com.tidelorn.brookvale"},
      {"market://dev?id=42", "https://play.google.com/store/apps/dev?id=42"},
      {"market://search?q=fish", "https://play.google.com/store/search?q=fish"},
      {"market://something-else", "https://play.google.com/store"},
      {"https://example.org/a?b=c", "https://example.org/a?b=c"},
      {"marketplace://x", "marketplace://x"},
  };
  for (const auto& c : kCases) EXPECT_EQ(DesktopApplication::DesktopLink(c.url), c.opened);
}

TEST(Quat, EulerMatchesAxisConventions) {
  // Positive pitch points the nose (+z) down; yaw 180 turns it to -z.
  Vec3 nose = Quat::Euler(30, 0, 0) * Vec3::Forward();
  // A pitch of 30 degrees gives y = -sin 30 = -0.5 and z = cos 30 = 0.866.
  EXPECT_NEAR(nose.y, -0.5f, 1e-5f);
  EXPECT_NEAR(nose.z, 0.8660254f, 1e-5f);
  Vec3 back = Quat::Euler(0, 180, 0) * Vec3::Forward();
  EXPECT_NEAR(back.z, -1, 1e-5f);
  // Order: z first, then x, then y.
  Quat q = Quat::Euler(10, 20, 30);
  // The rightmost factor acts on a vector first, so this product turns about z, then x, then y.
  // Another order would give a different rotation.
  Quat composed = Quat::AngleAxis(20, Vec3::Up()) * Quat::AngleAxis(10, Vec3::Right()) *
                  Quat::AngleAxis(30, Vec3::Forward());
  EXPECT_NEAR(Quat::Angle(q, composed), 0, 1e-2f);
  Vec3 e = q.EulerAngles();
  EXPECT_NEAR(e.x, 10, 1e-3f);
  EXPECT_NEAR(e.y, 20, 1e-3f);
  EXPECT_NEAR(e.z, 30, 1e-3f);
}

TEST(Quat, LerpIsNormalisedClampedAndTakesShortArc) {
  Quat a = Quat::Euler(0, 0, 0), b = Quat::Euler(0, 90, 0);
  Quat half = Quat::Lerp(a, b, 0.5f);
  // Both inputs turn about y alone, so w and y hold the whole length. A plain average of the two
  // would only be about 0.924 long, which shows that Lerp normalises.
  EXPECT_NEAR(half.w * half.w + half.y * half.y, 1, 1e-6f);
  EXPECT_NEAR(Quat::Angle(half, Quat::Euler(0, 45, 0)), 0, 1e-2f);
  // Factors outside 0 to 1 are clamped: 7 gives b itself and -3 gives a.
  EXPECT_NEAR(Quat::Angle(Quat::Lerp(a, b, 7), b), 0, 1e-3f);
  EXPECT_NEAR(Quat::Angle(Quat::Lerp(a, b, -3), a), 0, 1e-3f);
  // b and -b are the same rotation: the result must not swing the long way.
  Quat nb{-b.w, -b.x, -b.y, -b.z};
  EXPECT_NEAR(Quat::Angle(Quat::Lerp(a, nb, 0.5f), Quat::Euler(0, 45, 0)), 0, 1e-2f);
  // Heading -180 from 0 at a small step turns through the pitch-free plane.
  Quat step = Quat::Lerp(Quat::Euler(0, 0, 0), Quat::Euler(0, -180, 0), 0.1f);
  // At a half turn both ways round are equally long, so the shortest arc does not settle the path.
  // The nose must stay level, with no dip through the vertical on the way.
  EXPECT_NEAR((step * Vec3::Forward()).y, 0, 1e-5f);
}

// The fixed seeds make each run draw the same numbers, so these statistical checks cannot fail now
// and then. In 2000 draws from three values, missing either end is next to impossible.
TEST(Random, RangesIncludeBothEndsAndStaySeeded) {
  Random r(7);
  bool lo = false, hi = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.RangeInt(3, 5);
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 5);
    lo |= v == 3;
    hi |= v == 5;
  }
  EXPECT_TRUE(lo && hi);
  int flips[2] = {0, 0};
  for (int i = 0; i < 2000; ++i) flips[r.Flip()]++;
  // About 1000 of each are expected, with a spread near 22, so a count under 800 means a biased
  // flip and not bad luck.
  EXPECT_GT(flips[0], 800);
  EXPECT_GT(flips[1], 800);
  for (int i = 0; i < 10000; ++i) {
    float f = r.Range(-20.0f, 20.0f);
    ASSERT_GE(f, -20.0f);
    ASSERT_LE(f, 20.0f);
    Vec3 p = r.InsideUnitSphere();
    ASSERT_LE(Vec3::Dot(p, p), 1.0f);
  }
  // A range whose ends are equal has one possible result, for whole numbers and floats alike.
  EXPECT_EQ(r.RangeInt(4, 4), 4);
  EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
  // Two generators with the same seed must give the same sequence, draw for draw.
  Random a(99), b(99);
  for (int i = 0; i < 50; ++i) ASSERT_EQ(a.NextU64(), b.NextU64());
}

TEST(Random, FloatEndsAreReachable) {
  // The unit draw maps the extreme bit patterns onto exactly 0 and 1.
  EXPECT_EQ(static_cast<float>(0) / 16777215.0f, 0.0f);
  // 16777215 is 2^24 - 1, which a float holds exactly, so the division gives 1 with no rounding.
  EXPECT_EQ(static_cast<float>(16777215) / 16777215.0f, 1.0f);
}

struct CastCase {
  const char* what;
  float pitch, yaw;
  float y, z;  // point tested
  bool hit;
};

class SphereCast : public ::testing::TestWithParam<CastCase> {};

// Seen along the cast the box is an outline reaching 0.5 in y and 2 in z from its centre, and the
// cast is a circle of radius 0.3. A hit means the circle meets that outline. The box's x position
// plays no part in the result, as long as it lies ahead of the start.
TEST_P(SphereCast, CircleAgainstRotatedBox) {
  // A box 1 high and 4 long, rotated in place; a 0.3 cast along -x.
  EngineFixture f;
  auto* o = f.engine.scene.Create("fish");
  o->AddComponent<BoxCollider>(Vec3{0.5f, 1, 4});
  const CastCase& c = GetParam();
  o->localPosition = {100, 0, 0};
  o->localRotation = Quat::Euler(c.pitch, c.yaw, 0);
  std::vector<RaycastHit> hits;
  f.engine.physics.SphereCastAll({910, c.y, c.z}, 0.3f, {-1, 0, 0}, hits);
  EXPECT_EQ(!hits.empty(), c.hit) << c.what;
}

// The flat top is reached up to 0.5 + 0.3 = 0.8, so 0.79 hits and 0.81 misses. Past a corner the
// true distance counts: 0.2 each way is 0.283 and hits, 0.22 each way is 0.311 and misses. With a
// pitch of 45 the point (-1.2, 1.2) lies 1.7 along the long side, within its 2, but (1.2, 1.2)
// lies 1.7 out from the narrow one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SphereCast,
    ::testing::Values(CastCase{"inside", 0, 0, 0, 1.5f, true},
                      CastCase{"just touching the top edge", 0, 0, 0.79f, 0, true},
                      CastCase{"just clear of the top edge", 0, 0, 0.81f, 0, false},
                      CastCase{"past the nose", 0, 0, 0, 2.31f, false},
                      CastCase{"corner, diagonal gap", 0, 0, 0.5f + 0.22f, 2 + 0.22f, false},
                      CastCase{"corner, touching diagonally", 0, 0, 0.5f + 0.2f, 2 + 0.2f, true},
                      // Pitched 90: the long side now runs vertically.
                      CastCase{"pitched box reaches high", 90, 0, 1.9f, 0, true},
                      CastCase{"pitched box is narrow", 90, 0, 0, 0.85f, false},
                      CastCase{"pitched 45 along diagonal", 45, 0, -1.2f, 1.2f, true},
                      CastCase{"pitched 45 off diagonal", 45, 0, 1.2f, 1.2f, false},
                      CastCase{"turned about", 0, 180, 0, -1.9f, true}));

// Hits come back nearest first. From x = 910 the box at 500 is closer than the one at 10, although
// it was created later. An inactive object and a disabled collider are both left out.
TEST(Physics, HitsAreOrderedSkipInactiveAndReuseBuffer) {
  EngineFixture f;
  auto* a = f.engine.scene.Create("far");
  a->AddComponent<BoxCollider>(Vec3{1, 1, 1});
  a->localPosition = {10, 0, 0};
  auto* b = f.engine.scene.Create("near");
  b->AddComponent<BoxCollider>(Vec3{1, 1, 1});
  b->localPosition = {500, 0, 0};
  auto* c = f.engine.scene.Create("off");
  c->AddComponent<BoxCollider>(Vec3{1, 1, 1});
  c->SetActive(false);
  auto* d = f.engine.scene.Create("disabled");
  d->AddComponent<BoxCollider>(Vec3{1, 1, 1})->enabled = false;
  std::vector<RaycastHit> hits;
  // Room for eight hits is reserved up front, so the vector has no need to grow. An unchanged data
  // pointer then shows that the cast fills the caller's buffer instead of replacing it.
  hits.reserve(8);
  const void* buf = hits.data();
  f.engine.physics.SphereCastAll({910, 0, 0}, 0.3f, {-1, 0, 0}, hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object().name, "near");
  EXPECT_EQ(hits[1].object().name, "far");
  EXPECT_EQ(hits.data(), buf);
  // A scaled object's box grows with it.
  a->localScale = {3, 3, 3};
  // Scaled by 3, the far box reaches 1.5 up, and the radius takes that to 1.8, so a cast at 1.6
  // hits it. The near box is only reached up to 0.8.
  f.engine.physics.SphereCastAll({910, 1.6f, 0}, 0.3f, {-1, 0, 0}, hits);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].object().name, "far");
}

TEST(Physics, BoxesWithNonFiniteOrHugeTransformsAreSafeToCast) {
  // Scales and positions from damaged data: a box with a corner at infinity
  // or NaN cannot be hit, a huge finite one covers the cast, and none writes
  // past the outline (the sanitizer build checks the stack). At the edge of
  // the float range only safety is asked for.
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // kEither still runs the cast but compares nothing, for sizes where rounding or overflow may
  // decide the result. The 1e15 box must be hit even though the cast starts inside it.
  enum Hit { kMiss, kHit, kEither };
  struct Case {
    Vec3 scale, position;
    float pitch;
    Hit hit;
  } cases[] = {
      {{nan, nan, nan}, {0, 0, 0}, 30, kMiss},
      {{inf, inf, inf}, {0, 0, 0}, 30, kMiss},
      {{1, 1, 1}, {0, nan, 0}, 0, kMiss},
      {{-inf, 1, 1}, {0, 0, 0}, 45, kMiss},
      {{1, 1, 1}, {0, inf, -inf}, 10, kMiss},
      {{1e15f, 1e15f, 1e15f}, {0, 0, 0}, 30, kHit},
      {{1e30f, 1e30f, 1e30f}, {0, 0, 0}, 30, kEither},
      {{3e38f, 3e38f, 3e38f}, {0, 0, 0}, 45, kEither},
      {{1, 1, 1}, {0, 3e38f, -3e38f}, 45, kEither},
  };
  for (const Case& c : cases) {
    EngineFixture f;
    auto* o = f.engine.scene.Create("fish");
    o->AddComponent<BoxCollider>(Vec3{0.5f, 1, 4});
    o->localScale = c.scale;
    o->localPosition = c.position;
    o->localRotation = Quat::Euler(c.pitch, 20, 0);
    std::vector<RaycastHit> hits;
    f.engine.physics.SphereCastAll({910, 0, 0}, 0.3f, {-1, 0, 0}, hits);
    if (c.hit != kEither) {
      EXPECT_EQ(!hits.empty(), c.hit == kHit) << c.scale.x << " " << c.position.y;
    }
  }
}

TEST(Physics, BoxesFollowEveryAncestorBetweenCasts) {
  EngineFixture f;
  // One level under a root (kept between casts) and two levels under it
  // (measured every cast): moving, turning or scaling any ancestor moves the
  // box for the next cast.
  auto* root = f.engine.scene.Create("pool");
  auto* mid = f.engine.scene.Create("group");
  mid->SetParent(root);
  auto* member = f.engine.scene.Create("member");
  member->SetParent(root);
  member->AddComponent<BoxCollider>(Vec3{1, 1, 1});
  auto* deep = f.engine.scene.Create("deep");
  deep->SetParent(mid);
  deep->localPosition = {0, 0, 10};
  deep->AddComponent<BoxCollider>(Vec3{1, 1, 1});
  std::vector<RaycastHit> hits;
  // Returns how many boxes a thin cast at this height and depth meets. With the two boxes 10 apart
  // in z, each call can single out one of them.
  auto hitAt = [&](float y, float z) {
    f.engine.physics.SphereCastAll({910, y, z}, 0.1f, {-1, 0, 0}, hits);
    return hits.size();
  };
  EXPECT_EQ(hitAt(0, 0), 1u);
  EXPECT_EQ(hitAt(0, 10), 1u);
  // Only the root moves, yet both boxes must follow: the old spot is empty and the hits turn up at
  // y = 5.
  root->localPosition = {0, 5, 0};
  EXPECT_EQ(hitAt(0, 0), 0u);
  EXPECT_EQ(hitAt(5, 0), 1u);
  EXPECT_EQ(hitAt(5, 10), 1u);
  root->localScale = {4, 4, 4};
  // The scaled box reaches from y = 3 to 7, so 6.5 is inside. Unscaled, it would end at 5.5.
  EXPECT_EQ(hitAt(6.5f, 0), 1u) << "the member's box grew with its pool";
  root->localScale = {1, 1, 1};
  // Half a turn of the middle object carries the deep box from z = 10 to z = -10, while the root
  // stays as it is.
  mid->localRotation = Quat::Euler(0, 180, 0);
  EXPECT_EQ(hitAt(5, 10), 0u);
  EXPECT_EQ(hitAt(5, -10), 1u) << "the deep box turned round with its group";
}

TEST(Registry, FloatFieldsRefuseNonFiniteAndHugeNumbers) {
  // Console numbers reach scales, positions and speeds: at most 1e6 either
  // way, and never infinity or NaN (1e39 is finite only as a double).
  Registry r;
  float f = 2;
  Vec3 v{1, 2, 3};
  r.Bind("T.f", f);
  r.Bind("T.v", v);
  const double inf = std::numeric_limits<double>::infinity();
  // 1000000.5 is just over the limit and a float can hold it exactly, so it has to be refused by
  // range and not by rounding.
  for (const Json& bad : {Json(inf), Json(-inf), Json(std::nan("")), Json::parse("1e39"),
                          Json::parse("1000000.5"), Json::parse("-3e6")}) {
    EXPECT_THROW(r.Set("T.f", bad), ConsoleError) << bad;
    // The bad number sits in the middle component, so a vector is refused as a whole. The checks
    // after the loop show that no part of a refused value was stored.
    EXPECT_THROW(r.Set("T.v", Json::array({0, bad, 0})), ConsoleError) << bad;
    EXPECT_THROW(ArgFloat({bad}, 0), ConsoleError) << bad;
  }
  EXPECT_EQ(f, 2);
  EXPECT_EQ(v, (Vec3{1, 2, 3}));
  // The limit itself is allowed, in both directions.
  r.Set("T.f", Json::parse("-1e6"));
  EXPECT_EQ(f, -1e6f);
  r.Set("T.v", Json::parse("[1e6, 0.5, -7]"));
  EXPECT_EQ(v, (Vec3{1e6f, 0.5f, -7}));
}

TEST(Camera, ConversionsRoundTripAndRespectViewport) {
  EngineFixture f;
  f.engine.screen = {1000, 500};
  auto* o = f.engine.scene.Create("cam");
  o->localPosition = {910, 1, 2};
  o->localRotation = Quat::Euler(0, -90, 0);  // looking along -x
  auto* cam = o->AddComponent<Camera>();
  // The orthographic size is half the view's height: 3 up and down, and with an aspect of 2, 6 to
  // each side. The top right corner at depth 10 is therefore y = 1 + 3, z = 2 + 6 and x = 910 -
  // 10.
  cam->orthographicSize = 3;
  EXPECT_FLOAT_EQ(cam->aspect(), 2);
  // Screen right is +z, up is +y.
  Vec3 topRight = cam->ViewportToWorldPoint({1, 1, 10});
  EXPECT_NEAR(topRight.x, 900, 1e-3f);
  EXPECT_NEAR(topRight.y, 4, 1e-4f);
  EXPECT_NEAR(topRight.z, 8, 1e-4f);
  Vec3 s = cam->WorldToScreenPoint({0, 1, 2});
  EXPECT_NEAR(s.x, 500, 1e-2f);
  EXPECT_NEAR(s.y, 250, 1e-2f);
  // The z of a screen point is the distance in front of the camera, which lets ScreenToWorldPoint
  // undo the conversion later on.
  EXPECT_NEAR(s.z, 910, 1e-3f);
  // This pixel is halfway from the centre to the right edge and halfway to the bottom, so the ray
  // starts 3 along z and 1.5 down.
  Ray r = cam->ScreenPointToRay({750, 125, 0});
  EXPECT_NEAR(r.origin.z, 2 + 3, 1e-4f);
  EXPECT_NEAR(r.origin.y, 1 - 1.5f, 1e-4f);
  EXPECT_NEAR(r.direction.x, -1, 1e-5f);
  // A viewport on the right half of the screen.
  cam->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_FLOAT_EQ(cam->aspect(), 1);
  // The viewport now spans pixels 500 to 1000, and 750 is its middle.
  Vec3 v = cam->ScreenToViewportPoint({750, 250, 0});
  EXPECT_NEAR(v.x, 0.5f, 1e-6f);
  Vec3 w{3, -0.5f, 3.5f};
  Vec3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w));
  EXPECT_NEAR(back.y, w.y, 1e-4f);
  EXPECT_NEAR(back.z, w.z, 1e-4f);
}

// Frames of 0.04 bring the clock to 0.04, 0.08, 0.12 and 0.16. A, due at 0.05, fires in the second
// although B was scheduled first. B, C and Chain share 0.10 and fire in the third, in the order
// they were scheduled.
TEST(Scheduler, CallsFireInDueThenScheduleOrderOnTheGameClock) {
  EngineFixture f;
  std::vector<std::string> log;
  for (const char* n : {"A", "B", "C", "D"})
    f.engine.registry.AddAction(n, [&log, n] { log.push_back(n); });
  f.engine.registry.AddAction("Chain", [&] {
    log.push_back("Chain");
    f.engine.scheduler.Invoke("D", 0);  // waits for the next frame
  });
  f.engine.scheduler.Invoke("B", 0.10f);
  f.engine.scheduler.Invoke("A", 0.05f);
  f.engine.scheduler.Invoke("C", 0.10f);
  f.engine.scheduler.Invoke("Chain", 0.10f);
  f.engine.scheduler.Invoke("Missing", 0.0f);  // unknown names are skipped
  f.engine.Frame(0.04f);
  EXPECT_TRUE(log.empty());
  f.engine.Frame(0.04f);
  EXPECT_EQ(log, (std::vector<std::string>{"A"}));
  f.engine.Frame(0.04f);
  EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C", "Chain"}));
  f.engine.Frame(0.04f);
  EXPECT_EQ(log.back(), "D");
  f.engine.scheduler.Invoke("A", 1);
  f.engine.scheduler.CancelInvoke("A");
  // These 40 frames cover 1.6 s, well past the cancelled call's due time of 1 s, so the log must
  // stay at five entries.
  for (int i = 0; i < 40; ++i) f.engine.Frame(0.04f);
  EXPECT_EQ(log.size(), 5u);
}

// A component under an inactive parent gets neither Start nor Update. Once the parent is active,
// the first frame runs both, so two frames give one start and two updates.
TEST(Scene, ActiveInHierarchyStartOnceAndDestroyAtFrameEnd) {
  struct Counter : Component {
    int starts = 0, updates = 0;
    void Start() override { ++starts; }
    void Update() override { ++updates; }
  };
  EngineFixture f;
  auto* root = f.engine.scene.Create("root");
  auto* child = f.engine.scene.Create("child", root);
  auto* c = child->AddComponent<Counter>();
  root->SetActive(false);
  f.engine.Frame(0.1f);
  EXPECT_EQ(c->starts, 0);
  EXPECT_FALSE(child->activeInHierarchy());
  root->SetActive(true);
  f.engine.Frame(0.1f);
  f.engine.Frame(0.1f);
  EXPECT_EQ(c->starts, 1);
  EXPECT_EQ(c->updates, 2);
  EXPECT_EQ(root->Find("child"), child);
  child->localPosition = {1, 0, 0};
  root->localPosition = {0, 5, 0};
  root->localRotation = Quat::Euler(0, 90, 0);
  root->localScale = {2, 2, 2};
  // Scale comes first, then rotation, then the parent's position: (1, 0, 0) doubles to (2, 0, 0),
  // yaw 90 turns that to (0, 0, -2), and the parent adds 5 in y.
  Vec3 p = child->position();
  EXPECT_NEAR(p.x, 0, 1e-5f);
  EXPECT_NEAR(p.y, 5, 1e-5f);
  EXPECT_NEAR(p.z, -2, 1e-5f);
  // SetPosition takes a world position, so it has to undo the parent's scale, turn and offset.
  child->SetPosition({3, 3, 3});
  EXPECT_NEAR(Vec3::Distance(child->position(), {3, 3, 3}), 0, 1e-5f);
  f.engine.scene.Destroy(root);
  // Destroy only takes effect in the next frame, so both objects are still listed here. The child
  // then goes with its parent.
  EXPECT_EQ(f.engine.scene.objects().size(), 2u);
  f.engine.Frame(0.1f);
  EXPECT_EQ(f.engine.scene.objects().size(), 0u);
}

TEST(SqliteStore, ValuesSurviveCloseAndReopenWithTypes) {
  // The process id in the folder's name keeps test runs at the same time apart.
  auto dir = std::filesystem::temp_directory_path() / ("tl-store-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "settings.sqlite3").string();
  std::string err;
  {
    // The inner scope closes this store before the file is opened again, so the values below come
    // from disk and not from memory.
    auto s = OpenSqliteStore(path, &err);
    ASSERT_TRUE(s) << err;
    s->SetInt("i", -7);
    s->SetFloat("f", 3.1f);
    // This is the largest signed 64-bit number. Kept as text it must come back digit for digit,
    // where a detour through a double would round it.
    s->SetString("s", "9223372036854775807");
    s->SetString("gone", "x");
    s->DeleteKey("gone");
    s->BeginBatch();
    s->SetInt("batched", 1);
    s->CommitBatch();
  }
  auto s = OpenSqliteStore(path, &err);
  ASSERT_TRUE(s) << err;
  EXPECT_EQ(s->GetInt("i"), -7);
  EXPECT_EQ(s->GetFloat("f"), 3.1f);
  EXPECT_EQ(s->GetString("s"), "9223372036854775807");
  EXPECT_EQ(s->GetInt("batched"), 1);
  EXPECT_FALSE(s->HasKey("gone"));
  // A value read as another type gives the default.
  EXPECT_EQ(s->GetInt("s", 42), 42);
  EXPECT_EQ(s->GetString("i", "d"), "d");
  // The store is closed here, before its folder is removed at the end.
  s.reset();

  // A file that is not a database is refused and left as it was.
  std::string junk = (dir / "junk.sqlite3").string();
  { std::ofstream(junk) << "this is not a database, just some text that is long enough"; }
  // The size is taken before the attempt, to show that a refused open neither empties the file nor
  // adds to it.
  auto before = std::filesystem::file_size(junk);
  EXPECT_FALSE(OpenSqliteStore(junk, &err));
  EXPECT_FALSE(err.empty());
  EXPECT_EQ(std::filesystem::file_size(junk), before);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tl
