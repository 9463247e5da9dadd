#include "platform/sdl/FrameTimer.h"

#include "platform/Math.h"

namespace tl {

float FrameTimer::Tick(double measuredSeconds) {
  float m = static_cast<float>(measuredSeconds);
  if (!(m == m)) m = smoothed_;  // NaN from a broken clock
  m = Clamp(m, kMin, kMax);
  // A time constant of about five frames: steady under jitter, quick to
  // follow a real change of refresh rate.
  smoothed_ += (m - smoothed_) * 0.2f;
  return Clamp(smoothed_, kMin, kMax);
}

}  // namespace tl
