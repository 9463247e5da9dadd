/*
 * Assembles a run and drives its frames. The constructor fills in null devices where none were
 * given, opens the settings, then builds the engine and, on top of it, the scene. A failed start
 * does not throw: it leaves exit code 2 and a reason, which the caller must check before calling
 * Frame, because after a settings failure there is no engine to run.
 */
#include "scene/Game.h"

#include <cstdio>

#include "platform/headless/NullAudioDevice.h"
#include "platform/headless/NullRenderer.h"
#include "platform/store/SettingsFile.h"
#include "state/Data.h"

namespace tl {

Game::Game(const GameOptions& options, std::unique_ptr<SettingsStore> store,
           std::unique_ptr<AudioDevice> audio, std::unique_ptr<Renderer> renderer,
           SceneAssets assets)
    : options_(options),
      store_(std::move(store)),
      audio_(std::move(audio)),
      renderer_(std::move(renderer)) {
  app_ = std::make_unique<DesktopApplication>(options.dataDir, options.lang,
                                              options.mode == RunMode::Window);
  if (!audio_) audio_ = std::make_unique<NullAudioDevice>();
  if (!renderer_) renderer_ = std::make_unique<NullRenderer>();
  // A store passed in by the caller is used as it is, and no settings file is opened. The early
  // return below leaves both engine_ and scene_ null.
  if (!store_) {
    SettingsFile file = OpenSettingsFile(app_->persistentDataPath());
    if (!file.store) {
      exitCode_ = 2;
      failure_ = file.error;
      return;
    }
    store_ = std::move(file.store);
  }
  engine_ = std::make_unique<Engine>(*store_, *app_, *audio_, options.seed);
  engine_->screen = {options.screenWidth, options.screenHeight};
  // A lost save is never silent: it is told on stderr, and a run that lost
  // one ends with status 1 (a failed start keeps its 2).
  engine_->saveStatus.onFailure = [app = app_.get()](const std::string& why) {
    std::fprintf(stderr, "tidelorn: progress could not be saved: %s\n", why.c_str());
    if (app->exitCode == 0) app->exitCode = 1;
  };
  if (options.verbose)
    engine_->registry.onError = [](const std::string& msg) {
      std::fprintf(stderr, "[registry] %s\n", msg.c_str());
    };
  scene_ = std::make_unique<GameScene>(*engine_, GameConfig::FromEnvironment(), std::move(assets));
  scene_->ctx.verbose = options.verbose;
  // Runs the pending component starts before the start-up result is read below.
  engine_->scene.StartPending();
  if (scene_->data->startupFailed) {
    exitCode_ = 2;
    failure_ = "start-up failed: " + scene_->data->startupError;
  }
}

Game::~Game() {
  // The scene's components point into the engine; tear down in order.
  scene_.reset();
  engine_.reset();
}

void Game::Frame(std::optional<float> dt) {
  engine_->BeginFrame(dt.value_or(options_.dt));
  renderer_->Draw(*engine_);
  engine_->EndFrame();
}

void Game::SendQuit() {
  if (quitSent_ || !engine_) return;
  // Set before the call, so a second request, even one made while quitting, does nothing.
  quitSent_ = true;
  engine_->Quit();
}

}  // namespace tl
