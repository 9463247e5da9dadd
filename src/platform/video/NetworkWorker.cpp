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
