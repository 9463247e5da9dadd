/*
 * Runs rewarded shows with the state changes on the worker thread and the clip and the game's
 * handler on the main loop. Show posts to the worker, which pushes Present to the main loop; the
 * clip's callbacks post back, and Finish pushes the result. Each show carries a number, and both
 * sides ignore events whose number is no longer current.
 */
#include "platform/video/StandInSecondNetwork.h"

namespace tl {

StandInSecondNetwork::StandInSecondNetwork(const VideoSettings& settings, MainLoopQueue& events,
                                           VideoClip& clip)
    : settings_(settings), events_(events), clip_(clip) {}

void StandInSecondNetwork::Initialize(const std::string& gameId) {
  if (gameId.empty()) return;
  const double seconds = settings_.second.loadSeconds;
  worker_.Post([this, seconds] { Prepare(seconds); });
}

void StandInSecondNetwork::Prepare(double seconds) {
  prepared_ = false;
  worker_.After(seconds, [this] { prepared_ = true; });
}

bool StandInSecondNetwork::IsReady(const std::string& placement) const {
  return placement == kPlacement && !settings_.off && settings_.second.fill && prepared_;
}

void StandInSecondNetwork::Show(const std::string& placement,
                                std::function<void(ShowResult)> done) {
  // Read before the post below, whose Prepare clears prepared_.
  const bool ready = IsReady(placement);
  const uint64_t show = ++show_;
  ++shows_;
  done_ = std::move(done);
  const bool fails = !ready || settings_.second.showFails;
  const double seconds = settings_.second.loadSeconds;
  worker_.Post([this, show, fails, ready, seconds] {
    workerShow_ = show;
    watched_ = false;
    if (fails) {
      // A placement that was ready is used up by the failed show too.
      if (ready) Prepare(seconds);
      Finish(show, ShowResult::Failed);
      return;
    }
    Prepare(seconds);
    events_.Push([this, show] { Present(show); });
  });
}

void StandInSecondNetwork::Present(uint64_t show) {
  VideoClip::Request r;
  r.network = kName;
  r.seconds = settings_.clipSeconds;
  r.skippable = true;
  r.onWatched = [this, show] {
    worker_.Post([this, show] {
      if (workerShow_ == show) watched_ = true;
    });
  };
  r.onDismissed = [this, show] {
    worker_.Post([this, show] {
      // onWatched is posted before onDismissed, so watched_ is settled here. A clip refused
      // because another is playing ends as Skipped.
      if (workerShow_ == show) Finish(show, watched_ ? ShowResult::Finished : ShowResult::Skipped);
    });
  };
  clip_.Play(std::move(r));
}

void StandInSecondNetwork::Finish(uint64_t show, ShowResult result) {
  // Numbers start at 1, so 0 matches no show.
  workerShow_ = 0;  // one result per show
  events_.Push([this, show, result] {
    if (show != show_ || !done_) return;
    // Moved out first, because the handler may call Show and set a new done_.
    auto done = std::move(done_);
    done_ = nullptr;
    done(result);
  });
}

}  // namespace tl
