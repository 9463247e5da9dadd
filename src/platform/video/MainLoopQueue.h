#pragma once
// Hands work from the network threads to the main loop: any thread pushes,
// the main loop runs what arrived, in arrival order.
#include <deque>
#include <functional>
#include <mutex>

namespace tl {

class MainLoopQueue {
 public:
  void Push(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(m_);
    items_.push_back(std::move(fn));
  }
  // Main loop only. Work pushed while draining waits for the next drain.
  void Drain() {
    std::deque<std::function<void()>> now;
    {
      std::lock_guard<std::mutex> lock(m_);
      now.swap(items_);
    }
    for (auto& fn : now) fn();
  }
  size_t size() {
    std::lock_guard<std::mutex> lock(m_);
    return items_.size();
  }

 private:
  std::mutex m_;
  std::deque<std::function<void()>> items_;
};

}  // namespace tl
