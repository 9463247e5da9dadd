#include "scene/Assets.h"

#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <thread>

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
  // Every fish model is needed at start-up (the templates' colliders and the
  // stage buttons), so all are made at once, spread over the cores, and shared.
  auto fish = std::make_shared<std::vector<MeshRef>>(art::kLevelFishCount);
  {
    std::vector<std::future<void>> jobs;
    unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    for (unsigned w = 0; w < workers; ++w)
      jobs.push_back(std::async(std::launch::async, [fish, w, workers] {
        for (int l = static_cast<int>(w); l < art::kLevelFishCount; l += static_cast<int>(workers))
          (*fish)[l] = art::MakeLevelFish(l);
      }));
    for (auto& j : jobs) j.get();
  }
  a.levelFishMesh = [fish](int level) {
    return level >= 0 && level < static_cast<int>(fish->size()) ? (*fish)[level] : nullptr;
  };
  auto electric = art::MakeElectricFish();
  a.electricFishMesh = [electric] { return electric; };
  auto passing = std::make_shared<std::vector<MeshRef>>();
  for (int c = 0; c < art::kPassingFishColors; ++c) passing->push_back(art::MakePassingFish(c));
  a.passingFishMesh = [passing](int color) {
    return color >= 0 && color < static_cast<int>(passing->size()) ? (*passing)[color] : nullptr;
  };
  a.images = [](const std::string& name) -> ImageRef {
    if (name == "aquarium_backdrop") return art::MakeAquariumBackdrop();
    if (name == "stage_tile_0") return art::MakeStageTile(0);
    if (name == "stage_tile_1") return art::MakeStageTile(1);
    return art::MakeIcon(name);
  };
  return a;
}

}  // namespace tl
