/*
 * Reports a start-up failure through the base class first, then in a message box tied to the game
 * window, and creates the desktop share backend.
 */
#include "app/WindowFactory.h"

#include "platform/sdl/SdlMessageBox.h"
#include "platform/share/DesktopShare.h"

namespace tl {

void WindowFactory::ReportStartupFailure(const std::string& what, const Backends& backends) {
  GlFactory::ReportStartupFailure(what, backends);
  ShowErrorMessageBox("Tidelorn cannot start", StartupFailureText(what, backends.storePath),
                      backends.window.get());
}

void WindowFactory::OpenShare(Backends& out) { out.share = std::make_unique<DesktopShare>(); }

}  // namespace tl
