/*
 * Sets up SDL video, a window and its GL context, then turns SDL's events into WindowListener
 * calls. Open runs in a fixed order (hints, video, GL attributes, window, context), and the
 * destructor undoes it in reverse. PollEvents drives the rest: window events update the focus,
 * minimised and size fields, from which pausing and resizing follow, while mouse and touch both
 * end up as one pointer in drawable pixels with the origin at the bottom left. The sizes
 * UpdateSize stores are what pointer positions are scaled by.
 */
#include "platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

namespace tl {

// Flips y in window units first, then scales both axes. In a 1280x720 window with a 2560x1440
// drawable, (100, 20) becomes (200, 1400). A window size of zero gives scale 1 rather than a
// division by zero.
Vec2 SdlWindow::ToDrawable(float x, float y, int windowW, int windowH, int drawableW,
                           int drawableH) {
  float sx = windowW > 0 ? static_cast<float>(drawableW) / static_cast<float>(windowW) : 1;
  float sy = windowH > 0 ? static_cast<float>(drawableH) / static_cast<float>(windowH) : 1;
  return {x * sx, (static_cast<float>(windowH) - y) * sy};
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& o, std::string* error) {
  // Offscreen runs must not reach for a display even when one is set.
  if (o.offscreen) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Override priority makes this win over a driver chosen through the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  }
  // Touches are handled as touches and mice as mice: no synthesised events.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!o.offscreen && driver &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    // SDL fell back to an invisible driver: a window nobody sees is no use.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (error)
      *error =
          "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); use "
          "--offscreen or --headless";
    return nullptr;
  }
  // From here on an early return leaves cleanup to the destructor, which copes with a missing
  // window or context. The returns above had no object yet, so the driver check shuts video down
  // itself.
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  w->offscreen_ = o.offscreen;
  // GL attributes must be set before the window is created, because SDL chooses the window's pixel
  // format from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // At full size the world is drawn straight into the window, so its depth
  // has the bits of the world's own target.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (!o.offscreen) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  w->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                o.width, o.height, flags);
  if (!w->window_) {
    if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  if (!o.offscreen) SDL_SetWindowMinimumSize(w->window_, 320, 180);
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) {
    if (error)
      *error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError() +
               " (Mesa needs libgl1-mesa-dri and libegl1)";
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // Adaptive vsync where offered, plain vsync otherwise; none offscreen.
  if (o.vsync && !o.offscreen)
    w->vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  else
    SDL_GL_SetSwapInterval(0);
  // Fills in the sizes before the first event. There is no listener yet, so the initial size is
  // read from drawableWidth and drawableHeight, not reported through OnResize.
  w->UpdateSize(nullptr);
  return w;
}

// The context goes before the window it belongs to, and video goes last.
SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void* SdlWindow::GetProcAddress(const char* name) { return SDL_GL_GetProcAddress(name); }

double SdlWindow::refreshHz() const {
  SDL_DisplayMode mode{};
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
    return mode.refresh_rate;
  return 60;
}

// Keeps the last good sizes when the drawable is empty. The window size is stored even if the
// drawable is unchanged, since pointer scaling needs both, but the listener hears only of drawable
// changes.
void SdlWindow::UpdateSize(WindowListener* listener) {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  if (dw <= 0 || dh <= 0) return;  // minimised on some systems
  bool changed = dw != drawableW_ || dh != drawableH_;
  windowW_ = ww, windowH_ = wh, drawableW_ = dw, drawableH_ = dh;
  if (changed && listener) listener->OnResize(dw, dh);
}

// Reports changes only, so callers may pass the current state as often as they like.
void SdlWindow::SetPaused(bool paused, WindowListener& listener) {
  if (paused == paused_) return;
  paused_ = paused;
  listener.OnPause(paused);
}

// With a null event SDL leaves what arrived in the queue, so the next PollEvents still handles it.
void SdlWindow::WaitEvent(int ms) { SDL_WaitEventTimeout(nullptr, ms); }

void SdlWindow::Present() { SDL_GL_SwapWindow(window_); }

void SdlWindow::ToggleFullscreen() {
  if (offscreen_) return;
  // The desktop fullscreen flag includes the plain fullscreen bit, so this test is true for either
  // kind.
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::PollEvents(WindowListener& l) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        l.OnQuit();
        break;
      case SDL_WINDOWEVENT:
        if (offscreen_) break;  // an offscreen surface has no focus to lose
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            minimised_ = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED:
            minimised_ = false;
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            UpdateSize(&l);
            break;
          default:
            break;
        }
        // Worked out afresh from both flags after each window event: losing focus and then
        // minimising pauses once, and a window restored without focus stays paused.
        SetPaused(!focused_ || minimised_, l);
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          l.OnPointerDown(ToDrawable(static_cast<float>(e.button.x), static_cast<float>(e.button.y),
                                     windowW_, windowH_, drawableW_, drawableH_));
        break;
      case SDL_MOUSEMOTION:
        // While a finger is the pointer, mouse motion must not pull it away.
        if (e.motion.which != SDL_TOUCH_MOUSEID && !fingerDown_)
          l.OnPointerMove(ToDrawable(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y),
                                     windowW_, windowH_, drawableW_, drawableH_));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
          l.OnPointerUp();
        break;
      case SDL_MOUSEWHEEL: {
        float notches = e.wheel.preciseY;
        // Undoes the system's reversed scrolling, so the sign means the same wheel direction on
        // every setup.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        l.OnWheel(notches);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // Only the first finger down is the pointer, until it lifts.
        long long id = static_cast<long long>(e.tfinger.fingerId);
        // If finger 2 lands while finger 1 is down, it is ignored, and stays ignored after finger
        // 1 lifts; only a new touch becomes the pointer.
        if (e.type == SDL_FINGERDOWN && !fingerDown_) {
          fingerDown_ = true;
          finger_ = id;
        } else if (!fingerDown_ || id != finger_) {
          break;
        }
        // Finger positions are 0..1 across the window, origin top left.
        Vec2 p{e.tfinger.x * static_cast<float>(drawableW_),
               (1 - e.tfinger.y) * static_cast<float>(drawableH_)};
        if (e.type == SDL_FINGERDOWN) {
          l.OnPointerDown(p);
        } else if (e.type == SDL_FINGERMOTION) {
          l.OnPointerMove(p);
        } else {
          // OnPointerUp carries no position, so the place where the finger lifted is sent first as
          // a move.
          l.OnPointerMove(p);
          l.OnPointerUp();
          fingerDown_ = false;
        }
        break;
      }
      case SDL_KEYDOWN: {
        SDL_Keycode k = e.key.keysym.sym;
        // Backquote, Escape, back and F11 act once per press. The editing and arrow keys below
        // accept auto-repeat, so holding one keeps working.
        if (k == SDLK_BACKQUOTE && !e.key.repeat) {
          swallowBackquote_ = true;
          l.OnKey(WindowKey::Backquote);
        } else if (k == SDLK_ESCAPE && !e.key.repeat) {
          l.OnKey(WindowKey::Escape);
        } else if (k == SDLK_AC_BACK && !e.key.repeat) {
          l.OnKey(WindowKey::Escape);
        } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
          l.OnKey(WindowKey::Enter);
        } else if (k == SDLK_BACKSPACE) {
          l.OnKey(WindowKey::Backspace);
        } else if (k == SDLK_UP) {
          l.OnKey(WindowKey::Up);
        } else if (k == SDLK_DOWN) {
          l.OnKey(WindowKey::Down);
        } else if (k == SDLK_F11 && !e.key.repeat) {
          l.OnKey(WindowKey::F11);
        } else if (k == SDLK_LEFT) {
          l.OnKey(WindowKey::Left);
        } else if (k == SDLK_RIGHT) {
          l.OnKey(WindowKey::Right);
        } else if (k == SDLK_HOME) {
          l.OnKey(WindowKey::Home);
        } else if (k == SDLK_END) {
          l.OnKey(WindowKey::End);
        } else if (k == SDLK_DELETE) {
          l.OnKey(WindowKey::Delete);
        } else if ((k == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) ||
                   (k == SDLK_INSERT && (e.key.keysym.mod & KMOD_SHIFT))) {
          // The key is reported even when the clipboard is empty; any text follows through OnText,
          // as if typed.
          l.OnKey(WindowKey::Paste);
          if (char* clip = SDL_GetClipboardText()) {
            if (*clip) l.OnText(clip);
            // SDL hands over a copy that the caller must free, empty or not.
            SDL_free(clip);
          }
        }
        break;
      }
      case SDL_TEXTINPUT:
        if (swallowBackquote_ && std::string(e.text.text) == "`") {
          swallowBackquote_ = false;
          break;
        }
        // Other text also clears the flag, so a backquote press that produced no matching text
        // cannot swallow one typed later.
        swallowBackquote_ = false;
        l.OnText(e.text.text);
        break;
      default:
        break;
    }
  }
}

}  // namespace tl
