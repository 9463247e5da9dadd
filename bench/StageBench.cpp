// The simulation step of the busiest stage: level 78 with its 27 fish and 4
// electric fish, plus a hostile passing fish, the three escorts and a fish
// school, steered by the playing bot.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Game.h"
#include "aquarium/FishObject.h"
#include "console/AutoPlay.h"
#include "platform/Store.h"
#include "stage/Game_Menu.h"
#include "stage/LuckyItem.h"
#include "stage/PassFishInsertImage.h"
#include "stage/Whale_Game.h"

namespace {

void BM_Stage78Frame(benchmark::State& state) {
  tl::GameOptions o;
  o.dataDir = "/nonexistent-bench-data";
  tl::Game game(o, std::make_unique<tl::MemoryStore>());
  tl::GameScene& s = game.scene();
  s.ctx.data.FishLifeAgain_Count = 1000000;
  s.ctx.data.DefencePassingFish_Count = 1000000;
  tl::AutoPlay bot(game);
  bot.StartStage(78);
  auto busy = [&] {
    if (!s.whale->gameObject().activeSelf()) bot.StartStage(78);
    if (s.whale->DefencePassingFish_LeftTime < 2.5f) s.whale->DefencePassingFish_OnClick();
    if (!s.fishObject->passFishInsertImage->gameObject().activeSelf())
      s.fishObject->passFishInsertImage->PassFish_Insert();
    if (s.fishObject->ActiveLevelFishCount() < 31 + 10) {
      s.fishObject->LuckItem_Insert(7);
      for (tl::LuckyItem* i : s.fishObject->LuckyItemClassList)
        if (i->ActiveSelf() && i->Type == 7) i->Command();
    }
  };
  busy();
  for (int i = 0; i < 120; ++i) game.Frame();
  int frame = 0;
  double fish = 0;
  for (auto _ : state) {
    if (++frame % 30 == 0) {
      state.PauseTiming();
      busy();
      fish += s.fishObject->ActiveLevelFishCount();
      state.ResumeTiming();
    }
    game.Frame();
  }
  state.counters["fish"] = frame >= 30 ? fish / (frame / 30) : 0;  // on average over the run
}
// A fixed number of frames, so that every run plays the same stretch of the
// same seeded stage and the figure compares across runs and builds.
BENCHMARK(BM_Stage78Frame)
    ->Iterations(3000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
