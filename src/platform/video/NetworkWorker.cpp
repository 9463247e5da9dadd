#include "platform/video/NetworkWorker.h"

#include <algorithm>
#include <limits>

namespace tl {

NetworkWorker::NetworkWorker() : nextDue_(std::numeric_limits<double>::infinity()) {}

NetworkWorker::~NetworkWorker() {
  {
    std::lock_guard<std::mutex> lock(m_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

bool NetworkWorker::started() const {
  std::lock_guard<std::mutex> lock(m_);
  return thread_.joinable();
}

void NetworkWorker::Post(std::function<void()> work) {
  {
    std::lock_guard<std::mutex> lock(m_);
    queue_.push_back(std::move(work));
    if (!thread_.joinable() && !stop_) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

void NetworkWorker::Advance(double now) {
  {
    // Nothing queued, nothing running and no timer due: the clock moves
    // without a round trip to the thread. The worker reads now_ only inside
    // work, which it takes under m_ after this.
    std::lock_guard<std::mutex> lock(m_);
    if (queue_.empty() && !busy_ && nextDue_ > now) {
      now_ = std::max(now_, now);
      return;
    }
  }
  Post([this, now] {
    now_ = std::max(now_, now);
    RunDueTimers();
  });
  std::unique_lock<std::mutex> lock(m_);
  idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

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

void NetworkWorker::Run() {
  std::unique_lock<std::mutex> lock(m_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
    if (stop_) return;
    std::function<void()> work = std::move(queue_.front());
    queue_.pop_front();
    busy_ = true;
    lock.unlock();
    work();
    lock.lock();
    busy_ = false;
    nextDue_ = std::numeric_limits<double>::infinity();
    for (const Timer& t : timers_) nextDue_ = std::min(nextDue_, t.due);
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace tl
