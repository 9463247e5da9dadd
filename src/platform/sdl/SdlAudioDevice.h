#pragma once
// Sound output through SDL_mixer. Each clip becomes one mixer chunk the first
// time it plays, and overlapping sounds each take a mixer channel.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioLimiter.h"

struct Mix_Chunk;

namespace tl {

// Opens the default sound output at kAudioRate, kAudioChannels, 16-bit.
// Without a usable device it falls back to SDL's "dummy" driver (sound is
// mixed and discarded, so timing behaves as with a device), and if even
// that fails it returns a NullAudioDevice. Never returns nullptr. With
// `verbose`, says on stderr which of these happened.
//
// SDL_mixer is process-wide: while one device from here is open, a second
// call returns a NullAudioDevice.
std::unique_ptr<AudioDevice> OpenSdlAudio(bool verbose);

class SdlAudioDevice final : public AudioDevice {
 public:
  ~SdlAudioDevice() override;  // stops every sound and closes the mixer
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Returns -1 for a null or empty clip, and for one still being made
  // (AudioClip::pending): the caller plays it again once it is. A voice id stays tied to its own
  // sound: once that sound has ended and its channel plays something else,
  // Stop and SetVolume on the old id do nothing.
  int Play(const AudioClipRef& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void StopAll() override;

  // Whether `voice` is still sounding. For tests and diagnostics: the game
  // keeps its own clock of what plays.
  bool IsPlaying(int voice) const;

  // Volume 0..1 as a mixer volume 0..MIX_MAX_VOLUME; out-of-range and NaN
  // volumes are clamped (NaN to silence).
  static int MixerVolume(float volume);
  // The mixer's master volume: every channel plays at kMasterVolume / 128 of
  // its volume, and the limiter after the mix makes up the difference.
  static constexpr int kMasterVolume = 128 / kMixMakeup;

 private:
  friend std::unique_ptr<AudioDevice> OpenSdlAudio(bool verbose);
  explicit SdlAudioDevice(bool verbose);

  // The channel `voice` still owns, or -1.
  int ChannelOf(int voice) const;
  Mix_Chunk* ChunkFor(const AudioClipRef& clip);
  int FreeChannel();

  struct Chunk {
    AudioClipRef clip;  // keeps the samples alive: the chunk points into them
    Mix_Chunk* chunk;
  };
  std::unordered_map<const AudioClip*, Chunk> chunks_;
  // Bumped each time a channel starts a sound; a voice id is
  // generation * kMaxChannels + channel.
  std::vector<uint32_t> generation_;
  bool verbose_;
  AudioLimiter limiter_{kAudioRate};  // used on the mixer's thread only
};

}  // namespace tl
