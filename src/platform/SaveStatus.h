#pragma once
// The outcome of the game's saves, for whoever must tell the player: the
// window's warning, stderr and a script's exit status read it.
#include <functional>
#include <string>

namespace tl {

struct SaveStatus {
  int failures = 0;         // saves that did not reach the disk, this run
  bool lastFailed = false;  // the most recent save did not
  std::string lastError;
  // Called on each failed save with the reason.
  std::function<void(const std::string&)> onFailure;

  void Note(bool ok, const std::string& why) {
    lastFailed = !ok;
    if (ok) return;
    ++failures;
    lastError = why.empty() ? "the settings store refused the write" : why;
    if (onFailure) onFailure(lastError);
  }
};

}  // namespace tl
