#pragma once
// The SDL2 window with its OpenGL context, or an offscreen surface through
// SDL's "offscreen" video driver (EGL, no display server needed).
#include <memory>
#include <string>

#include "platform/Math.h"
#include "platform/sdl/WindowListener.h"

struct SDL_Window;

namespace tl {

struct WindowOptions {
  bool offscreen = false;
  int width = 1280, height = 720;  // window size in screen units (pixels offscreen)
  bool vsync = true;
  std::string title = "Tidelorn";
};

class SdlWindow {
 public:
  // Starts SDL video, opens the window and makes a GL 3.3 core context
  // current. nullptr with the reason in `error`.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string* error);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Loader for GL entry points of the current context.
  static void* GetProcAddress(const char* name);

  int drawableWidth() const { return drawableW_; }
  int drawableHeight() const { return drawableH_; }
  bool minimised() const { return minimised_; }
  bool vsync() const { return vsync_; }
  // The refresh rate of the display the window is on, 60 when unknown.
  double refreshHz() const;
  SDL_Window* handle() const { return window_; }
  // Handles every pending event, reporting to `listener`.
  void PollEvents(WindowListener& listener);
  // Waits up to `ms` for an event (used while minimised, to sleep).
  void WaitEvent(int ms);
  void Present();
  void ToggleFullscreen();

  // Window coordinates (origin top left) to drawable pixels (origin bottom
  // left), for windows whose drawable is larger on high-DPI screens.
  static Vec2 ToDrawable(float x, float y, int windowW, int windowH, int drawableW, int drawableH);

 private:
  SdlWindow() = default;
  void UpdateSize(WindowListener* listener);
  void SetPaused(bool paused, WindowListener& listener);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
  bool vsync_ = false;
  int windowW_ = 0, windowH_ = 0, drawableW_ = 0, drawableH_ = 0;
  bool focused_ = true, minimised_ = false, paused_ = false;
  bool fingerDown_ = false;
  long long finger_ = 0;
  bool swallowBackquote_ = false;  // the text event of the key that toggles the console
};

}  // namespace tl
