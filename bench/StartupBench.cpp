// Start-up to console-ready and one full save, on the real SQLite store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/Game.h"
#include "scene/Assets.h"
#include "state/Data.h"

namespace {

// The process id keeps runs side by side apart, and the counter, shared by all tags, keeps calls
// apart: in process 4242 a first call with "e" ends in 4242e0, a next one with "f" in 4242f1. A
// leftover folder of the same name is emptied first.
std::string FreshDir(const char* tag) {
  static int n = 0;
  auto p = std::filesystem::temp_directory_path() /
           ("tidelorn-bench-" + std::to_string(getpid()) + tag + std::to_string(n++));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p.string();
}

void BM_StartupEmptyStore(benchmark::State& state) {
  for (auto _ : state) {
    // Each start needs a new empty folder, made while the clock is stopped.
    state.PauseTiming();
    tl::GameOptions o;
    o.dataDir = FreshDir("e");
    state.ResumeTiming();
    auto game =
        std::make_unique<tl::Game>(o, nullptr, nullptr, nullptr, tl::MakeSceneAssets(false));
    benchmark::DoNotOptimize(game->started());
    // The game goes before its folder does, and neither step is timed.
    state.PauseTiming();
    game.reset();
    std::filesystem::remove_all(o.dataDir);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartupEmptyStore)->Unit(benchmark::kMillisecond);

void BM_StartupFullStore(benchmark::State& state) {
  tl::GameOptions o;
  o.dataDir = FreshDir("f");
  {
    tl::Game game(o, nullptr, nullptr, nullptr, tl::MakeSceneAssets(false));
    auto& d = game.scene().ctx.data;
    for (int i = 0; i < tl::kFishLevelCount; ++i) d.FishLevelCount_List[i] = 1;
    d.fishCoin = 123456789012345;
    game.scene().data->DataSave();
  }
  for (auto _ : state) {
    auto game =
        std::make_unique<tl::Game>(o, nullptr, nullptr, nullptr, tl::MakeSceneAssets(false));
    benchmark::DoNotOptimize(game->started());
    state.PauseTiming();
    game.reset();  // keep the teardown out of the timing
    state.ResumeTiming();
  }
  std::filesystem::remove_all(o.dataDir);
}
BENCHMARK(BM_StartupFullStore)->Unit(benchmark::kMillisecond);

void BM_FullSave(benchmark::State& state) {
  tl::GameOptions o;
  o.dataDir = FreshDir("s");
  tl::Game game(o);
  int64_t i = 0;
  for (auto _ : state) {
    // The changing amount keeps a save from repeating the data of the one before.
    game.scene().ctx.data.fishCoin = ++i;
    benchmark::DoNotOptimize(game.scene().data->DataSave());
  }
  std::filesystem::remove_all(o.dataDir);
}
BENCHMARK(BM_FullSave)->Unit(benchmark::kMicrosecond);

}  // namespace
