/*
 * Gives out one clip per known name at once, while the samples are synthesised later, one per
 * `Step()`. Each job's promise feeds the `later` future of its clip, so fulfilling the promise is
 * what brings the sound to clips already handed out.
 */
#include "platform/web/WebClipMaker.h"

#include "art/SoundSynth.h"

namespace tl {

WebClipMaker::WebClipMaker() {
  const std::vector<std::string> names = AllClipNames();
  jobs_.resize(names.size());
  wanted_ = std::make_shared<std::vector<bool>>(names.size(), false);
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& n = names[i];
    Job& j = jobs_[i];
    j.name = n;
    j.lazy = n == "GameMusic_Clip";
    AudioClipRef timing = ClipTiming(n);
    auto clip = std::make_shared<AudioClip>();
    clip->name = n;
    clip->silentFrames = timing ? timing->silentFrames : 0;
    clip->later = j.done.get_future().share();
    if (j.lazy) {
      std::weak_ptr<std::vector<bool>> weak = wanted_;
      clip->want = [weak, i] {
        if (auto w = weak.lock()) (*w)[i] = true;
      };
    }
    clips_[n] = clip;
  }
}

WebClipMaker::~WebClipMaker() {
  for (Job& j : jobs_)
    if (!j.made) j.done.set_value(nullptr);
}

AudioClipRef WebClipMaker::Get(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

bool WebClipMaker::Step() {
  for (size_t i = 0; i < jobs_.size(); ++i) {
    Job& j = jobs_[i];
    // The scan restarts at the first job on each call, so a lazy job passed over now is taken once
    // its flag is set.
    if (j.made || (j.lazy && !(*wanted_)[i])) continue;
    AudioClipRef made;
    try {
      made = SynthesizeClip(j.name);
    } catch (const std::bad_alloc&) {
      // Out of memory for this clip: it stays silent, the game goes on.
    }
    // Set after a failed synthesis too: the job is not retried, and the destructor does not fulfil
    // the promise twice, which would throw.
    j.made = true;
    j.done.set_value(std::move(made));
    return true;
  }
  return false;
}

}  // namespace tl
