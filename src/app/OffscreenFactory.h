#pragma once
// Offscreen runs: drawn through SDL's offscreen driver (EGL, no display
// server), at a fixed frame time, with sound mixed and discarded when there
// is no device.
#include "app/GlFactory.h"

namespace tl {

class OffscreenFactory final : public GlFactory {
 public:
  OffscreenFactory() : GlFactory(true) {}
};

}  // namespace tl
