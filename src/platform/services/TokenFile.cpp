#include "platform/services/TokenFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

#include "platform/RegularFile.h"

namespace tl {

namespace {
// Far above any token a service issues. A longer file holds no token of
// ours: it is read as none, and the next sign-in replaces it.
constexpr size_t kMaxTokenFileBytes = 64 * 1024;
}  // namespace

std::optional<std::string> TokenFile::Load(std::string* unreadable) const {
  std::string text, why;
  switch (ReadRegularFile(path_, kMaxTokenFileBytes, text, &why)) {
    case ReadFileResult::Ok:
      break;
    case ReadFileResult::Refused:
      if (unreadable) *unreadable = why;
      return std::nullopt;
    case ReadFileResult::Missing:
    case ReadFileResult::TooLarge:
      return std::nullopt;
  }
  std::istringstream f(text);
  std::string service, token;
  if (!std::getline(f, service) || !std::getline(f, token)) return std::nullopt;
  if (service != service_ || token.empty()) return std::nullopt;
  return token;
}

bool TokenFile::Unreadable(std::string* why) const {
  std::string ignored, reason;
  if (ReadRegularFile(path_, kMaxTokenFileBytes, ignored, &reason) != ReadFileResult::Refused)
    return false;
  if (why) *why = reason;
  return true;
}

bool TokenFile::Save(const std::string& token) const {
  const std::string tmp = path_ + ".tmp";
  // Created owner-only from the start, never widened afterwards.
  int fd = OpenRegularForWriting(tmp, 0600);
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
