#pragma once
// Holds the window loop to the display's refresh rate when the swap does not.
// A requested vsync does not pace frames on several software paths (Xvfb,
// llvmpipe without a compositor): the swap returns at once and the loop would
// run as fast as it can draw. The pacer watches the intervals between
// presented frames; once a good share of them is clearly shorter than the
// refresh period, the swap is taken not to wait, and from then on the pacer
// gives the time to sleep after each frame so that frames start on a fixed
// grid of the period. A swap that does wait never shows such intervals, and
// is then left to pace alone: sleeping as well would miss its refreshes.
// All times are seconds on one steady clock.

namespace tl {

class FramePacer {
 public:
  // `hz`: the display's refresh rate; 60 when it is unknown or nonsense.
  // `swapMayWait`: whether vsync was asked for and granted; false paces by
  // the clock from the first frame.
  FramePacer(double hz, bool swapMayWait);

  // Called right after each frame is presented, with the time the frame
  // started and the time Present returned. Returns how long to sleep before
  // the next frame starts: 0 while the swap paces frames itself, and 0 when
  // the frame ran late (the next one then starts at once and the grid moves
  // to it, so a late frame is not made up for by hurried ones).
  double Wait(double frameStart, double presented);

  // Whether the clock paces frames.
  bool pacing() const { return pacing_; }
  double period() const { return period_; }

  // Frames in each round of watching; a quarter of them shorter than three
  // quarters of a period means the swap does not wait.
  static constexpr int kWatchFrames = 40;

 private:
  double period_;
  bool pacing_;
  int watched_ = 0, fast_ = 0;
  double lastPresented_ = -1;
  // When the next frame may start; set by the first paced frame.
  double next_ = 0;
  bool anchored_ = false;
};

}  // namespace tl
