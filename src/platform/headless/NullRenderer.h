#pragma once
// The renderer of runs with no window: draws nothing and has no frame to read.
#include "platform/Renderer.h"

namespace tl {

class NullRenderer final : public Renderer {
 public:
  void Draw(Engine&) override {}
  bool Capture(Image&) override { return false; }
};

}  // namespace tl
