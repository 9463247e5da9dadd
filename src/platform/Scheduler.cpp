#include "platform/Scheduler.h"

#include <algorithm>
#include <stdexcept>

#include "platform/Registry.h"

namespace tl {

void Scheduler::Invoke(const std::string& name, float delaySeconds) {
  // Refused here, where the caller is still on the stack, rather than when due.
  if (registry_.RefusesName(name))
    throw std::logic_error("scheduled call of unregistered operation " + name);
  calls_.push_back({now_ + std::max(0.0f, delaySeconds), seq_++, name, nullptr});
}

void Scheduler::InvokeFn(std::function<void()> fn, float delaySeconds) {
  calls_.push_back({now_ + std::max(0.0f, delaySeconds), seq_++, std::string(), std::move(fn)});
}

void Scheduler::CancelInvoke(const std::string& name) {
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [&](const Call& c) { return !c.fn && c.name == name; }),
               calls_.end());
}

bool Scheduler::IsInvoking(const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.fn && c.name == name; });
}

void Scheduler::StartRoutine(std::function<bool()> step) { routines_.push_back(std::move(step)); }

void Scheduler::Tick(double now) {
  now_ = now;
  // A call may schedule more calls; those wait for a later frame even when
  // already due, so one frame always ends.
  uint64_t horizon = seq_;
  for (;;) {
    auto best = calls_.end();
    for (auto it = calls_.begin(); it != calls_.end(); ++it) {
      if (it->due > now_ || it->seq >= horizon) continue;
      if (best == calls_.end() || it->due < best->due ||
          (it->due == best->due && it->seq < best->seq))
        best = it;
    }
    if (best == calls_.end()) break;
    Call c = std::move(*best);
    calls_.erase(best);
    if (c.fn)
      c.fn();
    else
      registry_.CallQuiet(c.name);
  }
}

void Scheduler::EndOfFrame() {
  if (routines_.empty()) return;
  std::vector<std::function<bool()>> running;
  running.swap(routines_);
  for (auto& r : running)
    if (!r()) routines_.push_back(std::move(r));
}

}  // namespace tl
