// One frame step of the aquarium (80 and 1,000 fish) and of a stage
// population (40 fish, 10 of them biting), with the heap allocations each
// steady-state frame makes.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "app/Game.h"
#include "aquarium/FishObject.h"
#include "camera/MainCamera.h"
#include "stage/Whale_Game.h"
#include "state/Data.h"

// Every heap allocation of this binary is counted, so a benchmark can show
// that its frames allocate nothing.
namespace {
std::atomic<uint64_t> gAllocations{0};
}  // namespace

// GCC pairs the replaced new with the library's delete when it inlines; these
// two are a matched malloc/free pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

std::unique_ptr<tl::Game> MakeGame() {
  tl::GameOptions o;
  o.dataDir = (std::filesystem::temp_directory_path() / "tidelorn-bench-aquarium").string();
  return std::make_unique<tl::Game>(o, std::make_unique<tl::MemoryStore>());
}

// Runs frames, reporting the allocations per frame after a warm-up.
void RunFrames(benchmark::State& state, tl::Game& game) {
  // A minute of play: pools and buffers reach their peak size.
  for (int i = 0; i < 3600; ++i) game.Frame();
  const size_t objectsBefore = game.engine().scene.objects().size();
  const uint64_t before = gAllocations.load();
  int64_t frames = 0;
  for (auto _ : state) {
    game.Frame();
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
  state.counters["fish"] = static_cast<double>(game.scene().fishObject->ActiveLevelFishCount());
  // Pooled objects cloned during the measured frames: a pool reaching a new
  // peak is the only allocation a frame may make.
  state.counters["pool_growth"] =
      static_cast<double>(game.engine().scene.objects().size() - objectsBefore);
}

void BM_AquariumFrame(benchmark::State& state) {
  auto game = MakeGame();
  tl::GameScene& s = game->scene();
  // The aquarium of a collection of `n` fish over all levels.
  const int n = static_cast<int>(state.range(0));
  auto& counts = s.ctx.data.FishLevelCount_List;
  counts.assign(tl::kFishLevelCount, 0);
  for (int i = 0; i < n; ++i) ++counts[static_cast<size_t>(i % tl::kFishLevelCount)];
  s.data->AquariumViewSet();
  RunFrames(state, *game);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AquariumFrame)->Arg(80)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_StageFrame(benchmark::State& state) {
  auto game = MakeGame();
  tl::GameScene& s = game->scene();
  tl::FishObject& f = *s.fishObject;
  s.ctx.data.GamePlaying = true;
  s.data->ViewFishRemove();
  s.mainCamera->ViewSetting();
  s.ctx.data.GamePlayFishLevel = 30;
  f.GameFishSpeed_Set(30);
  f.GameFishCoinValueList_Set(5);
  s.whale->gameObject().SetActive(true);
  s.whale->gameFishLevel = 2;
  s.whale->Defense_Effect = true;  // the player survives the run
  // 30 small fish and 10 biters: 7 medium, 3 big.
  for (int i = 0; i < 27; ++i) f.LevelFishInsert(20 + i % 6, i % 2, true);
  for (int i = 0; i < 3; ++i) f.LevelFishInsert(1000, 1, true);
  for (int i = 0; i < 7; ++i) f.LevelFishInsert(32 + i % 3, 3, true);
  for (int i = 0; i < 3; ++i) f.LevelFishInsert(40 + i, 5, true);
  RunFrames(state, *game);
}
BENCHMARK(BM_StageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
