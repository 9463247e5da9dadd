/*
 * Passes the strings to SDL's simple message box and turns its zero-on-success result into true.
 */
#include "platform/sdl/SdlMessageBox.h"

#include <SDL.h>

namespace tl {

bool ShowErrorMessageBox(const std::string& title, const std::string& text,
                         const SdlWindow* parent) {
  return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(),
                                  parent ? parent->handle() : nullptr) == 0;
}

}  // namespace tl
