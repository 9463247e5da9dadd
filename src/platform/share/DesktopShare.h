#pragma once
// Sharing on the desktop. The text of an intent (the store link) goes to the
// clipboard; a picture is shown in the file manager, selected where the
// desktop offers the file manager's D-Bus ShowItems call, else its folder is
// opened with xdg-open. Programs are started with argument vectors, never
// through a shell, and nothing waits for them on the main loop.
#include <functional>
#include <string>

#include "platform/Share.h"

namespace tl {

class DesktopShare final : public ShareService {
 public:
  // `setClipboard` puts UTF-8 text on the system clipboard and says whether it
  // did; empty means SDL's clipboard (it needs SDL's video running).
  explicit DesktopShare(std::function<bool(const std::string&)> setClipboard = {});
  std::string ContentAddress(const std::string& file) const override;
  std::string StartActivity(const Intent& intent) override;

 private:
  std::function<bool(const std::string&)> setClipboard_;
};

}  // namespace tl
