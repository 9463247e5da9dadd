#pragma once
// Work handed to the main loop by other threads (HTTP answers, service
// results, video network events): posted from any thread, run by the engine at the start of the
// next frame, in posting order. It also counts work still under way, so a
// script can wait for outside answers before it steps on.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace tl {

class MainLoopQueue {
 public:
  void Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mu_);
    posted_.push_back(std::move(fn));
    cv_.notify_all();
  }
  void Push(std::function<void()> fn) { Post(std::move(fn)); }
  size_t size() {
    std::lock_guard<std::mutex> lock(mu_);
    return posted_.size();
  }
  // Runs everything posted so far on the calling (main) thread; work posted
  // while it runs waits for the next drain.
  void Drain() {
    std::vector<std::function<void()>> run;
    {
      std::lock_guard<std::mutex> lock(mu_);
      run.swap(posted_);
    }
    for (auto& f : run) f();
  }
  // Work under way elsewhere: +1 when it starts, -1 after its result is
  // posted (or when it is dropped).
  void AddPending(int delta) {
    std::lock_guard<std::mutex> lock(mu_);
    pending_ += delta;
    cv_.notify_all();
  }
  // Waits up to `seconds` of wall time until no work is under way; true when
  // none is.
  bool WaitIdle(double seconds) {
    std::unique_lock<std::mutex> lock(mu_);
    return cv_.wait_for(lock, std::chrono::duration<double>(seconds),
                        [this] { return pending_ <= 0; });
  }
  int pending() {
    std::lock_guard<std::mutex> lock(mu_);
    return pending_;
  }

 private:
  std::mutex mu_;
  std::condition_variable cv_;
  std::vector<std::function<void()>> posted_;
  int pending_ = 0;
};

}  // namespace tl
