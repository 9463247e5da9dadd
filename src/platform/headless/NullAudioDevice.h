#pragma once
// The sound device of runs with no sound: every clip is refused (voice -1).
// The game keeps its own clock of what plays, so nothing it sees changes.
#include "platform/AudioClip.h"

namespace tl {

class NullAudioDevice final : public AudioDevice {
 public:
  int Play(const AudioClipRef&, float, bool) override { return -1; }
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  void StopAll() override {}
};

}  // namespace tl
