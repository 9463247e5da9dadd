#pragma once
// A fresh engine per test: in-memory store, recording application, no sound.
#include <memory>

#include "platform/Engine.h"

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
  Engine engine{store, app, audio, 1234};
};

}  // namespace tl::test
