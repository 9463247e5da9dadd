/*
 * Steps single fish through whole game frames and checks how they scale, steer, bite, get
 * swallowed, leave the area and recover from a stun. The aquarium tests borrow the first fish of
 * the level list, while the stage tests add their own through Stage::Place. Each case writes
 * fields directly, advances with Frames and then reads the result, so every timer or speed that
 * could interfere has to be set before the step. Rows of a case table build a fresh game, so no
 * fish from one row can reach the next.
 */
#include <gtest/gtest.h>

#include "AquariumFixture.h"
#include "aquarium/FishCoinBubble.h"
#include "stage/Game_Menu.h"
#include "stage/Whale_Game.h"

namespace tl {
namespace {

using test::AquariumGame;

// A stage with nothing in it but the fish a test places.
struct Stage : AquariumGame {
  // The coin value has to be set here because the swallow test reads it back: with 4, a class 1
  // fish pays 4 coins and its bubble shows "+4".
  Stage() {
    EnterStageSide();
    fish().GameFishCoinValueList_Set(4);
    whale().gameObject().SetActive(true);
    // Above the fish band, where the camera pins without moving sideways.
    whale().gameObject().SetPosition({0, 8, 0});
  }
  Whale_Game& whale() { return *scene().whale; }
  // Places a fish of `sizeClass` at (depth, y, z) facing +z, with quiet timers.
  FishMove& Place(int level, int sizeClass, Vec3 p, bool revive = true) {
    // Inserting draws a random place, heading, pitch and speed, so the fixed values can only be
    // written afterwards. The speed stays as drawn; a test that needs a still fish must zero both
    // Speed and SpeedNow itself.
    fish().LevelFishInsert(level, sizeClass, revive);
    FishMove& m = Last();
    m.gameObject().SetPosition(p);
    m.gameObject().SetRotation(Quat::Identity());
    m.MoveRight = true;
    m.UpDownValue = 0;
    // 100 seconds outlasts the longest run in these tests, 600 frames or about 10 seconds, so no
    // random redraw happens during a test.
    m.speedRandomLeftTime = m.xRandomLeftTime = m.turnRandomLeftTime = 100;
    return m;
  }
};

TEST(FishMoveScale, NormalisesBoxHeightTimesLength) {
  AquariumGame g;
  FishMove& m = *g.fish().LevelFishMove_List[0];
  m.CollisionBoxObject->size = {0.5f, 0.4f, 1.6f};
  m.ScaleSet(2);
  // The divisor is sqrt(height x length) = sqrt(0.4 x 1.6) = 0.8, so a wanted scale of 2 becomes
  // 0.5975 / 0.8 x 2, about 1.494. Fish with differently shaped boxes thus look equally big at the
  // same scale.
  const float f = 0.5975f / 0.8f * 2;
  EXPECT_FLOAT_EQ(m.ScaleOrg, f);
  EXPECT_FLOAT_EQ(m.gameObject().localScale.y, f);
  // The stored box and its halves are in scaled units: length 1.6 gives a half of 0.8 times f,
  // height 0.4 a half of 0.2 times f.
  EXPECT_FLOAT_EQ(m.MyCollisionBoxSize.z, 1.6f * f);
  EXPECT_FLOAT_EQ(m.Z_Half, 0.8f * f);
  EXPECT_FLOAT_EQ(m.Y_Half, 0.2f * f);
  // A flat box cannot be normalised; it keeps the plain scale.
  m.CollisionBoxObject->size = {0.5f, 0, 1.6f};
  // Height 0 makes the square root 0, which cannot divide, so the result must be exactly the 2
  // passed in.
  m.ScaleSet(2);
  EXPECT_EQ(m.ScaleOrg, 2);
}

TEST(FishMoveAquarium, SideEdgesTurnTheFishBackAndEndAFlight) {
  AquariumGame g;
  FishMove& m = *g.fish().LevelFishMove_List[0];
  // With all three timers far off, any turn or speed change below can only come from the edge.
  m.turnRandomLeftTime = m.speedRandomLeftTime = m.xRandomLeftTime = 100;
  Vec3 p = m.gameObject().position();
  m.gameObject().SetPosition({p.x, 0, g.v().rightLimit + 0.5f});
  m.MoveRight = true;
  m.escape = true;
  // 4.5 stands for flight speed. Ending the flight has to drop the current speed to 1.5 at once
  // and draw a calm target between 0.4 and 0.7.
  m.Speed = m.SpeedNow = 4.5f;
  g.Frames(1);
  EXPECT_FALSE(m.MoveRight);
  EXPECT_FALSE(m.escape);
  EXPECT_EQ(m.SpeedNow, 1.5f);
  EXPECT_GE(m.Speed, 0.4f);
  EXPECT_LE(m.Speed, 0.7f);
  // It keeps heading left until it is back inside.
  for (int i = 0; i < 600 && m.gameObject().position().z > g.v().rightLimit; ++i) {
    // The limit of 600 frames keeps a fish that never returns from hanging the run; the check
    // after the loop then fails instead.
    g.Frames(1);
    EXPECT_FALSE(m.MoveRight);
  }
  EXPECT_LE(m.gameObject().position().z, g.v().rightLimit);
  // The left edge sends it right; without a flight the speed is untouched.
  m.gameObject().SetPosition({p.x, 0, g.v().leftLimit - 0.5f});
  // The flight already ended at the right edge, so this turn has no reason to draw a speed and the
  // 1 must survive exactly.
  m.Speed = 1;
  g.Frames(1);
  EXPECT_TRUE(m.MoveRight);
  EXPECT_EQ(m.Speed, 1);
}

TEST(FishMoveAquarium, TimersDrawNewSpeedsPitchesAndTurns) {
  AquariumGame g;
  FishMove& m = *g.fish().LevelFishMove_List[0];
  for (int i = 0; i < 200; ++i) {
    // Put back in the middle on each round, so that an edge turn cannot be mistaken for one made
    // by the timer.
    m.gameObject().SetPosition({100, 0, 0});
    // Slightly negative means already run out, so all three redraws happen in the very next frame.
    m.speedRandomLeftTime = m.xRandomLeftTime = m.turnRandomLeftTime = -0.001f;
    m.escape = true;
    const bool before = m.MoveRight;
    g.Frames(1);
    EXPECT_FALSE(m.escape);
    ASSERT_GE(m.Speed, m.Speed_Low);
    ASSERT_LE(m.Speed, m.Speed_High);
    // The hold time depends on the drawn speed: above the midpoint it lasts 1 to 2 seconds,
    // otherwise 3 to 5. With limits 0.4 and 1.5 the midpoint is 0.95, so 1.2 counts as fast and
    // 0.8 as slow.
    const bool fast = m.Speed > (m.Speed_Low + m.Speed_High) / 2;
    ASSERT_GE(m.speedRandomLeftTime, fast ? 1 : 3);
    ASSERT_LE(m.speedRandomLeftTime, fast ? 2 : 5);
    ASSERT_GE(m.UpDownValue, -20);
    ASSERT_LE(m.UpDownValue, 20);
    ASSERT_GE(m.xRandomLeftTime, 3);
    ASSERT_LE(m.xRandomLeftTime, 5);
    // An expired turn timer reverses the heading; it does not pick a side at random, so the value
    // must differ on every round.
    ASSERT_NE(m.MoveRight, before);
    ASSERT_GE(m.turnRandomLeftTime, 2);
    ASSERT_LE(m.turnRandomLeftTime, 20);
  }
}

TEST(FishMoveAquarium, VerticalBoundsTurnThePitchBack) {
  AquariumGame g;
  FishMove& m = *g.fish().LevelFishMove_List[0];
  // Otherwise an expiring pitch timer could redraw the value over the full range from -20 to 20
  // and hide what the bound did.
  m.xRandomLeftTime = 100;
  for (int i = 0; i < 50; ++i) {
    m.gameObject().SetPosition({100, g.v().upLimit + 0.2f, 0});
    // A negative pitch points up. Above the upper limit it must be replaced by one from 0 to 20,
    // which leads down, and below the lower limit the signs are mirrored. Fifty rounds are run
    // because the new pitch is random.
    m.UpDownValue = -10;
    g.Frames(1);
    ASSERT_GE(m.UpDownValue, 0);
    ASSERT_LE(m.UpDownValue, 20);
    m.gameObject().SetPosition({100, g.v().downLimit - 0.2f, 0});
    m.UpDownValue = 10;
    g.Frames(1);
    ASSERT_GE(m.UpDownValue, -20);
    ASSERT_LE(m.UpDownValue, 0);
  }
}

TEST(FishMoveAquarium, SwimsInTheScreenPlaneTowardsItsHeading) {
  AquariumGame g;
  FishMove& m = *g.fish().LevelFishMove_List[0];
  m.turnRandomLeftTime = m.speedRandomLeftTime = m.xRandomLeftTime = 100;
  m.gameObject().SetPosition({123, 0, 0});
  // The fish starts facing -z while its heading says right, so it has to turn half a circle before
  // it can make headway towards +z.
  m.gameObject().SetRotation(Quat::Euler(0, 180, 0));
  m.MoveRight = true;
  m.UpDownValue = 0;
  // Equal target and current speed leave nothing to ease, so 300 frames are about 5 seconds at
  // speed 1, enough to turn and still end past 0.5.
  m.Speed = m.SpeedNow = 1;
  g.Frames(300);
  Vec3 p = m.gameObject().position();
  EXPECT_EQ(p.x, 123);   // depth never changes
  EXPECT_GT(p.z, 0.5f);  // turned round and swam right
  EXPECT_NEAR(Quat::Angle(m.gameObject().rotation(), Quat::Identity()), 0, 1);
}

// One eater and one fish at its mouth. Level 1000 makes the prey the electric fish; the size
// classes alone decide the other cases, except that class 1 bites nothing, not even class 0.
struct BiteCase {
  const char* what;
  int eaterClass, preyClass, preyLevel;
  bool eaterStunned;
  bool bitten;
};

// Every row needs just one frame, because the prey is put within reach before the step.
TEST(FishMoveStage, BitesOnlySmallerFishAndNotTheElectricWhenStunned) {
  const BiteCase cases[] = {
      {"equal classes", 3, 3, 10, false, false},
      {"smaller prey", 3, 1, 10, false, true},
      {"bigger prey", 3, 5, 10, false, false},
      {"class 1 never bites", 1, 0, 10, false, false},
      {"stunned eater, electric prey", 3, 1, 1000, true, false},
      {"stunned eater, small prey", 3, 1, 10, true, true},
      {"electric prey", 5, 1, 1000, false, true},
  };
  for (const BiteCase& c : cases) {
    SCOPED_TRACE(c.what);
    Stage g;
    FishMove& eater = g.Place(20, c.eaterClass, {300, 0, 0});
    // The stun must be in place before the frame that looks for prey. It only rules out electric
    // prey; a small ordinary fish is still seized.
    if (c.eaterStunned) eater.Elec_Particle_Set();
    // The prey sits right on the eater's mouth, at another depth.
    FishMove& prey = g.Place(c.preyLevel, c.preyClass, {50, 0, eater.Z_Half - 0.3f});
    // A moving prey could leave the mouth within the frame and turn an expected bite into a miss.
    prey.Speed = prey.SpeedNow = 0;
    g.Frames(1);
    // A prey seized right at the mouth may be swallowed in the same frame.
    EXPECT_EQ(prey.EatFishObject, c.bitten ? &eater.gameObject() : nullptr);
    // The bite works one way: the eater must stay free in every row, also when the fish before it
    // is class 5 against its own 3.
    EXPECT_FALSE(eater.beEatenIng);
  }
}

TEST(FishMoveStage, BitesThePlayerOnlyWithoutShieldOrAppearEffect) {
  struct Case {
    const char* what;
    int playerClass;
    bool shield, appear, bitten;
  };
  const Case cases[] = {{"unprotected", 2, false, false, true},
                        {"shield", 2, true, false, false},
                        {"appearing", 2, false, true, false},
                        {"grown to class 4", 4, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stage g;
    FishMove& eater = g.Place(20, 3, {300, 0, 0});
    eater.Speed = eater.SpeedNow = 0;
    Whale_Game& w = g.whale();
    // The player's size class is compared like a fish's, so class 2 is food for the class 3 eater
    // and class 4 is not.
    w.gameFishLevel = c.playerClass;
    w.Defense_Effect = c.shield;
    ParticleSystem* appear = w.gameObject().AddComponent<ParticleSystem>();
    // Long enough to be still playing in the single frame that follows.
    appear->duration = 10;
    if (c.appear) appear->Play();
    // The effect is attached in every row, so the unprotected row also shows that an idle effect
    // gives no protection.
    w.Appear_Effect = appear;
    w.gameObject().SetPosition({0, 0, eater.Z_Half - 0.3f});
    g.Frames(1);
    EXPECT_EQ(w.beEatenIng, c.bitten);
    if (c.bitten) {
      EXPECT_EQ(w.EatFishObject, &eater.gameObject());
    }
  }
}

TEST(FishMoveStage, SwallowedByThePlayerPaysCoinsElsewhereOnlyAPuff) {
  for (bool byPlayer : {true, false}) {
    SCOPED_TRACE(byPlayer ? "player" : "medium fish");
    Stage g;
    FishObject& f = g.fish();
    FishMove& prey = g.Place(10, 1, {200, 1, 2});
    SceneObject* eater = &g.whale().gameObject();
    if (!byPlayer) eater = &g.Place(30, 3, {400, 1, 2.5f}).gameObject();
    eater->SetPosition({eater->position().x, 1, 2.5f});
    eater->SetRotation(Quat::Identity());
    // Seizing the fish directly skips the search for prey, so this covers only what follows a
    // bite. The eater was moved close by first, as the fish is pulled to its mouth.
    prey.beEatenSet(eater, 0.5f);
    EXPECT_EQ(prey.EatFish_WhaleCheck, byPlayer);
    // Counted before the frames run, since the swallow must add exactly one puff.
    const size_t puffs = f.AppearParticleList.size();
    for (int i = 0; i < 60 && prey.beEatenIng; ++i) g.Frames(1);
    EXPECT_FALSE(prey.beEatenIng);
    EXPECT_EQ(f.AppearParticleList.size(), puffs + 1);
    // The puff and the bubble appear at depth 700, not at the prey's own depth of 200.
    EXPECT_EQ(f.AppearParticleList.back()->gameObject().position().x, 700);
    ASSERT_EQ(f.FishCoinBubble_List.size(), byPlayer ? 1u : 0u);
    if (byPlayer) {
      EXPECT_EQ(f.FishCoinBubbleClass_List[0]->ValueText->text, "+4");
      EXPECT_EQ(f.FishCoinBubble_List[0]->position().x, 700);
    }
    // It revives at full size in a side band.
    EXPECT_TRUE(prey.gameObject().activeSelf());
    // The fish shrinks while it is swallowed, so reviving has to restore the full scale.
    EXPECT_EQ(prey.gameObject().localScale.x, prey.ScaleOrg);
    const float z = prey.gameObject().position().z;
    EXPECT_TRUE(z <= g.v().leftLimit || z >= g.v().rightLimit) << z;
  }
}

TEST(FishMoveStage, ElectricFishStunsItsEaterUnlessAPassingFishTakesIt) {
  struct Case {
    const char* what;
    const char* eaterTag;
  };
  for (const Case& c : {Case{"player", "Whale"}, Case{"fish", "Com"}, Case{"passing", "Pass"}}) {
    SCOPED_TRACE(c.what);
    Stage g;
    FishMove& eel = g.Place(1000, 1, {200, 0, 0});
    SceneObject* eater = nullptr;
    FishMove* eaterFish = nullptr;
    if (std::string(c.eaterTag) == "Whale") {
      eater = &g.whale().gameObject();
    } else if (std::string(c.eaterTag) == "Com") {
      eaterFish = &g.Place(30, 5, {400, 0, 0.2f});
      eater = &eaterFish->gameObject();
    } else {
      eater = g.fish().PassFishInstanceGet(0, 0, {0, 0, 0.2f}, Quat::Identity());
    }
    // The eater stands at z 0.2 and the fish is seized 0.4 ahead of it, so the pull ends at 0.2 +
    // 0.4 = 0.6, the place checked below.
    eater->SetPosition({eater->position().x, 0, 0.2f});
    eel.beEatenSet(eater, 0.4f);
    g.Frames(1, 0.35f);  // a long frame swallows a fish that has begun to shrink
    EXPECT_FALSE(eel.beEatenIng);
    EXPECT_TRUE(eel.gameObject().activeSelf());
    if (std::string(c.eaterTag) == "Pass") {
      // A passing fish takes the electric fish like any other prey, so it revives beyond a view
      // edge instead of staying at the mouth.
      const float z = eel.gameObject().position().z;
      EXPECT_TRUE(z <= g.v().leftLimit || z >= g.v().rightLimit) << z;
    } else {
      // It stays where the pull left it, at the eater's mouth.
      EXPECT_NEAR(eel.gameObject().position().z, 0.6f, 1e-4f);
      EXPECT_EQ(eel.gameObject().localScale.x, eel.ScaleOrg);
      EXPECT_TRUE(g.fish().FishCoinBubble_List.empty());  // no progress, no coins
      if (eaterFish)  // its own step may already have counted this frame
        EXPECT_GE(eaterFish->Elec_Particle_leftTime, 4 - 0.35f);
      else
        EXPECT_EQ(g.whale().Elec_Particle_leftTime, 4);
    }
  }
}

TEST(FishMoveStage, LeavingTheAreaRevivesOrReturnsToThePool) {
  Stage g;
  // The two fish differ in the last argument: without revival, leaving the area frees the fish for
  // the pool; with it, the fish is placed again and stays active.
  FishMove& school = g.Place(10, 1, {200, 0, g.v().gameRightLimit + 0.1f}, false);
  FishMove& stay = g.Place(10, 1, {200, 0, g.v().gameLeftLimit - 0.1f}, true);
  // A mark attached to the fish must be let go when it leaves, or it would stay on screen and
  // could not be reused.
  stay.Catched_Particle_Set();
  g.Frames(1);
  EXPECT_FALSE(school.gameObject().activeSelf());
  EXPECT_TRUE(stay.gameObject().activeSelf());
  EXPECT_EQ(stay.Catched_Particle, nullptr);
  EXPECT_EQ(g.fish().catchedParticleList[0]->activeSelf(), false);
  // A pooled fish must not come back by itself; only a new insert may wake it.
  g.Frames(600);
  EXPECT_FALSE(school.gameObject().activeSelf());
}

TEST(FishMoveStage, StunStopsSwimmingForFourSecondsAndTheEffectFollows) {
  Stage g;
  FishMove& m = g.Place(10, 1, {200, 0, 0});
  m.Speed = m.SpeedNow = 2;
  m.Elec_Particle_Set();
  m.Elec_Particle_Set();  // a second shock keeps the one effect
  EXPECT_EQ(g.fish().elecParticleList.size(), 1u);
  g.Frames(60);
  EXPECT_EQ(m.gameObject().position().z, 0);
  EXPECT_EQ(g.fish().elecParticleList[0]->position(), m.gameObject().position());
  // 60 + 181 = 241 frames, one more than the 240 that make four seconds, so the stun has just
  // ended.
  g.Frames(181);
  EXPECT_EQ(m.Elec_Particle, nullptr);
  // -1 is the resting value that says no stun is running.
  EXPECT_EQ(m.Elec_Particle_leftTime, -1);
  EXPECT_FALSE(g.fish().elecParticleList[0]->activeSelf());
  g.Frames(10);
  EXPECT_GT(m.gameObject().position().z, 0);
}

}  // namespace
}  // namespace tl
