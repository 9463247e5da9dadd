#include "platform/video/StandInFirstNetwork.h"

namespace tl {

StandInFirstNetwork::StandInFirstNetwork(const VideoSettings& settings, MainLoopQueue& events,
                                         VideoClip& clip)
    : settings_(settings), events_(events), clip_(clip) {}

void StandInFirstNetwork::Initialize(const std::string& appId) {
  worker_.Post([this, ok = !appId.empty()] { initialized_ = ok; });
}

void StandInFirstNetwork::Advance(double now) {
  // The setting reaches the worker in order with the work posted around it,
  // and only when it changes, so an idle frame does not wake the thread.
  if (settings_.first.fill != postedFill_) {
    postedFill_ = settings_.first.fill;
    worker_.Post([this, fill = postedFill_] { fills_ = fill; });
  }
  worker_.Advance(now);
}

void StandInFirstNetwork::CreateAndLoad(const std::string& unitId, std::function<void()> earned,
                                        std::function<void()> closed) {
  const uint64_t ad = ++ad_;
  earned_ = std::move(earned);
  closed_ = std::move(closed);
  ++loads_;
  const bool unit = !unitId.empty();
  const double seconds = settings_.first.loadSeconds;
  worker_.Post([this, ad, unit, seconds] {
    workerAd_ = ad;  // the old ad is dropped: nothing more of it is heard
    if (!initialized_) {
      state_ = AdState::Failed;
      return;
    }
    state_ = AdState::Loading;
    worker_.After(seconds, [this, ad, unit] {
      if (workerAd_ == ad && state_ == AdState::Loading)
        state_ = unit && fills_ ? AdState::Loaded : AdState::Failed;
    });
  });
}

bool StandInFirstNetwork::IsLoaded() const { return !settings_.off && state_ == AdState::Loaded; }

void StandInFirstNetwork::Show() {
  if (!IsLoaded()) return;
  const uint64_t ad = ad_;
  const bool fails = settings_.first.showFails;
  worker_.Post([this, ad, fails] {
    if (workerAd_ != ad || state_ != AdState::Loaded) return;
    if (fails) {
      // Could not show: the ad closes without a reward.
      state_ = AdState::Closed;
      events_.Push([this, ad] { OnClosed(ad); });
      return;
    }
    state_ = AdState::Showing;
    events_.Push([this, ad] { Present(ad); });
  });
}

void StandInFirstNetwork::Present(uint64_t ad) {
  VideoClip::Request r;
  r.network = kName;
  r.seconds = settings_.clipSeconds;
  r.skippable = false;
  r.onWatched = [this, ad] {
    worker_.Post([this, ad] {
      if (workerAd_ == ad && state_ == AdState::Showing) events_.Push([this, ad] { OnEarned(ad); });
    });
  };
  r.onDismissed = [this, ad] {
    worker_.Post([this, ad] {
      if (workerAd_ != ad || state_ != AdState::Showing) return;
      state_ = AdState::Closed;
      events_.Push([this, ad] { OnClosed(ad); });
    });
  };
  clip_.Play(std::move(r));
}

void StandInFirstNetwork::OnEarned(uint64_t ad) {
  if (ad == ad_ && earned_) earned_();
}

void StandInFirstNetwork::OnClosed(uint64_t ad) {
  if (ad != ad_ || !closed_) return;
  // The handler may create the next ad, which replaces these handlers.
  auto closed = closed_;
  closed();
}

}  // namespace tl
