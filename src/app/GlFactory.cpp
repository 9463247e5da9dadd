/*
 * Opens the SDL display and sound, and moves the window and renderer from a local GlDisplay into
 * the Backends. A failed open returns before that, so the screen size in the options stays as it
 * was.
 */
#include "app/GlFactory.h"

#include <cstdio>

#include "app/GlDisplay.h"
#include "platform/sdl/SdlAudioDevice.h"

namespace tl {

namespace {
constexpr int kGlyphAtlasSize =
    2048;  // largest, pixels each way: every size of the seven languages' texts
}

bool GlFactory::OpenDisplay(GameOptions& options, Backends& out, std::string* error) {
  WindowOptions wo;
  wo.offscreen = offscreen_;
  wo.width = options.screenWidth;
  wo.height = options.screenHeight;
  GlDisplay display;
  if (!OpenGlDisplay(wo, kGlyphAtlasSize, display, error)) return false;
  if (!display.textError.empty())
    std::fprintf(stderr, "tidelorn: texts will not show: %s\n", display.textError.c_str());
  if (options.verbose) {
    if (!display.fontPath.empty())
      std::fprintf(stderr, "[render] font %s\n", display.fontPath.c_str());
    std::fprintf(stderr, "[render] %s\n", display.renderer->rendererName().c_str());
  }
  // The drawable size can differ from the one asked for. It is read before the window is moved out
  // of display.
  options.screenWidth = display.window->drawableWidth();
  options.screenHeight = display.window->drawableHeight();
  out.window = std::move(display.window);
  // Taken before the move, which leaves display.renderer null; out.gl does not own the renderer.
  out.gl = display.renderer.get();
  out.renderer = std::move(display.renderer);
  return true;
}

void GlFactory::OpenAudio(const GameOptions& options, Backends& out) {
  out.audio = OpenSdlAudio(options.verbose);
  out.sound = true;
}

}  // namespace tl
