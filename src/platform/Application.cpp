#include "platform/Application.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/RegularFile.h"

extern char** environ;

namespace tl {

bool Application::CreateDirectory(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  return std::filesystem::is_directory(path, ec);
}

bool Application::DirectoryExists(const std::string& path) const {
  std::error_code ec;
  return std::filesystem::is_directory(path, ec);
}

bool Application::WriteFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  // The bytes reach the disk under a temporary name first, so a crash or a
  // full disk leaves the earlier file whole; the rename then swaps at once.
  const std::string tmp = path + ".tmp";
  const int fd = OpenRegularForWriting(tmp, 0644);
  if (fd < 0) return false;
  size_t done = 0;
  bool ok = true;
  while (ok && done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(tmp.c_str());
  return ok;
}

void Application::RemoveTemporaryFiles(const std::string& folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string suffix = ".png.tmp";
    if (name.size() <= suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    // Whatever it is (a file, or a pipe someone put there) but a folder.
    std::error_code e;
    if (!it->is_directory(e)) std::filesystem::remove(it->path(), e);
  }
}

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
