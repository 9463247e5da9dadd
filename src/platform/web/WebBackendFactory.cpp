// The one part of the run modes' backend factory that the Game itself calls:
// opening the data folder's settings file when it is handed no store. The
// web build hands it one always (WebMain), so this is the same file opening
// without the desktop's default folder.
#include "app/BackendFactory.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/store/SettingsFile.h"

namespace tl {

// The factory's Backends hold a desktop window, which a page never opens:
// the member stays empty, and only its destructor is linked.
SdlWindow::~SdlWindow() = default;

bool BackendFactory::OpenStore(const GameOptions& options, Backends& out, std::string* error) {
  SettingsFile file = OpenSettingsFile(options.dataDir.empty() ? "/data" : options.dataDir);
  out.storePath = file.path;
  out.store = std::move(file.store);
  if (!out.store && error) *error = file.error;
  return out.store != nullptr;
}

}  // namespace tl
