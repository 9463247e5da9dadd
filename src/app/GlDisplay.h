#pragma once
// The SDL window (or offscreen surface) with its GL context and the GL
// renderer drawing into it, with the UI font: what offscreen and window runs
// share, and what the render tests open.
#include <memory>
#include <string>

#include "platform/gl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace tl {

struct GlDisplay {
  std::unique_ptr<SdlWindow> window;
  std::unique_ptr<gl::GlRenderer> renderer;
  // Why texts will not show (no UI font); empty when they will.
  std::string textError;
  std::string fontPath;  // the UI font in use
};

// False with the reason in `error` when the window, the context or the
// renderer cannot be made. A missing font is not a failure: the renderer then
// draws no text and `textError` says why. `atlasSize` is the glyph atlas's
// largest width and height in pixels.
bool OpenGlDisplay(const WindowOptions& options, int atlasSize, GlDisplay& out, std::string* error);

}  // namespace tl
