/*
 * Times how long the game's art takes to build: the fish models, the backdrops and the icons, one
 * benchmark for each. An iteration builds its whole set anew, so a figure is the cost of the set,
 * not of one item.
 */
#include <benchmark/benchmark.h>

#include "art/Backdrops.h"
#include "art/FishModels.h"
#include "art/Icons.h"

namespace {

void BM_AllFishModels(benchmark::State& state) {
  for (auto _ : state) {
    for (int level = 0; level < tl::art::kLevelFishCount; ++level)
      benchmark::DoNotOptimize(tl::art::MakeLevelFish(level));
    benchmark::DoNotOptimize(tl::art::MakeElectricFish());
    for (int c = 0; c < tl::art::kPassingFishColors; ++c)
      benchmark::DoNotOptimize(tl::art::MakePassingFish(c));
  }
}
BENCHMARK(BM_AllFishModels)->Unit(benchmark::kMillisecond);

void BM_Backdrops(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(tl::art::MakeAquariumBackdrop());
    benchmark::DoNotOptimize(tl::art::MakeStageTile(0));
    benchmark::DoNotOptimize(tl::art::MakeStageTile(1));
  }
}
BENCHMARK(BM_Backdrops)->Unit(benchmark::kMillisecond);

void BM_AllIcons(benchmark::State& state) {
  for (auto _ : state) {
    // The list of names is fetched inside the timed loop, so its cost counts too.
    for (const auto& name : tl::art::IconNames()) benchmark::DoNotOptimize(tl::art::MakeIcon(name));
  }
}
BENCHMARK(BM_AllIcons)->Unit(benchmark::kMillisecond);

}  // namespace
