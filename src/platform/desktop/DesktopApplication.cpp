#include "platform/desktop/DesktopApplication.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

extern char** environ;

namespace tl {

DesktopApplication::DesktopApplication(std::string dataDirOverride, std::string langOverride,
                                       bool launchUrls)
    : dataDir_(dataDirOverride.empty() ? DefaultDataDir() : std::move(dataDirOverride)),
      lang_(langOverride.empty() ? LanguageFromEnvironment() : std::move(langOverride)),
      launchUrls_(launchUrls) {}

std::string DesktopApplication::DefaultDataDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/tidelorn";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/tidelorn";
}

std::string DesktopApplication::LanguageFromEnvironment() {
  // LANGUAGE may list several ("ko:en"); the first wins. "C"/"POSIX" mean none.
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    std::string s(v);
    s = s.substr(0, s.find(':'));
    if (s.empty() || s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) continue;
    return s;
  }
  return "en";
}

void DesktopApplication::OpenURL(const std::string& url) {
  openedUrls.push_back(url);
  if (!launchUrls_) return;
  std::string prog = "xdg-open";
  char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
  // Reap earlier launches without blocking the frame: xdg-open returns
  // quickly, and a zombie until the next call is harmless.
  for (auto it = children_.begin(); it != children_.end();)
    it = waitpid(*it, nullptr, WNOHANG) != 0 ? children_.erase(it) : it + 1;
  pid_t pid;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0)
    children_.push_back(pid);
}

}  // namespace tl
