#pragma once
// What every game component shares: the platform, the game state record and
// the other class-wide records. Built once per game by the scene.
#include "platform/Engine.h"
#include "state/DataRecord.h"
#include "state/GameConfig.h"
#include "state/ViewLimits.h"

namespace tl {

struct GameContext {
  explicit GameContext(Engine& e, GameConfig c = {}) : engine(e), config(std::move(c)) {}
  Engine& engine;
  GameConfig config;
  DataRecord data;  // the class-wide fields of Data
  ViewLimits view;  // the class-wide fields of MainCamera
  bool verbose = false;
};

}  // namespace tl
