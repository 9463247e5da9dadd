#pragma once
// The settings file of a data folder, as every run mode opens it.
#include <memory>
#include <string>

#include "platform/Store.h"

namespace tl {

struct SettingsFile {
  std::string path;                      // DIR/settings.sqlite3
  std::unique_ptr<SettingsStore> store;  // nullptr when it cannot be opened
  std::string error;                     // why not, in words for the player
};

// Creates the data folder `dataDir` when missing and opens (creating if
// needed) its settings file. A file that cannot be opened is left exactly as
// it was.
SettingsFile OpenSettingsFile(const std::string& dataDir);

}  // namespace tl
