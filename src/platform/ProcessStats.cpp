#include "platform/ProcessStats.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace tl {

long long PeakRssBytes() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stoll(line.substr(6)) * 1024;
  rusage u{};
  if (getrusage(RUSAGE_SELF, &u) == 0) return static_cast<long long>(u.ru_maxrss) * 1024;
  return 0;
}

double SecondsSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  // Field 22 is the start time in clock ticks after boot; the command name
  // (field 2) may hold spaces, so count from its closing parenthesis.
  size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(stat.substr(close + 2));
  std::string field;
  for (int i = 3; i <= 22 && rest >> field; ++i)
    if (i == 22) {
      long ticks = sysconf(_SC_CLK_TCK);
      timespec now{};
      if (ticks <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
      double started = std::stod(field) / static_cast<double>(ticks);
      return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - started;
    }
  return -1;
}

}  // namespace tl
