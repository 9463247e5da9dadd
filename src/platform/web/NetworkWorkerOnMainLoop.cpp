// The video networks' worker in the browser, which runs no threads: posted
// work waits in the queue and runs on the main loop when the game hands over
// its clock, in the order the worker thread would run it (work posted so far,
// then the timers due), so the networks' events arrive in the same order and
// frames as on the desktop.
#include <algorithm>

#include "platform/video/NetworkWorker.h"

namespace tl {

NetworkWorker::NetworkWorker() = default;

NetworkWorker::~NetworkWorker() {
  // Nothing more runs: what is still queued is dropped, as a stopped thread
  // drops it.
  stop_ = true;
  queue_.clear();
}

void NetworkWorker::Post(std::function<void()> work) { queue_.push_back(std::move(work)); }

void NetworkWorker::Advance(double now) {
  Post([this, now] {
    now_ = std::max(now_, now);
    RunDueTimers();
  });
  // Work may post more work; all of it runs before this returns, as the
  // desktop's Advance waits until the worker is idle.
  while (!queue_.empty() && !stop_) {
    std::function<void()> work = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    work();
    busy_ = false;
  }
}

void NetworkWorker::Run() {}

}  // namespace tl
