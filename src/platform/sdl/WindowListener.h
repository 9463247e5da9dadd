#pragma once
// What the window reports to whoever runs the game loop. Positions are
// drawable pixels with the origin at the bottom left, as the engine's input
// and UI use them.
#include <string>

#include "platform/Math.h"

namespace tl {

enum class WindowKey { Backquote, Escape, Enter, Backspace, Up, Down, F11 };

class WindowListener {
 public:
  virtual ~WindowListener() = default;
  virtual void OnQuit() {}
  // True when the window lost the focus or was minimised, false when it is
  // back; sent only on changes.
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnResize(int /*drawableWidth*/, int /*drawableHeight*/) {}
  // The primary pointer: the left mouse button or the first finger.
  virtual void OnPointerDown(Vec2 /*p*/) {}
  virtual void OnPointerMove(Vec2 /*p*/) {}
  virtual void OnPointerUp() {}
  // Mouse wheel notches, positive away from the user.
  virtual void OnWheel(float /*notches*/) {}
  virtual void OnKey(WindowKey /*key*/) {}
  virtual void OnText(const std::string& /*utf8*/) {}
};

}  // namespace tl
