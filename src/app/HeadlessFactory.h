#pragma once
// Headless runs: no window, renderer or sound device. Clips keep only their
// lengths, so the game's sound clock runs as with sound.
#include "app/BackendFactory.h"

namespace tl {

class HeadlessFactory final : public BackendFactory {
 protected:
  bool OpenDisplay(GameOptions& options, Backends& out, std::string* error) override;
  void OpenAudio(const GameOptions& options, Backends& out) override;
};

}  // namespace tl
