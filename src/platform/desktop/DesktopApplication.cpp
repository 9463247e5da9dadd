/*
 * Gives the game its data directory, language and link opening on a desktop system, from
 * constructor overrides or, where those are empty, from the environment.
 */
#include "platform/desktop/DesktopApplication.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

// POSIX leaves this declaration to the program; it hands the launched process the game's own
// environment.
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
    // Without a colon, find returns npos and substr keeps the whole value.
    s = s.substr(0, s.find(':'));
    // "C.UTF-8" is skipped too, and the search goes on to the next variable. A returned value
    // keeps its region and encoding, as in "ko_KR.UTF-8".
    if (s.empty() || s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) continue;
    return s;
  }
  return "en";
}

// Links of other schemes pass through unchanged. For a known form, what follows the question mark
// is kept; an unknown form opens the store's front page.
std::string DesktopApplication::DesktopLink(const std::string& url) {
  const std::string scheme = "market://";
  if (url.compare(0, scheme.size(), scheme) != 0) return url;
  const std::string rest = url.substr(scheme.size());
  // The store's own pages for its link forms.
  static const struct {
    const char* market;
    const char* https;
  } kPages[] = {{"details?", "https://play.google.com/store/apps/details?"},
                {"dev?", "https://play.google.com/store/apps/dev?"},
                {"search?", "https://play.google.com/store/search?"}};
  for (const auto& p : kPages) {
    const std::string m = p.market;
    if (rest.compare(0, m.size(), m) == 0) return p.https + rest.substr(m.size());
  }
  return "https://play.google.com/store";
}

// Records the link as given, even when launching is off. waitpid answers 0 only for a child still
// running, so exited children and errors both leave the list.
void DesktopApplication::OpenURL(const std::string& url) {
  openedUrls.push_back(url);
  if (!launchUrls_) return;
  std::string prog = "xdg-open";
  std::string link = DesktopLink(url);
  // argv needs writable strings, hence the local copies, which live until the spawn call returns.
  char* argv[] = {prog.data(), link.data(), nullptr};
  // Reap earlier launches without blocking the frame: xdg-open returns
  // quickly, and a zombie until the next call is harmless.
  for (auto it = children_.begin(); it != children_.end();)
    it = waitpid(*it, nullptr, WNOHANG) != 0 ? children_.erase(it) : it + 1;
  pid_t pid;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0)
    children_.push_back(pid);
}

}  // namespace tl
