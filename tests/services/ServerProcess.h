#pragma once
// The real tidelorn-server as a child process on a free loopback port, and a
// raw HTTP client that can pick its loopback source address (127.0.0.0/8 is
// all loopback, so one machine can speak from many address groups) and
// send exactly the bytes a test needs.
//
// TIDELORN_TEST_SERVER overrides the binary, to measure an older build with
// the same tests.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../unit/TestSupport.h"

namespace tl::test {

inline double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline std::string ServerBinary() {
  const char* v = std::getenv("TIDELORN_TEST_SERVER");
  return v && *v ? v : TIDELORN_SERVER_BINARY;
}

// Runs the server binary with `args` and waits for its exit status
// (-1 when it was killed); stderr is kept in `err`.
inline int RunServerCommand(const std::vector<std::string>& args, std::string* err = nullptr) {
  TempDir dir;
  const std::string errFile = dir.str() + "/stderr";
  pid_t pid = fork();
  if (pid == 0) {
    int fd = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, 2);
    int null = ::open("/dev/null", O_WRONLY);
    dup2(null, 1);
    std::vector<char*> argv;
    const std::string bin = ServerBinary();
    argv.push_back(const_cast<char*>(bin.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(bin.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (err) *err = ReadFileBytes(errFile);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct ServerProcess {
  TempDir dir;
  std::string db = dir.str() + "/server.sqlite3";
  pid_t pid = -1;
  int port = -1;

  explicit ServerProcess(std::vector<std::string> extra = {}) {
    const std::string portFile = dir.str() + "/port";
    std::vector<std::string> args = {"serve",       "--db",        db,      "--listen",
                                     "127.0.0.1:0", "--port-file", portFile};
    args.insert(args.end(), extra.begin(), extra.end());
    pid = fork();
    if (pid == 0) {
#if defined(__SANITIZE_ADDRESS__)
      // Freed memory is held back by the address checker; a small hold keeps
      // the server's resident size a measure of what it keeps itself.
      const char* asan = std::getenv("ASAN_OPTIONS");
      const std::string opts = std::string(asan ? asan : "") +
                               ":quarantine_size_mb=4:thread_local_quarantine_size_kb=64";
      setenv("ASAN_OPTIONS", opts.c_str(), 1);
#endif
      std::vector<char*> argv;
      const std::string bin = ServerBinary();
      argv.push_back(const_cast<char*>(bin.c_str()));
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(bin.c_str(), argv.data());
      _exit(127);
    }
    for (int i = 0; i < 500 && port < 0; ++i) {
      std::string text = ReadFileBytes(portFile);
      if (!text.empty())
        port = std::stoi(text);
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~ServerProcess() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
  }
  // Resident memory in kB, from /proc.
  long RssKb() const {
    std::ifstream f("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(f, line))
      if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
  }
  // Sends SIGTERM and waits up to `limit` seconds; the seconds it took to
  // exit, or none (then it is killed).
  std::optional<double> Terminate(double limit) {
    const double start = Seconds();
    kill(pid, SIGTERM);
    while (Seconds() - start < limit) {
      if (waitpid(pid, nullptr, WNOHANG) == pid) {
        pid = -1;
        return Seconds() - start;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return std::nullopt;
  }
};

// A connection from `from` (a loopback address) to the server; -1 when it
// cannot be made. Blocking, with send and receive time-outs of `timeout`.
inline int Connect(int port, const std::string& from = "127.0.0.1", double timeout = 5) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in src{};
  src.sin_family = AF_INET;
  inet_pton(AF_INET, from.c_str(), &src.sin_addr);
  int yes = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
  timeval tv{static_cast<time_t>(timeout),
             static_cast<suseconds_t>((timeout - static_cast<int>(timeout)) * 1e6)};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  sockaddr_in dst{};
  dst.sin_family = AF_INET;
  dst.sin_port = htons(static_cast<uint16_t>(port));
  inet_pton(AF_INET, "127.0.0.1", &dst.sin_addr);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&src), sizeof src) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&dst), sizeof dst) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

inline bool SendAll(int fd, const std::string& bytes) {
  size_t at = 0;
  while (at < bytes.size()) {
    ssize_t n = ::send(fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
    if (n <= 0) return false;
    at += static_cast<size_t>(n);
  }
  return true;
}

struct RawResponse {
  int status = -1;  // -1: no answer (closed or timed out)
  std::string body;
};

// Reads one response (status line, headers, a Content-Length body) from
// `fd`, keeping bytes of later responses in `pending`.
inline RawResponse ReadResponse(int fd, std::string& pending) {
  RawResponse r;
  char buf[8192];
  for (;;) {
    size_t headEnd = pending.find("\r\n\r\n");
    if (headEnd != std::string::npos) {
      size_t length = 0;
      std::string head = pending.substr(0, headEnd);
      for (std::string key : {"Content-Length: ", "content-length: "})
        if (size_t at = head.find(key); at != std::string::npos)
          length = std::stoul(head.substr(at + key.size()));
      if (pending.size() >= headEnd + 4 + length) {
        if (head.size() > 12) r.status = std::atoi(head.c_str() + 9);
        r.body = pending.substr(headEnd + 4, length);
        pending.erase(0, headEnd + 4 + length);
        // An interim answer is skipped.
        if (r.status == 100) return ReadResponse(fd, pending);
        return r;
      }
    }
    ssize_t n = ::recv(fd, buf, sizeof buf, 0);
    if (n <= 0) return r;
    pending.append(buf, static_cast<size_t>(n));
  }
}

inline RawResponse Exchange(int port, const std::string& request,
                            const std::string& from = "127.0.0.1", double timeout = 5) {
  int fd = Connect(port, from, timeout);
  if (fd < 0) return {};
  std::string pending;
  RawResponse r = SendAll(fd, request) ? ReadResponse(fd, pending) : RawResponse{};
  ::close(fd);
  return r;
}

inline std::string Post(const std::string& path, const std::string& body,
                        const std::string& type = "application/json",
                        const std::string& extraHeaders = "") {
  return "POST " + path + " HTTP/1.1\r\nHost: t\r\nContent-Type: " + type +
         "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extraHeaders + "\r\n" +
         body;
}

inline const char kStatusRequest[] = "GET /v1/status HTTP/1.1\r\nHost: t\r\n\r\n";

}  // namespace tl::test
