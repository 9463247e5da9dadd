#pragma once
// A started game on an in-memory store, for the aquarium and camera tests.
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "app/Game.h"
#include "aquarium/FishMove.h"
#include "aquarium/FishObject.h"
#include "camera/MainCamera.h"
#include "state/Data.h"

namespace tl::test {

struct AquariumGame {
  explicit AquariumGame(MemoryStore seed = {}, int width = 1280, int height = 720,
                        SceneAssets assets = {}) {
    GameOptions o;
    o.dataDir = dir.str();
    o.screenWidth = width;
    o.screenHeight = height;
    game = std::make_unique<Game>(o, std::make_unique<MemoryStore>(std::move(seed)), nullptr,
                                  nullptr, std::move(assets));
    fish().onBadRequest = [this](const std::string& m) { badRequests.push_back(m); };
  }
  TempDir dir;
  std::unique_ptr<Game> game;
  std::vector<std::string> badRequests;

  GameScene& scene() { return game->scene(); }
  Engine& engine() { return game->engine(); }
  FishObject& fish() { return *scene().fishObject; }
  MainCamera& cam() { return *scene().mainCamera; }
  Data& data() { return *scene().data; }
  DataRecord& d() { return scene().ctx.data; }
  ViewLimits& v() { return scene().ctx.view; }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) game->Frame(dt);
  }
  // Leaves the aquarium for the stage side, as the stage selection does.
  void EnterStageSide() {
    d().GamePlaying = true;
    data().ViewFishRemove();
    cam().ViewSetting();
  }
  // The fish just placed by the last insert.
  FishMove& Last() { return *fish().insertFishMove; }
};

}  // namespace tl::test
