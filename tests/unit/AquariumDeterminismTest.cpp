// Golden hashes of every transform after 600 seeded frames.
//
// When a change to the fish, camera or scene content alters behaviour on
// purpose, the test fails and prints the new hash; check that the change is
// intended, then replace the constant below with the printed value.
#include <gtest/gtest.h>

#include <cstring>

#include "AquariumFixture.h"
#include "stage/Whale_Game.h"

namespace tl {
namespace {

constexpr uint64_t kAquariumHash = 0x81acfc0ae2f8df62ull;
constexpr uint64_t kStageHash = 0xfb8cb97b7a72c99aull;

void Mix(uint64_t& h, const void* p, size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
}

// Only the world is hashed: the UI (everything under a canvas, and the
// floating reward displays) and the video networks' host are left out, so
// menus and panels added to the layout do not move the hash; behaviour does.
bool OutsideTheWorld(const SceneObject* o) {
  while (o->parent()) o = o->parent();
  return o->name.ends_with("Canvas") || o->name == "RewardItemValue" || o->name == "VideoNetworks";
}

uint64_t TransformHash(const Scene& scene) {
  uint64_t h = 1469598103934665603ull;
  for (const auto& o : scene.objects()) {
    if (OutsideTheWorld(o.get())) continue;
    const float f[10] = {o->localPosition.x, o->localPosition.y, o->localPosition.z,
                         o->localRotation.w, o->localRotation.x, o->localRotation.y,
                         o->localRotation.z, o->localScale.x,    o->localScale.y,
                         o->localScale.z};
    Mix(h, f, sizeof f);
    const bool active = o->activeSelf();
    Mix(h, &active, 1);
  }
  return h;
}

uint64_t RunAquarium() {
  test::AquariumGame g;
  g.Frames(600);
  return TransformHash(g.engine().scene);
}

uint64_t RunStage() {
  test::AquariumGame g;
  g.EnterStageSide();
  FishObject& f = g.fish();
  g.d().GamePlayFishLevel = 30;
  f.GameFishSpeed_Set(30);
  f.GameFishCoinValueList_Set(5);
  Whale_Game& w = *g.scene().whale;
  w.gameObject().SetActive(true);
  w.gameFishLevel = 2;
  w.ScaleSet(g.data().GameFishScale_List[2]);
  for (int i = 0; i < 20; ++i) f.LevelFishInsert(20 + i % 6, i % 2, true);
  for (int i = 0; i < 6; ++i) f.LevelFishInsert(32 + i % 3, 3, true);
  for (int i = 0; i < 3; ++i) f.LevelFishInsert(40 + i, 5, true);
  for (int i = 0; i < 3; ++i) f.LevelFishInsert(1000, 1, true);
  for (int i = 0; i < 6; ++i) f.LevelFishInsert(25, 1, false, Vec3{0, 0, 0});
  g.Frames(600);
  return TransformHash(g.engine().scene);
}

TEST(AquariumDeterminism, SeededRunsRepeatExactly) {
  const uint64_t aquarium = RunAquarium(), stage = RunStage();
  EXPECT_EQ(aquarium, RunAquarium());
  EXPECT_EQ(stage, RunStage());
  EXPECT_EQ(aquarium, kAquariumHash) << "new aquarium hash: 0x" << std::hex << aquarium;
  EXPECT_EQ(stage, kStageHash) << "new stage hash: 0x" << std::hex << stage;
}

}  // namespace
}  // namespace tl
