/*
 * Prepares a data folder and opens the settings database in it, handing back either a store or the
 * reason there is none.
 */
#include "platform/store/SettingsFile.h"

#include <filesystem>
#include <system_error>

namespace tl {

SettingsFile OpenSettingsFile(const std::string& dataDir) {
  SettingsFile f;
  f.path = dataDir + "/settings.sqlite3";
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  // Whether the folder exists now decides, not the error from creating it.
  if (!std::filesystem::is_directory(dataDir, ec)) {
    f.error = "cannot create the data folder " + dataDir;
    return f;
  }
  std::string err;
  f.store = OpenSqliteStore(f.path, &err);
  if (!f.store) f.error = "cannot open the settings store: " + err;
  return f;
}

}  // namespace tl
