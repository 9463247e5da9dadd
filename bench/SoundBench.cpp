#include <benchmark/benchmark.h>

#include "art/SoundSynth.h"

namespace {

// Everything the game renders at start-up, one clip after another on one core.
void BM_SynthesizeAllClips(benchmark::State& state) {
  const std::vector<std::string> names = tl::AllClipNames();
  for (auto _ : state) {
    for (const std::string& name : names) benchmark::DoNotOptimize(tl::SynthesizeClip(name));
  }
}
BENCHMARK(BM_SynthesizeAllClips)->Unit(benchmark::kMillisecond);

// Per clip, to see where the start-up time goes.
void BM_SynthesizeClip(benchmark::State& state) {
  const std::string name = tl::AllClipNames().at(static_cast<size_t>(state.range(0)));
  state.SetLabel(name);
  for (auto _ : state) benchmark::DoNotOptimize(tl::SynthesizeClip(name));
}
BENCHMARK(BM_SynthesizeClip)->DenseRange(0, 13)->Unit(benchmark::kMillisecond);

}  // namespace
