#pragma once
// A fresh game with the stage side ready: in-memory store, temporary data
// folder, seeded. Start(level) begins a fresh stage as the go button does.
#include <memory>

#include "TestSupport.h"
#include "app/Game.h"
#include "aquarium/FishMove.h"
#include "aquarium/FishObject.h"
#include "camera/MainCamera.h"
#include "console/AutoPlay.h"
#include "stage/Game_Menu.h"
#include "stage/Game_Result_Menu.h"
#include "stage/LuckyItem.h"
#include "stage/PassFishInsertImage.h"
#include "stage/PassingFish.h"
#include "stage/Whale_Game.h"

namespace tl::test {

struct StageGame {
  explicit StageGame(float dt = 1.0f / 60.0f) {
    auto s = std::make_unique<MemoryStore>();
    store = s.get();
    GameOptions o;
    o.dataDir = dir.str();
    o.dt = dt;
    game = std::make_unique<Game>(o, std::move(s));
  }
  TempDir dir;
  MemoryStore* store;
  std::unique_ptr<Game> game;
  GameScene& s() { return game->scene(); }
  DataRecord& d() { return s().ctx.data; }
  Game_Menu& menu() { return *s().gameMenu; }
  Whale_Game& whale() { return *s().whale; }
  FishObject& fish() { return *s().fishObject; }
  Game_Result_Menu& result() { return *s().gameResultMenu; }
  Engine& engine() { return game->engine(); }
  void Start(int level) { ASSERT_TRUE(AutoPlay(*game).StartStage(level)); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Frame();
  }
  void Seconds(float t) { Frames(static_cast<int>(t / game->options().dt + 0.5f)); }
  // Active stage fish of a size class.
  int ActiveOfClass(int sizeClass) {
    int n = 0;
    for (size_t i = 0; i < fish().LevelFish_List.size(); ++i)
      n += fish().LevelFish_List[i]->activeSelf() &&
           fish().LevelFishMove_List[i]->gameFishLevel == sizeClass;
    return n;
  }
  // The first active stage fish of a size class, or nullptr.
  FishMove* FirstOfClass(int sizeClass, bool electric = false) {
    for (size_t i = 0; i < fish().LevelFish_List.size(); ++i) {
      FishMove* m = fish().LevelFishMove_List[i];
      if (fish().LevelFish_List[i]->activeSelf() && m->gameFishLevel == sizeClass &&
          (m->fishLevel == 1000) == electric)
        return m;
    }
    return nullptr;
  }
  // Puts a stage fish right at the player's mouth, facing away.
  void AtMouth(FishMove& m) {
    Vec3 p = whale().gameObject().position() +
             whale().gameObject().forward() * (whale().Z_Half - whale().Y_Half);
    p.x = 300;
    m.gameObject().SetPosition(p);
  }
};

}  // namespace tl::test
