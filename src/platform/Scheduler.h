#pragma once
// Delayed work on the game clock: named operations run after a delay, and
// routines that resume on later frames. Nothing here reads wall time.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tl {

class Registry;

class Scheduler {
 public:
  explicit Scheduler(Registry& registry) : registry_(registry) {}

  // Runs the registered operation `name` (e.g. "Sound_Control.ButtonPushSound_Play")
  // once the game clock reaches now + delay. Calls due in the same frame run in
  // order of due time, then in the order they were scheduled.
  void Invoke(const std::string& name, float delaySeconds);
  // Same, with a callable instead of a name (for routines of the engine itself).
  void InvokeFn(std::function<void()> fn, float delaySeconds);
  // Drops every pending call of `name`.
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;

  // A routine: `step` runs at the end of each frame, starting with the current
  // one, until it returns true.
  void StartRoutine(std::function<bool()> step);

  // Engine hooks: `Tick` after the scene update, `EndOfFrame` after drawing.
  void Tick(double now);
  void EndOfFrame();
  double now() const { return now_; }
  size_t pendingCount() const { return calls_.size(); }

 private:
  struct Call {
    double due;
    uint64_t seq;
    std::string name;
    std::function<void()> fn;
  };
  Registry& registry_;
  std::vector<Call> calls_;
  std::vector<std::function<bool()>> routines_;
  uint64_t seq_ = 0;
  double now_ = 0;
};

}  // namespace tl
