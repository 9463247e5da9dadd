#include "app/WindowFactory.h"

#include "platform/sdl/SdlMessageBox.h"

namespace tl {

void WindowFactory::ReportStartupFailure(const std::string& what, const Backends& backends) {
  GlFactory::ReportStartupFailure(what, backends);
  ShowErrorMessageBox("Tidelorn cannot start", StartupFailureText(what, backends.storePath),
                      backends.window.get());
}

}  // namespace tl
