#pragma once
// The last stage of the sound mix. Voices are mixed at 1/kMixMakeup of their
// level, so the mixer's sum of many loud voices stays inside 16 bits instead
// of clipping; the limiter brings the level back up by kMixMakeup and pulls
// down the rare stretch that would pass the ceiling, with no delay (each
// sample's gain already covers it) and a smooth recovery.
#include <cstddef>
#include <cstdint>

namespace tl {

inline constexpr int kMixMakeup = 8;  // voices mix at an eighth of their level

class AudioLimiter {
 public:
  // `ceiling`: the largest sample magnitude let through; `releaseSeconds`:
  // how long the gain takes to come most of the way back after a peak.
  explicit AudioLimiter(int sampleRate, float ceiling = 31000, float releaseSeconds = 0.12f);
  // Raises interleaved frames of `channels` samples by kMixMakeup and limits
  // them, in place. Every output sample is within +-ceiling.
  void Process(int16_t* samples, size_t count, int channels);

 private:
  float ceiling_, release_;
  float envelope_ = 0;  // the peak being followed, in output units
};

}  // namespace tl
