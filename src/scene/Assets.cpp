#include "scene/Assets.h"

#include <future>
#include <map>
#include <memory>

#include "art/Backdrops.h"
#include "art/FishModels.h"
#include "art/Icons.h"
#include "art/SoundSynth.h"

namespace tl {

SceneAssets MakeSceneAssets(bool realSound) {
  SceneAssets a;
  if (realSound) {
    // The clips share no state, so each renders on its own thread; start-up
    // then waits only for the longest one.
    auto clips = std::make_shared<std::map<std::string, AudioClipRef>>();
    std::vector<std::pair<std::string, std::future<AudioClipRef>>> jobs;
    for (const std::string& n : AllClipNames())
      jobs.emplace_back(n, std::async(std::launch::async, [n] { return SynthesizeClip(n); }));
    for (auto& [n, f] : jobs) (*clips)[n] = f.get();
    a.clips = [clips](const std::string& n) {
      auto it = clips->find(n);
      return it == clips->end() ? nullptr : it->second;
    };
  } else {
    a.clips = ClipTiming;
  }
  a.levelFishMesh = art::MakeLevelFish;
  a.electricFishMesh = art::MakeElectricFish;
  a.passingFishMesh = art::MakePassingFish;
  a.images = [](const std::string& name) -> ImageRef {
    if (name == "aquarium_backdrop") return art::MakeAquariumBackdrop();
    if (name == "stage_tile_0") return art::MakeStageTile(0);
    if (name == "stage_tile_1") return art::MakeStageTile(1);
    return art::MakeIcon(name);
  };
  return a;
}

}  // namespace tl
