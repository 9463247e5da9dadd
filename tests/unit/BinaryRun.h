#pragma once
// Runs the tidelorn executable as a player or a script would, and collects
// its exit status and output.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "TestSupport.h"

namespace tl::test {

struct BinaryResult {
  int exitCode = -1;  // -1 when ended by a signal (e.g. the 60 s alarm)
  std::string out, err;
};

// Runs the game with `args`, standard input empty, no sound device and no
// display: a window run finds none, and nothing can wait for a player.
inline BinaryResult RunTidelorn(const std::vector<std::string>& args) {
  TempDir dir;
  const std::string outPath = dir.str() + "/out", errPath = dir.str() + "/err";
  pid_t pid = fork();
  if (pid == 0) {
    int in = open("/dev/null", O_RDONLY);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0), dup2(out, 1), dup2(err, 2);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    alarm(60);  // outlives exec: a run that hangs ends with SIGALRM
    std::vector<char*> argv{const_cast<char*>(TIDELORN_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(TIDELORN_BINARY, argv.data());
    _exit(127);
  }
  BinaryResult r;
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return r;
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  r.out = ReadFileBytes(outPath);
  r.err = ReadFileBytes(errPath);
  return r;
}

}  // namespace tl::test
