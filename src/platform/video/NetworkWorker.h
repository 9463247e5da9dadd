#pragma once
// The own thread of a video network library. Work posted to it runs there,
// in order. Its timers run on the game clock, which the main loop hands over
// with Advance, so a load of 1.5 s takes 1.5 game seconds in every run mode.
// The thread starts with the first work posted, and a frame with nothing
// posted and no timer due does not wake it: a run that never uses the network
// pays for no thread at all.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tl {

class NetworkWorker {
 public:
  NetworkWorker();
  ~NetworkWorker();  // runs nothing more; joins the thread
  NetworkWorker(const NetworkWorker&) = delete;
  NetworkWorker& operator=(const NetworkWorker&) = delete;

  // Any thread: runs `work` on the worker.
  void Post(std::function<void()> work);
  // Main loop: sets the worker's clock to `now` (game seconds), runs the
  // timers due by then, and returns once everything posted before has run,
  // so what the network does is the same in every run.
  void Advance(double now);
  // Whether the thread has been started (tests).
  bool started() const;

  // Worker thread only: runs `work` once the clock reaches now + seconds.
  void After(double seconds, std::function<void()> work);
  double now() const { return now_; }  // worker thread only

 private:
  void Run();
  void RunDueTimers();

  mutable std::mutex m_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> queue_;
  bool stop_ = false, busy_ = false;
  // The earliest timer's due time, kept by the worker under m_ after each
  // piece of work; infinity without timers.
  double nextDue_;
  // Worker thread only.
  struct Timer {
    double due;
    uint64_t seq;
    std::function<void()> fn;
  };
  std::vector<Timer> timers_;
  uint64_t seq_ = 0;
  double now_ = 0;      // written by Advance only while the worker is idle
  std::thread thread_;  // started under m_ by the first Post
};

}  // namespace tl
