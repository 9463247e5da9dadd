#pragma once
// The smoothed frame time the window loop feeds the game: an exponential
// average of measured frame times, each clamped to 1/240..1/10 s so that a
// stall (a dragged window, a breakpoint) does not throw fish across the tank.

namespace tl {

class FrameTimer {
 public:
  static constexpr float kMin = 1.0f / 240.0f, kMax = 1.0f / 10.0f;

  // Takes the measured seconds since the previous frame; returns the frame
  // time to step the game by.
  float Tick(double measuredSeconds);
  // Forgets the history (after a pause), starting again from 1/60 s.
  void Reset() { smoothed_ = 1.0f / 60.0f; }
  float smoothed() const { return smoothed_; }

 private:
  float smoothed_ = 1.0f / 60.0f;
};

}  // namespace tl
