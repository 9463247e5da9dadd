#pragma once
#include "platform/Math.h"

namespace tl {

// Input of one frame. The primary pointer is the mouse's left button or the
// first finger; positions are screen pixels with the origin at the bottom left.
struct Input {
  bool pointerHeld = false;  // down now
  bool pointerDown = false;  // went down this frame
  bool pointerUp = false;    // went up this frame
  Vec2 pointerPosition;
  bool backDown = false;  // back key (Escape) went down this frame
  float wheel = 0;        // mouse wheel notches this frame, positive away from the user

  void PointerPress(Vec2 p) {
    pointerPosition = p;
    if (!pointerHeld) pointerDown = true;
    pointerHeld = true;
  }
  void PointerMove(Vec2 p) { pointerPosition = p; }
  void PointerRelease() {
    if (pointerHeld) pointerUp = true;
    pointerHeld = false;
  }
  // Clears the one-frame flags; called after each frame.
  void EndFrame() {
    pointerDown = pointerUp = backDown = false;
    wheel = 0;
  }
};

}  // namespace tl
