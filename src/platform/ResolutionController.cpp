#include "platform/ResolutionController.h"

#include <algorithm>
#include <cmath>

namespace tl {

ResolutionController::ResolutionController(const Options& options) : options_(options) {
  options_.window = std::max<size_t>(1, options_.window);
  options_.patience = std::max(1, options_.patience);
  costs_.reserve(options_.window);
}

void ResolutionController::Restart() {
  costs_.clear();
  streak_ = 0;
  streakDirection_ = 0;
}

void ResolutionController::Pin(float scale) {
  pinned_ = scale > 0 ? std::clamp(scale, 0.25f, 1.0f) : 0.0f;
  level_ = 0;
  Restart();
}

void ResolutionController::SetBudget(double ms) {
  if (ms > 0 && std::isfinite(ms)) options_.budgetMs = ms;
}

bool ResolutionController::AddFrame(double ms) {
  if (pinned() || !(ms >= 0) || !std::isfinite(ms)) return false;
  costs_.push_back(ms);
  if (costs_.size() < options_.window) return false;
  auto mid = costs_.begin() + static_cast<std::ptrdiff_t>(costs_.size() / 2);
  std::nth_element(costs_.begin(), mid, costs_.end());
  median_ = *mid;
  costs_.clear();

  // -1 wants a step down, +1 a step up, 0 neither.
  int want = 0;
  const double budget = options_.budgetMs;
  if (median_ > budget * options_.lowerAbove && level_ + 1 < kLevels.size()) {
    want = -1;
  } else if (level_ > 0) {
    // As if every millisecond grew with the pixel count: the worst case, so
    // the step up cannot land over the budget it has just left.
    const double k = kLevels[level_ - 1] / kLevels[level_];
    if (median_ * k * k < budget * options_.raiseBelow) want = 1;
  }
  if (want == 0 || want != streakDirection_) {
    streakDirection_ = want;
    streak_ = want == 0 ? 0 : 1;
  } else {
    ++streak_;
  }
  if (streak_ < options_.patience) return false;
  level_ = want < 0 ? level_ + 1 : level_ - 1;
  Restart();
  return true;
}

}  // namespace tl
