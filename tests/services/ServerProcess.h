#pragma once
// A tidelorn-server process of the real binary on a free loopback port. The
// store reaches it through TIDELORN_DB, as an operator keeps a connection
// string out of the process list.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "../unit/TestSupport.h"

namespace tl::test {

class ServerProcess {
 public:
  // Starts `serve` on `store`; port() is -1 when it did not come up.
  ServerProcess(const std::string& store, const std::string& portFile) {
    std::remove(portFile.c_str());
    pid_ = fork();
    if (pid_ == 0) {
      setenv("TIDELORN_DB", store.c_str(), 1);
      execl(TIDELORN_SERVER_BINARY, TIDELORN_SERVER_BINARY, "serve", "--listen", "127.0.0.1:0",
            "--port-file", portFile.c_str(), static_cast<char*>(nullptr));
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
  ~ServerProcess() { Stop(SIGKILL); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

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
