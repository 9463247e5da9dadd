#include "scene/Assets.h"

#include <algorithm>
#include <condition_variable>
#include <future>
#include <map>
#include <memory>
#include <mutex>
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

// Makes the clips on one worker thread while the game starts and runs. One
// clip at a time keeps a single clip's working buffers alive rather than all
// of them at once, and the first frame waits for none: each clip is handed
// out at once with its length and plays as silence until it is made. The
// stage track, wanted only once a stage is chosen, is made only when it is
// first asked for, so the aquarium never holds it.
class ClipWorker {
 public:
  ClipWorker() : demand_(std::make_shared<Demand>()) {
    for (const std::string& n : AllClipNames()) {
      const bool lazy = n == "GameMusic_Clip";
      AudioClipRef timing = ClipTiming(n);
      auto clip = std::make_shared<AudioClip>();
      clip->name = n;
      clip->silentFrames = timing ? timing->silentFrames : 0;
      jobs_.push_back({n, lazy, {}});
      clip->later = jobs_.back().done.get_future().share();
      if (lazy) {
        // Held weakly: a clip may outlive the worker.
        std::weak_ptr<Demand> weak = demand_;
        const size_t job = jobs_.size() - 1;
        clip->want = [weak, job] {
          if (auto d = weak.lock()) {
            std::lock_guard<std::mutex> lock(d->mutex);
            if (d->wanted.size() <= job) d->wanted.resize(job + 1, false);
            d->wanted[job] = true;
            d->changed.notify_one();
          }
        };
      }
      clips_[n] = clip;
    }
    thread_ = std::thread([this] { Run(); });
  }
  ~ClipWorker() {
    {
      std::lock_guard<std::mutex> lock(demand_->mutex);
      demand_->stop = true;  // a game that quits early waits for one clip, not all
    }
    demand_->changed.notify_one();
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
    bool lazy;
    std::promise<AudioClipRef> done;
  };
  struct Demand {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<bool> wanted;  // by job
    bool stop = false;
  };

  void Make(Job& j) {
    AudioClipRef made;
    try {
      made = SynthesizeClip(j.name);
    } catch (const std::bad_alloc&) {
      // Out of memory for this clip: it stays silent, the game goes on.
    }
    j.done.set_value(std::move(made));
#ifdef __GLIBC__
    // The clip's working memory is freed; hand the pages back now rather
    // than keep them in this thread's malloc arena under the next clip's.
    malloc_trim(0);
#endif
  }

  bool Stopped() {
    std::lock_guard<std::mutex> lock(demand_->mutex);
    return demand_->stop;
  }

  void Run() {
    std::vector<bool> made(jobs_.size(), false);
    for (size_t i = 0; i < jobs_.size(); ++i) {
      if (jobs_[i].lazy) continue;
      if (!Stopped()) {
        Make(jobs_[i]);
      } else {
        jobs_[i].done.set_value(nullptr);
      }
      made[i] = true;
    }
    // Then the clips made on demand, in the order they are asked for.
    for (;;) {
      size_t next = jobs_.size();
      {
        std::unique_lock<std::mutex> lock(demand_->mutex);
        demand_->changed.wait(lock, [&] {
          if (demand_->stop) return true;
          for (size_t i = 0; i < demand_->wanted.size(); ++i)
            if (demand_->wanted[i] && !made[i]) return true;
          return false;
        });
        for (size_t i = 0; i < demand_->wanted.size() && next == jobs_.size(); ++i)
          if (demand_->wanted[i] && !made[i]) next = i;
        if (demand_->stop) break;
      }
      Make(jobs_[next]);
      made[next] = true;
      if (std::find(made.begin(), made.end(), false) == made.end()) return;
    }
    // Stopped: every clip not made yet stays silent.
    for (size_t i = 0; i < jobs_.size(); ++i)
      if (!made[i]) jobs_[i].done.set_value(nullptr);
  }

  std::vector<Job> jobs_;
  std::map<std::string, AudioClipRef> clips_;
  std::shared_ptr<Demand> demand_;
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
    const unsigned workers = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    auto make = [fish, workers](unsigned w) {
      for (int l = static_cast<int>(w); l < art::kLevelFishCount; l += static_cast<int>(workers))
        (*fish)[l] = art::MakeLevelFish(l);
    };
    // With one core (and in the browser, which runs no threads) on this
    // thread; else one share per worker.
    if (workers == 1) {
      make(0);
    } else {
      std::vector<std::future<void>> jobs;
      for (unsigned w = 0; w < workers; ++w)
        jobs.push_back(std::async(std::launch::async, make, w));
      for (auto& j : jobs) j.get();
    }
  }
  a.levelFishMesh = [fish](int level) {
    return level >= 0 && level < static_cast<int>(fish->size()) ? (*fish)[level] : nullptr;
  };
  auto electric = art::MakeElectricFish();
  a.electricFishMesh = [electric] { return electric; };
  auto passing = std::make_shared<std::vector<MeshRef>>();
  for (int c = 0; c < art::kPassingFishColors; ++c) passing->push_back(art::MakePassingFish(c));
#ifdef __GLIBC__
  // The mesh builders' scratch buffers are freed by now but stay in their
  // threads' malloc arenas, about 2 MB for the whole run; hand them back.
  malloc_trim(0);
#endif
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
