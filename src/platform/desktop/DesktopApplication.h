#pragma once
#include <string>
#include <vector>

#include "platform/Application.h"

namespace tl {

// The desktop application: data folder from --data, $XDG_DATA_HOME/tidelorn or
// ~/.local/share/tidelorn; language from --lang or the locale variables.
// OpenURL runs `xdg-open URL` with an argument vector (no shell) when
// `launchUrls` is true, and only records the address otherwise (tests, headless).
class DesktopApplication : public Application {
 public:
  DesktopApplication(std::string dataDirOverride, std::string langOverride, bool launchUrls);
  std::string persistentDataPath() const override { return dataDir_; }
  std::string systemLanguage() const override { return lang_; }
  void OpenURL(const std::string& url) override;
  std::vector<std::string> openedUrls;

  // The address a desktop can open for `url`: a store link (market://),
  // which no desktop handles, becomes the store's https page for the same
  // app or search; anything else stays as it is.
  static std::string DesktopLink(const std::string& url);
  static std::string DefaultDataDir();
  static std::string LanguageFromEnvironment();

 private:
  std::string dataDir_, lang_;
  bool launchUrls_;
  std::vector<int> children_;
};

}  // namespace tl
