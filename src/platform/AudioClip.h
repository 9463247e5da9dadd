#pragma once
// Decoded sound: interleaved signed 16-bit PCM at a fixed rate.
#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

namespace tl {

constexpr int kAudioRate = 44100;
constexpr int kAudioChannels = 2;

struct AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

struct AudioClip {
  std::string name;
  std::vector<int16_t> samples;  // interleaved, kAudioChannels per frame
  // Length in frames of a clip kept without its samples (runs with no sound
  // device need only how long each clip plays, and a clip still being made
  // already knows it).
  size_t silentFrames = 0;
  // Set on a clip whose sound is still being made on another thread: once
  // ready it yields the finished clip (or nullptr if making it failed). Until
  // then the clip plays as silence of its length.
  std::shared_future<AudioClipRef> later;
  // Set on a pending clip that is made only once it is wanted: asks for it.
  // Called on the main thread when the clip is played or scheduled; calling
  // it again does nothing more.
  std::function<void()> want;

  float Length() const {
    size_t frames = samples.empty() ? silentFrames : samples.size() / kAudioChannels;
    return static_cast<float>(frames) / static_cast<float>(kAudioRate);
  }
  // Whether this clip will have samples to play only once `later` is ready.
  bool pending() const {
    return samples.empty() && later.valid() &&
           later.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
  }
  // The clip holding the samples: this one, or the finished one behind
  // `later`; nullptr while that is still being made or came to nothing.
  const AudioClip* Audible() const {
    if (!samples.empty() || !later.valid()) return this;
    if (later.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    return later.get().get();
  }
};

// The sound output device. Voices are fire-and-forget; the game tracks what
// plays on its own clock, so a device that cannot play (no sound card, tests)
// changes nothing the game sees.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Starts `clip` at once with volume 0..1. Returns a voice id, or -1 (also
  // for a clip that is still pending).
  virtual int Play(const AudioClipRef& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void StopAll() = 0;
};

}  // namespace tl
