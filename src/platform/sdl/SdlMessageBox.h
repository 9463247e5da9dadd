#pragma once
// A modal error message for the player, over `parent` when there is one.
#include <string>

#include "platform/sdl/SdlWindow.h"

namespace tl {

// Blocks until the player closes it. False when no message box can be shown
// (no display); nothing else happens then.
bool ShowErrorMessageBox(const std::string& title, const std::string& text,
                         const SdlWindow* parent);

}  // namespace tl
