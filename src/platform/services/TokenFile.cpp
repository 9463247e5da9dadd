#include "platform/services/TokenFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace tl {

std::optional<std::string> TokenFile::Load() const {
  std::ifstream f(path_);
  std::string service, token;
  if (!std::getline(f, service) || !std::getline(f, token)) return std::nullopt;
  if (service != service_ || token.empty()) return std::nullopt;
  return token;
}

bool TokenFile::Save(const std::string& token) const {
  const std::string tmp = path_ + ".tmp";
  // Created owner-only from the start, never widened afterwards.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  fchmod(fd, 0600);
  const std::string text = service_ + "\n" + token + "\n";
  bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok || std::rename(tmp.c_str(), path_.c_str()) != 0) {
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

}  // namespace tl
