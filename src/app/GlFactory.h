#pragma once
// What offscreen and window runs share: an SDL window or offscreen surface,
// the GL renderer, and SDL_mixer sound (SDL's dummy driver without a device).
#include "app/BackendFactory.h"

namespace tl {

class GlFactory : public BackendFactory {
 protected:
  explicit GlFactory(bool offscreen) : offscreen_(offscreen) {}
  bool OpenDisplay(GameOptions& options, Backends& out, std::string* error) override;
  void OpenAudio(const GameOptions& options, Backends& out) override;

 private:
  bool offscreen_;
};

}  // namespace tl
