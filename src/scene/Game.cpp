#include "scene/Game.h"

#include <cstdio>
#include <cstdlib>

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
  const bool ownStore = !store_;
  if (!store_) {
    std::string dir = app_->persistentDataPath();
    if (!app_->CreateDirectory(dir)) {
      exitCode_ = 2;
      failure_ = "cannot create the data folder " + dir;
      return;
    }
    std::string err;
    store_ = OpenSqliteStore(dir + "/settings.sqlite3", &err);
    if (!store_) {
      exitCode_ = 2;
      failure_ = "cannot open the settings store: " + err;
      return;
    }
  }
  engine_ = std::make_unique<Engine>(*store_, *app_, *audio_, options.seed);
  engine_->screen = {options.screenWidth, options.screenHeight};
  if (options.verbose)
    engine_->registry.onError = [](const std::string& msg) {
      std::fprintf(stderr, "[registry] %s\n", msg.c_str());
    };
  GameConfig config = GameConfig::FromEnvironment();
  StartServices(config, ownStore);
  scene_ = std::make_unique<GameScene>(*engine_, std::move(config), std::move(assets));
  scene_->ctx.verbose = options.verbose;
  engine_->scene.StartPending();
  if (scene_->data->startupFailed) {
    exitCode_ = 2;
    failure_ = "start-up failed: " + scene_->data->startupError;
  }
}

void Game::StartServices(const GameConfig& config, bool ownStore) {
  ServiceSettings s;
  s.dataDir = app_->persistentDataPath();
  s.services = options_.services;
  if (s.services.empty())
    if (const char* v = std::getenv("TIDELORN_SERVICES"); v && *v) s.services = v;
  if (s.services.empty() && !ownStore) s.services = "none";
  s.couponUrl = config.CouponServiceURL;
  s.allowPlainHttp = options_.allowPlainHttp;
  std::string err;
  services_ = MakeServiceBackends(s, engine_->mainLoop, &err);
  if (!err.empty() && options_.verbose)
    std::fprintf(stderr, "[services] unavailable: %s\n", err.c_str());
  engine_->gameServices = services_.games();
  engine_->coupons = services_.coupons();
}

Game::~Game() {
  // The scene's components point into the engine; tear down in order.
  scene_.reset();
  if (engine_) {
    engine_->gameServices = nullptr;
    engine_->coupons = nullptr;
  }
  services_ = {};
  engine_.reset();
}

void Game::Frame(std::optional<float> dt) {
  engine_->BeginFrame(dt.value_or(options_.dt));
  renderer_->Draw(*engine_);
  engine_->EndFrame();
}

void Game::SendQuit() {
  if (quitSent_ || !engine_) return;
  quitSent_ = true;
  engine_->Quit();
}

}  // namespace tl
