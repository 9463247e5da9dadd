/*
 * Gives a test its own engine over an in-memory store, an application that records the addresses
 * it is asked to open and an audio device without sound, plus a scratch folder and a helper that
 * reads a file whole. TempDir ties the folder to a scope.
 */
#pragma once
// A fresh engine per test: in-memory store, recording application, no sound.
#include <memory>

#include "platform/Engine.h"
#include "platform/headless/NullAudioDevice.h"

namespace tl::test {

class TestApplication : public Application {
 public:
  explicit TestApplication(std::string dir = "/nonexistent-test-data") : dir_(std::move(dir)) {}
  std::string persistentDataPath() const override { return dir_; }
  std::string systemLanguage() const override { return lang; }
  void OpenURL(const std::string& url) override { opened.push_back(url); }
  std::string lang = "en";
  std::vector<std::string> opened;

 private:
  std::string dir_;
};

struct EngineFixture {
  MemoryStore store;
  TestApplication app;
  NullAudioDevice audio;
  // Stays the last member: members are built in order and destroyed in reverse, so the three
  // services exist before the engine receives them and outlive it.
  Engine engine{store, app, audio, 1234};
};

}  // namespace tl::test

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tl::test {

// A temporary folder removed at the end of the test.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    // The counter separates folders within one process, the process id separates test processes
    // running side by side.
    static int n = 0;
    path = std::filesystem::temp_directory_path() /
           ("tidelorn-test-" + std::to_string(getpid()) + "-" + std::to_string(n++));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    // Collects a failed removal instead of throwing, because an exception leaving a destructor
    // would end the whole test program.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string str() const { return path.string(); }
};

inline std::string ReadFileBytes(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace tl::test
