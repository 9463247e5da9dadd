#pragma once
// Drawing a frame of the scene. Backends: the null renderer draws nothing
// (headless runs); the OpenGL renderer draws into a window or an offscreen
// surface.
#include <string>

#include "platform/Image.h"

namespace tl {

struct Engine;

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws the scene from engine.mainCamera, then the UI canvases on top.
  virtual void Draw(Engine& engine) = 0;
  // Reads back the frame just drawn as RGBA, rows top to bottom, alpha 255.
  // False when there is nothing to read (no renderer).
  virtual bool Capture(Image& out) = 0;
};

}  // namespace tl
