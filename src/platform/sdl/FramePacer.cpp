#include "platform/sdl/FramePacer.h"

namespace tl {

FramePacer::FramePacer(double hz, bool swapMayWait)
    : period_(hz >= 20 && hz <= 1000 ? 1.0 / hz : 1.0 / 60), pacing_(!swapMayWait) {}

double FramePacer::Wait(double frameStart, double presented) {
  if (!pacing_) {
    if (lastPresented_ >= 0) {
      fast_ += presented - lastPresented_ < 0.75 * period_;
      if (++watched_ == kWatchFrames) {
        pacing_ = fast_ * 4 >= kWatchFrames;
        watched_ = fast_ = 0;
      }
    }
    lastPresented_ = presented;
    if (!pacing_) return 0;
  }
  // Frames start on a grid of whole periods from the first paced one, so
  // that sleeping a little too long now and then does not add up.
  if (!anchored_) {
    next_ = frameStart;
    anchored_ = true;
  }
  next_ += period_;
  if (next_ <= presented) {
    next_ = presented;
    return 0;
  }
  return next_ - presented;
}

}  // namespace tl
