/*
 * Scales each frame up by kMixMakeup and applies one gain taken from a peak envelope that rises at
 * once and decays by release_ per frame; envelope_ carries over between Process calls, so blocks
 * must come in stream order.
 */
#include "platform/AudioLimiter.h"

#include <algorithm>
#include <cmath>

namespace tl {

AudioLimiter::AudioLimiter(int sampleRate, float ceiling, float releaseSeconds)
    : ceiling_(ceiling),
      release_(std::exp(-1.0f / (std::max(1e-3f, releaseSeconds) *
                                 static_cast<float>(std::max(1, sampleRate))))) {}

void AudioLimiter::Process(int16_t* samples, size_t count, int channels) {
  const size_t step = static_cast<size_t>(std::max(1, channels));
  for (size_t f = 0; f + step <= count; f += step) {
    // One gain for the frame keeps the stereo image.
    float loudest = 0;
    for (size_t c = 0; c < step; ++c)
      loudest = std::max(loudest, std::fabs(static_cast<float>(samples[f + c]) * kMixMakeup));
    envelope_ = std::max(loudest, envelope_ * release_);
    // A sample of 8000 becomes 64000 after makeup, so with a ceiling of 31000 the gain is about
    // 0.48 and 31000 comes out.
    const float gain = envelope_ > ceiling_ ? ceiling_ / envelope_ : 1.0f;
    for (size_t c = 0; c < step; ++c) {
      const float v = static_cast<float>(samples[f + c]) * kMixMakeup * gain;
      samples[f + c] = static_cast<int16_t>(std::lround(std::clamp(v, -ceiling_, ceiling_)));
    }
  }
}

}  // namespace tl
