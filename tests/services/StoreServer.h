#pragma once
// A tidelorn-server process of the real binary on a free loopback port, on
// a store of the test's (a file or a PostgreSQL URI). The store reaches it
// through TIDELORN_DB, as an operator keeps a connection string out of the
// process list.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "../unit/TestSupport.h"

namespace tl::test {

class StoreServer {
 public:
  // Starts `serve` on `store` with `options` added; port() is -1 when it
  // did not come up.
  StoreServer(const std::string& store, const std::string& portFile,
              std::vector<std::string> options = {}) {
    std::remove(portFile.c_str());
    std::vector<std::string> args = {TIDELORN_SERVER_BINARY, "serve",       "--listen",
                                     "127.0.0.1:0",          "--port-file", portFile};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      setenv("TIDELORN_DB", store.c_str(), 1);
      execv(TIDELORN_SERVER_BINARY, argv.data());
      _exit(127);
    }
    for (int i = 0; i < 1000 && pid_ > 0; ++i) {
      std::string text = ReadFileBytes(portFile);
      if (!text.empty()) {
        port_ = std::stoi(text);
        break;
      }
      if (waitpid(pid_, &status_, WNOHANG) == pid_) {
        pid_ = -1;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~StoreServer() { Stop(SIGKILL); }
  StoreServer(const StoreServer&) = delete;
  StoreServer& operator=(const StoreServer&) = delete;

  int port() const { return port_; }
  // Sends `sig` and waits for the process; its wait status.
  int Stop(int sig) {
    if (pid_ > 0) {
      kill(pid_, sig);
      waitpid(pid_, &status_, 0);
      pid_ = -1;
    }
    return status_;
  }

 private:
  pid_t pid_ = -1;
  int port_ = -1;
  int status_ = 0;
};

}  // namespace tl::test
