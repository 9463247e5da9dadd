#pragma once
// Chooses the resolution of the world pass from measured frame costs: full
// size while frames fit the budget (the display's refresh interval), a step
// lower when the typical frame stays over it, a step higher again once the
// frame would still fit at the higher resolution. Decisions use the median of
// a window of frames, so single slow or fast frames never move it, and a step
// up is taken only when the cost scaled by the step's pixel count still fits
// with room to spare, so it does not flicker between two levels. A step
// needs `patience` windows in a row that ask for it.
#include <array>
#include <cstddef>
#include <vector>

namespace tl {

class ResolutionController {
 public:
  // World pixels per screen pixel, each way, from full size down.
  static constexpr std::array<float, 3> kLevels{1.0f, 0.75f, 0.5f};

  struct Options {
    double budgetMs = 1000.0 / 60.0;
    size_t window = 30;        // frames whose median one window's verdict uses
    int patience = 2;          // windows in a row that must ask for a step
    double lowerAbove = 1.0;   // lower when the median is over budget times this
    double raiseBelow = 0.75;  // raise when the predicted median is under budget times this
  };

  ResolutionController() : ResolutionController(Options{}) {}
  explicit ResolutionController(const Options& options);

  // Feeds the cost of one frame in milliseconds: from its start until its
  // drawing is finished, without any wait for the display. True when the
  // scale changed. Ignored while pinned; negative or non-finite costs are
  // ignored too.
  bool AddFrame(double ms);
  // Holds the scale at `scale` (clamped to 0.25..1) whatever frames cost;
  // 0 or less lets measurements choose again, starting from full size.
  void Pin(float scale);
  // The frame budget in milliseconds (ignored unless positive and finite).
  void SetBudget(double ms);

  float scale() const { return pinned_ > 0 ? pinned_ : kLevels[level_]; }
  bool pinned() const { return pinned_ > 0; }
  double budgetMs() const { return options_.budgetMs; }
  // The median of the last window measured, 0 before one.
  double median() const { return median_; }

 private:
  void Restart();

  Options options_;
  size_t level_ = 0;
  float pinned_ = 0;
  std::vector<double> costs_;  // of the window being measured
  double median_ = 0;
  int streak_ = 0, streakDirection_ = 0;
};

}  // namespace tl
