#pragma once
// Hands the window's events to the game, the developer console overlay and
// the window itself: the console takes the keyboard while open, a focused
// input field takes it otherwise.
#include <string>

#include "platform/sdl/WindowListener.h"

namespace tl {

class Game;
class SdlWindow;
class ConsoleOverlay;

class WindowInput final : public WindowListener {
 public:
  WindowInput(Game& game, SdlWindow& window, ConsoleOverlay& overlay)
      : game_(game), window_(window), overlay_(overlay) {}

  void OnQuit() override { quit_ = true; }
  void OnPause(bool paused) override;
  void OnResize(int w, int h) override;
  void OnPointerDown(Vec2 p) override;
  void OnPointerMove(Vec2 p) override;
  void OnPointerUp() override;
  void OnWheel(float notches) override;
  void OnKey(WindowKey k) override;
  void OnText(const std::string& utf8) override;

  // The window was closed, or the console was told to quit.
  bool quit() const { return quit_; }

 private:
  Game& game_;
  SdlWindow& window_;
  ConsoleOverlay& overlay_;
  bool quit_ = false;
};

}  // namespace tl
