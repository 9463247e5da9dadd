#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tl {

namespace {

// Opens without blocking and checks the kind on the descriptor itself, so
// nothing can be swapped in between. Returns the descriptor made blocking
// again, or -1 with errno (ENOENT for a missing file) or `why` set.
int OpenChecked(const std::string& path, int flags, unsigned mode, std::string* why) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) {
    const int e = errno;
    // Opening a named pipe for writing with no reader fails at once.
    if (why)
      *why = path +
             (e == ENXIO ? " is a named pipe, not a file" : ": " + std::string(std::strerror(e)));
    errno = e;
    return -1;
  }
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (why) *why = path + " is " + DescribeNonRegular(st.st_mode) + ", not a file";
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  const int fl = fcntl(fd, F_GETFL);
  if (fl >= 0) fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

}  // namespace

std::string DescribeNonRegular(unsigned mode) {
  switch (mode & S_IFMT) {
    case S_IFREG:
      return "";
    case S_IFDIR:
      return "a folder";
    case S_IFIFO:
      return "a named pipe";
    case S_IFSOCK:
      return "a socket";
    case S_IFCHR:
    case S_IFBLK:
      return "a device";
    default:
      return "not a regular file";
  }
}

ReadFileResult ReadRegularFile(const std::string& path, size_t maxBytes, std::string& out,
                               std::string* why) {
  out.clear();
  const int fd = OpenChecked(path, O_RDONLY, 0, why);
  if (fd < 0) return errno == ENOENT ? ReadFileResult::Missing : ReadFileResult::Refused;
  struct stat st {};
  fstat(fd, &st);
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    if (why)
      *why = path + " is " + std::to_string(st.st_size) + " bytes, more than the " +
             std::to_string(maxBytes) + " it may hold";
    ::close(fd);
    return ReadFileResult::TooLarge;
  }
  // The file may grow while it is read: stop as soon as it passes the limit.
  char buf[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (why) *why = path + ": " + std::strerror(errno);
      ::close(fd);
      return ReadFileResult::Refused;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
    if (out.size() > maxBytes) {
      if (why) *why = path + " is more than " + std::to_string(maxBytes) + " bytes";
      out.clear();
      ::close(fd);
      return ReadFileResult::TooLarge;
    }
  }
  ::close(fd);
  return ReadFileResult::Ok;
}

int OpenRegularForWriting(const std::string& path, unsigned mode, std::string* why) {
  // O_TRUNC waits for the kind check: a pipe or device is never truncated.
  const int fd = OpenChecked(path, O_WRONLY | O_CREAT, mode, why);
  if (fd >= 0 && ftruncate(fd, 0) != 0) {
    if (why) *why = path + ": " + std::strerror(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

bool MissingOrRegular(const std::string& path, std::string* why) {
  const int fd = OpenChecked(path, O_RDONLY, 0, why);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  return errno == ENOENT;
}

}  // namespace tl
