// The worker's timers on the game clock, the same whether the worker is a
// thread (desktop) or the main loop (web).
#include <algorithm>

#include "platform/video/NetworkWorker.h"

namespace tl {

void NetworkWorker::After(double seconds, std::function<void()> work) {
  timers_.push_back({now_ + std::max(0.0, seconds), seq_++, std::move(work)});
}

void NetworkWorker::RunDueTimers() {
  // A timer may set another that is due at once: loop until none is due.
  for (;;) {
    auto due = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it)
      if (it->due <= now_ && (due == timers_.end() || it->due < due->due ||
                              (it->due == due->due && it->seq < due->seq)))
        due = it;
    if (due == timers_.end()) return;
    std::function<void()> fn = std::move(due->fn);
    timers_.erase(due);
    fn();
  }
}

}  // namespace tl
