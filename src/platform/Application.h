#pragma once
// The application as the platform sees it: private data folder, language,
// quitting and opening web addresses.
#include <string>
#include <vector>

namespace tl {

class Application {
 public:
  virtual ~Application() = default;
  // Private, persistent folder of the game (created at start-up).
  virtual std::string persistentDataPath() const = 0;
  virtual char directorySeparator() const { return '/'; }
  // Creates the folder (and missing parents); true when it exists afterwards.
  virtual bool CreateDirectory(const std::string& path);
  virtual bool DirectoryExists(const std::string& path) const;
  // Writes the whole file atomically (temporary file PATH.tmp, then rename).
  // False when it cannot, also when PATH.tmp is not a plain file (a pipe
  // there is never waited on).
  virtual bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes);
  // Removes the temporary files of pictures that WriteFile left in `folder`
  // when the game was killed during a write ("*.png.tmp").
  virtual void RemoveTemporaryFiles(const std::string& folder);
  // Two-letter language code of the system, e.g. "en", "ko", "zh".
  virtual std::string systemLanguage() const = 0;
  // Asks the main loop to end after this frame.
  virtual void Quit() { quitRequested = true; }
  // Opens a web or store address in the system's handler.
  virtual void OpenURL(const std::string& url) = 0;

  bool quitRequested = false;
  int exitCode = 0;
};

}  // namespace tl
