#include "scene/Assets.h"

#include <algorithm>
#include <atomic>
#include <future>
#include <map>
#include <memory>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "art/Backdrops.h"
#include "art/FishModels.h"
#include "art/Icons.h"
#include "art/SoundSynth.h"

namespace tl {

namespace {

// Makes every clip on one worker thread while the game starts and runs. One
// clip at a time keeps a single clip's working buffers alive rather than all
// of them at once, and the first frame waits for none: each clip is handed
// out at once with its length and plays as silence until it is made.
class ClipWorker {
 public:
  ClipWorker() {
    // The aquarium track plays from the start and the effects from the first
    // touch; the stage track is wanted only once a stage is chosen.
    std::vector<std::string> order;
    for (const std::string& n : AllClipNames())
      if (n != "GameMusic_Clip") order.push_back(n);
    order.push_back("GameMusic_Clip");
    for (const std::string& n : order) {
      AudioClipRef timing = ClipTiming(n);
      auto clip = std::make_shared<AudioClip>();
      clip->name = n;
      clip->silentFrames = timing ? timing->silentFrames : 0;
      jobs_.push_back({n, {}});
      clip->later = jobs_.back().done.get_future().share();
      clips_[n] = clip;
    }
    thread_ = std::thread([this] { Run(); });
  }
  ~ClipWorker() {
    stop_ = true;  // a game that quits early waits for one clip, not all
    thread_.join();
  }
  ClipWorker(const ClipWorker&) = delete;
  ClipWorker& operator=(const ClipWorker&) = delete;

  AudioClipRef Get(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
  }

 private:
  struct Job {
    std::string name;
    std::promise<AudioClipRef> done;
  };

  void Run() {
    for (Job& j : jobs_) {
      AudioClipRef made;
      if (!stop_) {
        try {
          made = SynthesizeClip(j.name);
        } catch (const std::bad_alloc&) {
          // Out of memory for this clip: it stays silent, the game goes on.
        }
      }
      j.done.set_value(std::move(made));
#ifdef __GLIBC__
      // The clip's working memory is freed; hand the pages back now rather
      // than keep them in this thread's malloc arena under the next clip's.
      malloc_trim(0);
#endif
    }
  }

  std::vector<Job> jobs_;
  std::map<std::string, AudioClipRef> clips_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace

SceneAssets MakeSceneAssets(bool realSound) {
  SceneAssets a;
  if (realSound) {
    auto worker = std::make_shared<ClipWorker>();
    a.clips = [worker](const std::string& n) { return worker->Get(n); };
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
