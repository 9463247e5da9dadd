#pragma once
// What a run mode supplies to the game, filled by that mode's BackendFactory.
// A new kind of backend is one member here and one Open call per factory.
#include <memory>
#include <string>

#include "platform/AudioClip.h"
#include "platform/Renderer.h"
#include "platform/Share.h"
#include "platform/Store.h"
#include "platform/sdl/SdlWindow.h"

namespace tl {

namespace gl {
class GlRenderer;
}

struct Backends {
  // The window or offscreen surface with its GL context; null headless. It is
  // the first member so that it goes last: a renderer handed to the game
  // must go before it (declare the Backends before the Game).
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<Renderer> renderer;
  // `renderer` when it draws with GL (console overlay, sprites, benchmarks).
  gl::GlRenderer* gl = nullptr;
  std::unique_ptr<AudioDevice> audio;
  // Whether the clips need their samples; without, only their lengths.
  bool sound = false;
  std::unique_ptr<ShareService> share;  // the system's share function
  std::unique_ptr<SettingsStore> store;
  std::string storePath;  // the settings file, for messages to the player
};

}  // namespace tl
