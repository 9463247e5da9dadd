#pragma once
// One running game: its store, application, audio, engine, scene and
// renderer. The executable, the console scripts and the tests all run the
// game through this type.
#include <memory>
#include <optional>
#include <string>

#include "platform/Application.h"
#include "platform/AudioClip.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/Share.h"
#include "platform/Store.h"
#include "platform/desktop/DesktopApplication.h"
#include "platform/services/ServiceBackends.h"
#include "scene/GameScene.h"

namespace tl {

enum class RunMode { Headless, Offscreen, Window };

struct GameOptions {
  RunMode mode = RunMode::Headless;
  std::string dataDir;  // empty: the desktop default
  std::string lang;     // empty: from the environment
  uint64_t seed = 1;
  int screenWidth = 1280, screenHeight = 720;
  float dt = 1.0f / 60.0f;  // fixed frame time of headless and offscreen runs
  bool verbose = false;
  // The game services: "" (the default, $TIDELORN_SERVICES or else embedded),
  // "embedded", "none", or the base address of a tidelorn-server.
  std::string services;
  bool allowPlainHttp = false;  // plain HTTP to hosts other than this machine
};

class Game {
 public:
  // Builds and starts the game. When start-up fails, `exitCode()` is 2 and
  // `failure()` says why; nothing has been written to the store then.
  // `store`, `audio`, `renderer` and `share` come from the run mode's
  // backends; left out (tests), the settings file of the data folder, the
  // null audio device, the null renderer and a share that only records are
  // used. `services` makes the game services once the main loop exists;
  // without it there are none.
  explicit Game(const GameOptions& options, std::unique_ptr<SettingsStore> store = nullptr,
                std::unique_ptr<AudioDevice> audio = nullptr,
                std::unique_ptr<Renderer> renderer = nullptr, SceneAssets assets = {},
                std::unique_ptr<ShareService> share = nullptr, const ServicesMaker& services = {});
  ~Game();

  bool started() const { return scene_ != nullptr && exitCode_ != 2; }
  int exitCode() const { return exitCode_; }
  const std::string& failure() const { return failure_; }

  // One frame of `dt` seconds (the options' fixed frame time when omitted).
  void Frame(std::optional<float> dt = std::nullopt);
  // Sends the quit notification once (saves as the game does on quit).
  void SendQuit();
  bool quitSent() const { return quitSent_; }

  Engine& engine() { return *engine_; }
  GameScene& scene() { return *scene_; }
  Renderer& renderer() { return *renderer_; }
  Application& app() { return *app_; }
  SettingsStore& store() { return *store_; }
  ShareService& share() { return *share_; }
  const GameOptions& options() const { return options_; }
  void SetRenderer(std::unique_ptr<Renderer> r) { renderer_ = std::move(r); }

 private:
  GameOptions options_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<DesktopApplication> app_;
  std::unique_ptr<AudioDevice> audio_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<ShareService> share_;
  std::unique_ptr<Engine> engine_;
  ServiceBackends services_;
  std::unique_ptr<GameScene> scene_;
  int exitCode_ = 0;
  std::string failure_;
  bool quitSent_ = false;
};

}  // namespace tl
