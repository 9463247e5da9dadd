#include <gtest/gtest.h>

#include "StageFixture.h"

namespace tl {
namespace {

struct PoolSizes {
  size_t fish, pass, items, elec, appear, hit, bubbles, objects;
  bool operator==(const PoolSizes&) const = default;
};

PoolSizes Measure(test::StageGame& g) {
  FishObject& f = g.fish();
  return {f.LevelFish_List.size(),      f.PassFish_List.size(),
          f.LuckyItemClassList.size(),  f.elecParticleList.size(),
          f.AppearParticleList.size(),  f.Hit_ParticleList.size(),
          f.FishCoinBubble_List.size(), g.engine().scene.objects().size()};
}

// The bot plays 50 stages in one game: ten levels spread over every band,
// five times over. After the first rounds the pools have met nearly every
// stage's needs; what still grows is the rare new peak of one fish level in a
// lucky-item school (levels are drawn at random), never a steady climb.
TEST(Soak, FiftyStagesKeepThePoolsBounded) {
  test::StageGame g(1.0f / 20.0f);
  g.d().FishLifeAgain_Count = 1000;  // long runs, no early losses
  const int levels[] = {2, 9, 17, 30, 44, 55, 63, 70, 76, 78};
  AutoPlay bot(*g.game);
  PoolSizes afterFirstRounds{};
  for (int round = 0; round < 5; ++round) {
    for (int level : levels) {
      ASSERT_TRUE(bot.StartStage(level));
      bot.Play(25, g.game->options().dt);
      ASSERT_LE(g.menu().GameEatenFish_Now, g.menu().GameEatenFish_Total + 4);
    }
    if (round == 1) afterFirstRounds = Measure(g);
  }
  const PoolSizes end = Measure(g);
  EXPECT_LE(end.pass, afterFirstRounds.pass + 2);
  EXPECT_LE(end.items, afterFirstRounds.items + 2);
  EXPECT_LE(end.elec, afterFirstRounds.elec + 2);
  EXPECT_LE(end.fish, afterFirstRounds.fish + afterFirstRounds.fish / 4);
  EXPECT_LE(end.objects, afterFirstRounds.objects + afterFirstRounds.objects / 4);
  EXPECT_LT(end.fish, 2000u);
}

}  // namespace
}  // namespace tl
