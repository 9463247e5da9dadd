#pragma once
// Sound through the page's Web Audio context. Each clip becomes one audio
// buffer the first time it plays; every voice is a buffer source with its own
// gain. Browsers start the context only after a touch or a click, which the
// page forwards; until then voices are dropped (the game keeps its own clock
// of what plays, so it sees no difference).
#include <unordered_map>

#include "platform/AudioClip.h"

namespace tl {

class WebAudioDevice final : public AudioDevice {
 public:
  ~WebAudioDevice() override;
  int Play(const AudioClipRef& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  void SetVolume(int voice, float volume) override;
  void StopAll() override;

  // Volume 0..1 for a gain node; out-of-range and NaN volumes are clamped
  // (NaN to silence).
  static float Gain(float volume);

 private:
  // The page's buffer id of `clip`'s samples, uploaded on first use; 0 when
  // the page has no audio context.
  int BufferFor(const AudioClip& clip, const AudioClipRef& keep);

  struct Buffer {
    AudioClipRef clip;  // keeps the clip, and so its address, alive
    int id;
  };
  std::unordered_map<const AudioClip*, Buffer> buffers_;
  int nextBuffer_ = 1;
  int nextVoice_ = 1;
};

}  // namespace tl
