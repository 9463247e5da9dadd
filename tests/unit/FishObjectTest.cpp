/*
 * Checks how FishObject hands out fish, effects, bubbles and items, and how it fills in the
 * numbers they carry and the texts on display. Each pool works alike: a request first looks for an
 * idle entry that fits, wakes it, and clones a template only if there is none, so list sizes tell
 * reuse from cloning. A new level fish is then given its scale, speeds, coin value and place, by
 * aquarium rules or by stage rules depending on the side entered. The last tests follow the
 * collider from model to clone, since the shown size of a fish is worked out from it.
 */
#include <gtest/gtest.h>

#include <map>

#include "AquariumFixture.h"
#include "aquarium/FishCoinBubble.h"
#include "platform/Renderables.h"
#include "scene/AquariumContent.h"
#include "stage/LuckyItem.h"
#include "stage/PassingFish.h"

namespace tl {
namespace {

using test::AquariumGame;

TEST(FishObjectPools, LevelFishAreReusedOnlyForTheirOwnLevel) {
  AquariumGame g;
  FishObject& f = g.fish();
  // The starting fish are only switched off and keep their place in the lists, so the count taken
  // next includes them and is the base for the sums below.
  g.data().ViewFishRemove();
  const size_t base = f.LevelFish_List.size();
  f.LevelFishInsert(3, 1, true);
  SceneObject* first = &f.insertFishMove->gameObject();
  f.LevelFishInsert(3, 1, true);
  EXPECT_EQ(f.LevelFish_List.size(), base + 2);
  // Switching an object off is all it takes to free it; no list entry is removed.
  first->SetActive(false);
  f.LevelFishInsert(3, 1, true);
  EXPECT_EQ(f.LevelFish_List.size(), base + 2);
  EXPECT_EQ(&f.insertFishMove->gameObject(), first);
  EXPECT_TRUE(first->activeSelf());
  f.LevelFishInsert(4, 1, true);
  EXPECT_EQ(f.LevelFish_List.size(), base + 3);
  EXPECT_EQ(f.LevelFishLevelNum_List.back(), 4);
  // A freed level-0 fish is not handed out for level 4 either.
  EXPECT_FALSE(f.LevelFish_List[0]->activeSelf());
  // The level 4 fish made before is still active, so this request has to clone again, which gives
  // base + 4.
  f.LevelFishInsert(4, 1, true);
  EXPECT_EQ(f.LevelFish_List.size(), base + 4);
  // Parallel lists stay parallel and clones carry the make-up of a fish.
  ASSERT_EQ(f.LevelFishMove_List.size(), f.LevelFish_List.size());
  // Code that finds a fish by index relies on entry i of every list meaning the same fish. The
  // collider and owner links must point to the clone's own parts, not to those of the template.
  for (size_t i = 0; i < f.LevelFish_List.size(); ++i) {
    EXPECT_EQ(&f.LevelFishMove_List[i]->gameObject(), f.LevelFish_List[i]);
    EXPECT_EQ(f.LevelFish_List[i]->tag, "Com");
    EXPECT_EQ(f.LevelFishMove_List[i]->CollisionBoxObject,
              f.LevelFish_List[i]->GetComponent<BoxCollider>());
    EXPECT_EQ(f.LevelFishMove_List[i]->fishObject, &f);
  }
}

TEST(FishObjectPools, HitEffectsCycleTheirFourTemplatesAndReuseStoppedOnes) {
  AquariumGame g;
  FishObject& f = g.fish();
  // Five requests against four templates: the fifth wraps round to template 0. None can reuse an
  // effect, because all earlier ones are still playing.
  for (int i = 0; i < 5; ++i) f.Hit_ParticleInstanceSet({0, 0, static_cast<float>(i)});
  ASSERT_EQ(f.Hit_ParticleList.size(), 5u);
  const char* want[5] = {"Hit_Particle_0", "Hit_Particle_1", "Hit_Particle_2", "Hit_Particle_3",
                         "Hit_Particle_0"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(f.Hit_ParticleList[i]->gameObject().name, want[i]);
    EXPECT_TRUE(f.Hit_ParticleList[i]->IsPlaying());
  }
  g.Frames(60);  // every effect has finished playing
  f.Hit_ParticleInstanceSet({0, 1, 2});
  // The first stopped effect is moved and played again, so the list stays at five.
  EXPECT_EQ(f.Hit_ParticleList.size(), 5u);
  EXPECT_TRUE(f.Hit_ParticleList[0]->IsPlaying());
  EXPECT_EQ(f.Hit_ParticleList[0]->gameObject().position(), (Vec3{0, 1, 2}));
}

TEST(FishObjectPools, CoinBubbleShowsTheValueAndNothingInTheFullSizeView) {
  AquariumGame g;
  FishObject& f = g.fish();
  // In this view the request is dropped without creating a bubble, even though a template exists.
  g.d().FullSizeScreen = true;
  f.InsertFishCoinBubble({700, 1, 2}, 12);
  EXPECT_TRUE(f.FishCoinBubble_List.empty());
  g.d().FullSizeScreen = false;
  f.InsertFishCoinBubble({700, 1, 2}, 12);
  ASSERT_EQ(f.FishCoinBubble_List.size(), 1u);
  EXPECT_EQ(f.FishCoinBubbleClass_List[0]->ValueText->text, "+12");
  EXPECT_EQ(f.FishCoinBubble_List[0]->position(), (Vec3{700, 1, 2}));
  // An inactive bubble counts as free, so the next request must rewrite both its text and its
  // place.
  f.FishCoinBubble_List[0]->SetActive(false);
  f.InsertFishCoinBubble({700, 3, 4}, -7);
  ASSERT_EQ(f.FishCoinBubble_List.size(), 1u);
  EXPECT_TRUE(f.FishCoinBubble_List[0]->activeSelf());
  // The plus sign is put before the number whatever its sign, so -7 reads "+-7".
  EXPECT_EQ(f.FishCoinBubbleClass_List[0]->ValueText->text, "+-7");
}

TEST(FishObjectPools, EffectsAreSizedAndPlacedFromTheirTarget) {
  AquariumGame g;
  FishObject& f = g.fish();
  SceneObject* target = f.LevelFish_List[0];
  // Height and length are divided by 1.35: 2.7 gives 2 and 4.05 gives 3. The width of 9 plays no
  // part; x follows the height.
  SceneObject* stun = f.elecParticleInstanceGet(target, {9, 2.7f, 4.05f});
  ASSERT_NE(stun, nullptr);
  EXPECT_NEAR(stun->localScale.x, 2, 1e-5f);
  EXPECT_NEAR(stun->localScale.y, 2, 1e-5f);
  EXPECT_NEAR(stun->localScale.z, 3, 1e-5f);
  EXPECT_EQ(stun->position(), target->position());
  EXPECT_NEAR(Quat::Angle(stun->rotation(), target->rotation()), 0, 1e-3f);
  // The mark gets a plain size and not a box: 0.45 becomes scale 0.4, at exactly the place asked
  // for.
  SceneObject* mark = f.catchedParticleInstanceGet(0.45f, {1, 2, 3});
  ASSERT_NE(mark, nullptr);
  EXPECT_NEAR(mark->localScale.x, 0.4f, 1e-6f);
  EXPECT_EQ(mark->position(), (Vec3{1, 2, 3}));
  ParticleSystem* puff = f.AppearParticleInstanceGet({5, 1, 2}, 2);
  ASSERT_NE(puff, nullptr);
  EXPECT_TRUE(puff->IsPlaying());
  EXPECT_NEAR(puff->gameObject().localScale.x, 0.4f, 1e-6f);
  // The puff sits 0.15 below the requested height of 1, and is tilted by -90 degrees about x.
  EXPECT_NEAR(puff->gameObject().position().y, 0.85f, 1e-6f);
  EXPECT_NEAR(Quat::Angle(puff->gameObject().rotation(), Quat::Euler(-90, 0, 0)), 0, 1e-3f);
  // A second stun while the first is shown clones; a freed one is reused.
  SceneObject* stun2 = f.elecParticleInstanceGet(target, {1, 1, 1});
  EXPECT_NE(stun2, stun);
  stun->SetActive(false);
  // The first effect is handed out again as soon as it is off, while the second is still shown, so
  // the list stays at two.
  EXPECT_EQ(f.elecParticleInstanceGet(target, {1, 1, 1}), stun);
  EXPECT_EQ(f.elecParticleList.size(), 2u);
}

TEST(FishObjectPools, PassingFishAndLuckyItemsReuseByColourAndIdleness) {
  AquariumGame g;
  FishObject& f = g.fish();
  SceneObject* a = f.PassFishInstanceGet(0, 1, {0, 1, 2}, Quat::Identity());
  ASSERT_NE(a, nullptr);
  PassingFish* pa = a->GetComponent<PassingFish>();
  EXPECT_EQ(pa->ColorNum, 1);
  EXPECT_NE(pa->ani, nullptr);
  EXPECT_EQ(a->tag, "Pass");
  a->SetActive(false);
  // An idle fish of colour 1 must not serve a request for colour 2, since reuse goes by colour.
  EXPECT_NE(f.PassFishInstanceGet(0, 2, {}, Quat::Identity()), a);
  // The type does not limit reuse: the same object comes back for type 11 with its type and place
  // rewritten.
  SceneObject* again = f.PassFishInstanceGet(11, 1, {0, 5, 6}, Quat::Identity());
  EXPECT_EQ(again, a);
  EXPECT_TRUE(a->activeSelf());
  EXPECT_EQ(pa->type, 11);
  EXPECT_EQ(a->position(), (Vec3{0, 5, 6}));
  f.LuckItem_Insert(2);
  f.LuckItem_Insert(3);
  ASSERT_EQ(f.LuckyItemClassList.size(), 2u);
  // Removing an item frees its slot, so the third insert takes over entry 0 and overwrites its
  // type with 4.
  f.LuckyItemClassList[0]->Remove();
  f.LuckItem_Insert(4);
  EXPECT_EQ(f.LuckyItemClassList.size(), 2u);
  EXPECT_EQ(f.LuckyItemClassList[0]->Type, 4);
}

// One request that cannot be met, kept as a callable so that a row can also damage the templates
// before asking.
struct BadRequest {
  const char* what;
  std::function<void(FishObject&)> run;
};

// Every row must be reported exactly once and leave the pools as they were. The rows sit at the
// borders: 80 levels make 79 the last valid one, the single special fish makes 1000 valid and 1001
// not, and the size classes end at 5.
TEST(FishObjectPools, RequestsWithoutATemplateDoNothing) {
  const BadRequest cases[] = {
      {"level past the list", [](FishObject& f) { f.LevelFishInsert(80, 1, true); }},
      {"negative level", [](FishObject& f) { f.LevelFishInsert(-1, 1, true); }},
      {"special fish past the list", [](FishObject& f) { f.LevelFishInsert(1001, 1, true); }},
      {"huge level", [](FishObject& f) { f.LevelFishInsert(INT32_MAX, 1, true); }},
      {"size class past the coin list", [](FishObject& f) { f.LevelFishInsert(3, 6, true); }},
      {"negative size class", [](FishObject& f) { f.LevelFishInsert(3, -1, true); }},
      {"passing-fish colour",
       [](FishObject& f) { f.PassFishInstanceGet(0, 3, {}, Quat::Identity()); }},
      {"negative colour",
       [](FishObject& f) { f.PassFishInstanceGet(0, -1, {}, Quat::Identity()); }},
      {"empty level template",
       [](FishObject& f) {
         // The index is valid here but its entry is null, so a range check alone would not catch
         // it.
         f.LevelFishTemplate_List[7] = nullptr;
         f.LevelFishInsert(7, 1, true);
       }},
      {"hit effects without templates",
       [](FishObject& f) {
         // Two templates are left for a cycle of four: the first two requests succeed and only the
         // third is reported.
         f.Hit_Particle_Template_List.resize(2);
         for (int i = 0; i < 3; ++i) f.Hit_ParticleInstanceSet({});
       }},
      {"coin bubble without template",
       [](FishObject& f) {
         f.FishCoinBubbleTemplate = nullptr;
         f.InsertFishCoinBubble({}, 1);
       }},
  };
  for (const BadRequest& c : cases) {
    SCOPED_TRACE(c.what);
    AquariumGame g;
    FishObject& f = g.fish();
    const size_t fish = f.LevelFish_List.size(), pass = f.PassFish_List.size();
    // The pool sizes do not cover effects and bubbles, so the scene's object count is compared as
    // well.
    const size_t objects = g.engine().scene.objects().size();
    const FishMove* last = f.insertFishMove;
    c.run(f);
    EXPECT_EQ(g.badRequests.size(), 1u);
    EXPECT_EQ(f.LevelFish_List.size(), fish);
    EXPECT_EQ(f.PassFish_List.size(), pass);
    // Callers read the new fish from this pointer, so a failed insert must leave it at the last
    // fish that was really made.
    EXPECT_EQ(f.insertFishMove, last);
    // Only the hit effects that do have a template were made.
    EXPECT_LE(g.engine().scene.objects().size(), objects + 2);
  }
}

// A purse value, what it becomes once displayed, and the two texts: upper for the ten thousands,
// lower for the rest.
struct CoinCase {
  int64_t coins;
  int64_t stored;
  const char* upper;
  const char* lower;
};

TEST(FishObjectDisplays, CoinTextsSplitTheTenThousands) {
  // 12345 splits into 1 and 2345. The rest is not padded, so 10005 shows "1" and "5", and the
  // upper text stays empty below 10000. Above 9999 ten thousands it is held at "9999+" while the
  // rest goes on. A negative purse is stored as the largest 64-bit value, whose last four digits
  // are 5807.
  const CoinCase cases[] = {
      {-5, INT64_MAX, "9999+", "5807"},
      {0, 0, "", "0"},
      {9999, 9999, "", "9999"},
      {10000, 10000, "1", "0"},
      {10005, 10005, "1", "5"},
      {12345, 12345, "1", "2345"},
      {99999999, 99999999, "9999", "9999"},
      {100000000, 100000000, "9999+", "0"},
      {123456789, 123456789, "9999+", "6789"},
  };
  AquariumGame g;
  FishObject& f = g.fish();
  for (const CoinCase& c : cases) {
    SCOPED_TRACE(c.coins);
    g.d().fishCoin = c.coins;
    f.FishCoinUI_Set();
    EXPECT_EQ(g.d().fishCoin, c.stored);
    // Entry 1 of the list is the upper text and entry 0 the lower one.
    EXPECT_EQ(f.FishCoinTextUIList[1]->text, c.upper);
    EXPECT_EQ(f.FishCoinTextUIList[0]->text, c.lower);
  }
}

TEST(FishObjectDisplays, FishCountShowsOwnedOverLimit) {
  AquariumGame g;
  FishObject& f = g.fish();
  EXPECT_EQ(f.FishCountTxt->text, "5 / 80");
  // The total is recounted from the per-level list: three more fish on top of the five at the
  // start make 8. Changing the list alone does not update the text.
  g.d().FishLevelCount_List[10] = 3;
  f.FishCountUI_Set();
  EXPECT_EQ(g.d().fishCountNow, 8);
  EXPECT_EQ(f.FishCount, 8);
  EXPECT_EQ(f.FishCountTxt->text, "8 / 80");
}

TEST(FishObjectInsert, AquariumFishGetTheirLevelsScaleTurnAndSpeeds) {
  struct Case {
    int level;
    float scale, turn;
  };
  // Up to level 73 the scale grows by 0.005 per level: 1 + 40 x 0.005 = 1.2, and 73 gives 1.365.
  // From 74 on each level has its own scale and turns more slowly.
  const Case cases[] = {{0, 1, 2.5f},   {40, 1.2f, 2.5f}, {73, 1.365f, 2.5f}, {74, 1.5f, 2},
                        {75, 1.39f, 2}, {76, 1.55f, 2},   {77, 2.7f, 1},      {78, 3.3f, 0.7f}};
  AquariumGame g;
  FishObject& f = g.fish();
  const ViewLimits& v = g.v();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    f.LevelFishInsert(c.level, 1, true);
    FishMove& m = g.Last();
    EXPECT_FLOAT_EQ(f.fishScale, c.scale);
    EXPECT_FLOAT_EQ(m.curveSpeed, c.turn);
    EXPECT_EQ(m.fishLevel, c.level);
    EXPECT_EQ(m.Speed_High, 1.5f);
    EXPECT_EQ(m.Speed_Low, 0.4f);
    EXPECT_GE(m.Speed, 0.4f);
    EXPECT_LE(m.Speed, 1.5f);
    // A new fish starts at its target speed, with nothing to ease towards.
    EXPECT_EQ(m.Speed, m.SpeedNow);
    EXPECT_GE(m.UpDownValue, -20);
    EXPECT_LE(m.UpDownValue, 20);
    Vec3 p = m.gameObject().position();
    // In the aquarium a fish starts inside the egg limits, unlike on the stage, where it comes in
    // from the sides.
    EXPECT_GE(p.z, v.eggLeftLimit);
    EXPECT_LE(p.z, v.eggRightLimit);
    EXPECT_GE(p.y, v.downLimit);
    EXPECT_LE(p.y, v.upLimit);
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x, 700);
  }
}

TEST(FishObjectInsert, StageFishTakeSizeClassSpeedsAndEnterFromTheSideBands) {
  AquariumGame g;
  g.EnterStageSide();
  FishObject& f = g.fish();
  f.GameFishCoinValueList_Set(7);
  // Set by hand so the low speeds can be worked out: classes 0 and 1 get 0.7 x 6.2 = 4.34, classes
  // 3 and 5 get 3.4.
  f.fishSpeed_High = 6.2f;
  struct Case {
    int sizeClass;
    float low, turn;
  };
  const Case cases[] = {{0, 4.34f, 2.5f}, {1, 4.34f, 2.5f}, {3, 3.4f, 1.2f}, {5, 3.4f, 0.7f}};
  const ViewLimits& v = g.v();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sizeClass);
    // Side and height are random, so each class is tried twenty times.
    for (int i = 0; i < 20; ++i) {
      f.LevelFishInsert(10, c.sizeClass, true);
      FishMove& m = g.Last();
      EXPECT_FLOAT_EQ(m.Speed_Low, c.low);
      EXPECT_EQ(m.Speed_High, 6.2f);
      EXPECT_EQ(m.curveSpeed, c.turn);
      EXPECT_EQ(m.fishEachCoinValue, f.GameFishCoinValue_List[c.sizeClass]);
      EXPECT_FLOAT_EQ(f.fishScale, g.data().GameFishScale_List[c.sizeClass]);
      Vec3 p = m.gameObject().position();
      // The bands lie between the edge of the view and the limit of the play area: a fish appears
      // unseen but is not yet far enough out to be removed.
      const bool leftBand = p.z >= v.gameLeftLimit && p.z <= v.leftLimit;
      const bool rightBand = p.z >= v.rightLimit && p.z <= v.gameRightLimit;
      EXPECT_TRUE(leftBand || rightBand) << p.z;
      EXPECT_GE(p.y, v.downLimit);
      EXPECT_LE(p.y, v.upLimit);
    }
  }
  // Around a spawn centre: within 0.7 and 0.5 half-heights.
  f.LevelFishInsert(10, 1, false, Vec3{0, 1, 20});
  Vec3 p = g.Last().gameObject().position();
  EXPECT_LE(std::fabs(p.z - 20), 0.7f * v.viewHeight_half);
  EXPECT_LE(std::fabs(p.y - 1), 0.5f * v.viewHeight_half);
  EXPECT_FALSE(g.Last().Revive);
  // The electric fish comes from the special templates.
  f.LevelFishInsert(1000, 1, true);
  EXPECT_EQ(g.Last().gameObject().name, "ElectricFish");
  EXPECT_EQ(f.LevelFishLevelNum_List.back(), 1000);
}

TEST(FishObjectInsert, StageSpeedAndCoinTables) {
  AquariumGame g;
  FishObject& f = g.fish();
  g.d().GamePlayFishLevel = 2;
  f.GameFishSpeed_Set(2);
  // The speed rises in a straight line from 3.5 by up to 2.7 at level 78: level 2 gives about
  // 3.57, level 78 gives 6.2. The passing fish goes from 6 to 10 likewise: 6 + 4 x 2 / 78 =
  // 6.1026.
  EXPECT_FLOAT_EQ(f.fishSpeed_High, 2.0f / 78.0f * 2.7f + 3.5f);
  EXPECT_NEAR(f.PassFish_Type0_Speed, 6.1025641f, 1e-6f);
  g.d().GamePlayFishLevel = 78;
  f.GameFishSpeed_Set(78);
  EXPECT_FLOAT_EQ(f.fishSpeed_High, 6.2f);
  EXPECT_FLOAT_EQ(f.PassFish_Type0_Speed, 10);
  // Class 2 is not written by the setter, so this marker value has to survive the call.
  f.GameFishCoinValue_List[2] = 42;
  f.GameFishCoinValueList_Set(7);
  // From 7, class 0 gets half, class 3 one and a half times and class 5 double. Fractions are cut
  // towards zero: 3.5 becomes 3 and 10.5 becomes 10, and for -7 they become -3 and -10.
  EXPECT_EQ(f.GameFishCoinValue_List[0], 3);
  EXPECT_EQ(f.GameFishCoinValue_List[1], 7);
  EXPECT_EQ(f.GameFishCoinValue_List[2], 42);
  EXPECT_EQ(f.GameFishCoinValue_List[3], 10);
  EXPECT_EQ(f.GameFishCoinValue_List[5], 14);
  f.GameFishCoinValueList_Set(-7);
  EXPECT_EQ(f.GameFishCoinValue_List[0], -3);
  EXPECT_EQ(f.GameFishCoinValue_List[3], -10);
  // Values that overflow 32 bits wrap instead of being undefined.
  f.GameFishCoinValueList_Set(INT32_MAX);
  EXPECT_EQ(f.GameFishCoinValue_List[5], -2);
}

TEST(FishTemplates, CollidersComeFromTheModelWhenThereIsOne) {
  // Declared before the game because the loader keeps a reference to it and may be called as long
  // as the game lives.
  std::map<int, int> fetches;  // by level
  SceneAssets assets;
  assets.levelFishMesh = [&fetches](int level) {
    ++fetches[level];
    auto m = std::make_shared<Mesh>();
    // The length depends on the level so a mixed-up model would show: level 20 gives 0.5 + 0.5 +
    // 0.2 = 1.2, while the height is 0.2 + 0.3 = 0.5.
    m->boundsMin = {-0.1f, -0.2f, -0.5f - 0.01f * static_cast<float>(level)};
    m->boundsMax = {0.1f, 0.3f, 0.5f};
    return MeshRef(m);
  };
  test::AquariumGame g({}, 1280, 720, assets);
  FishObject& f = g.fish();
  // A level's model is fetched once, by its first clone (a fish or a stage
  // button's model); every later clone shares it.
  for (int i = 0; i < 3; ++i) f.LevelFishInsert(20, 1, true);
  EXPECT_EQ(fetches[20], 1);
  for (auto [level, n] : fetches) EXPECT_EQ(n, 1) << "level " << level;
  BoxCollider* box = f.LevelFish_List.back()->GetComponent<BoxCollider>();
  EXPECT_NEAR(box->size.z, 1.2f, 1e-6f);
  EXPECT_NEAR(box->size.y, 0.5f, 1e-6f);
  EXPECT_NE(f.LevelFish_List.back()->GetComponent<MeshRenderer>()->mesh, nullptr);
}

TEST(FishTemplates, StandInCollidersVaryEnoughForNormalisationToShow) {
  AquariumGame g;
  FishObject& f = g.fish();
  EXPECT_EQ(f.LevelFishTemplate_List.size(), 80u);
  EXPECT_EQ(f.EffectFishTemplate_List.size(), 1u);
  // Two levels asked for the same size end up with different model scales.
  g.EnterStageSide();
  f.LevelFishInsert(10, 1, true);
  const float a = g.Last().ScaleOrg;
  f.LevelFishInsert(11, 1, true);
  const float b = g.Last().ScaleOrg;
  // Without this difference the next check would prove little, as equal boxes would come out equal
  // even if nothing were normalised.
  EXPECT_GT(std::fabs(a - b) / a, 0.1f);
  // ...yet both show sqrt(height x length) = 0.5975 x the wanted scale.
  for (FishMove* m : {f.LevelFishMove_List[f.LevelFishMove_List.size() - 2], &g.Last()}) {
    Vec3 s = m->MyCollisionBoxSize;
    EXPECT_NEAR(std::sqrt(s.y * s.z), 0.5975f * g.data().GameFishScale_List[1], 1e-5f);
  }
  // A box with no height or length could not be normalised, so every level needs positive sides,
  // with the length greater than the height.
  for (int level = 0; level < 80; ++level) {
    Vec3 s = AquariumContent::FishBoxSize(level);
    EXPECT_GT(s.x, 0);
    EXPECT_GT(s.y, 0);
    EXPECT_GT(s.z, s.y);
  }
}

}  // namespace
}  // namespace tl
