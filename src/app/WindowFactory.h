#pragma once
// The game window. A start-up failure is also shown in a message box, since a
// player who started the game from a menu sees no standard error. Shares go
// to the desktop: the clipboard and the file manager.
#include "app/GlFactory.h"

namespace tl {

class WindowFactory final : public GlFactory {
 public:
  WindowFactory() : GlFactory(false) {}
  void ReportStartupFailure(const std::string& what, const Backends& backends) override;

 protected:
  void OpenShare(Backends& out) override;
};

}  // namespace tl
