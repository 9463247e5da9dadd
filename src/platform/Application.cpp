#include "platform/Application.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/RegularFile.h"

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

}  // namespace tl
