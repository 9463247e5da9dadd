#include "platform/video/NetworkWorker.h"

#include <algorithm>

namespace tl {

NetworkWorker::NetworkWorker() : thread_([this] { Run(); }) {}

NetworkWorker::~NetworkWorker() {
  {
    std::lock_guard<std::mutex> lock(m_);
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void NetworkWorker::Post(std::function<void()> work) {
  {
    std::lock_guard<std::mutex> lock(m_);
    queue_.push_back(std::move(work));
  }
  wake_.notify_one();
}

void NetworkWorker::Advance(double now) {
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
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace tl
