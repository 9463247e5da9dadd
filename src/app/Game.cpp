#include "app/Game.h"

#include <cstdio>

#include "app/BackendFactory.h"
#include "platform/headless/NullAudioDevice.h"
#include "platform/headless/NullRenderer.h"
#include "platform/headless/RecordingShare.h"
#include "state/Data.h"

namespace tl {

Game::Game(const GameOptions& options, std::unique_ptr<SettingsStore> store,
           std::unique_ptr<AudioDevice> audio, std::unique_ptr<Renderer> renderer,
           SceneAssets assets, std::unique_ptr<ShareService> share, const ServicesMaker& services)
    : options_(options),
      store_(std::move(store)),
      audio_(std::move(audio)),
      renderer_(std::move(renderer)),
      share_(std::move(share)) {
  app_ = std::make_unique<DesktopApplication>(options.dataDir, options.lang,
                                              options.mode == RunMode::Window);
  if (!audio_) audio_ = std::make_unique<NullAudioDevice>();
  if (!renderer_) renderer_ = std::make_unique<NullRenderer>();
  if (!share_) share_ = std::make_unique<RecordingShare>();
  if (!store_) {
    Backends opened;
    if (!BackendFactory::OpenStore(options, opened, &failure_)) {
      exitCode_ = 2;
      return;
    }
    store_ = std::move(opened.store);
  }
  engine_ = std::make_unique<Engine>(*store_, *app_, *audio_, options.seed);
  engine_->screen = {options.screenWidth, options.screenHeight};
  // A lost save is never silent: it is told on stderr, and a run that lost
  // one ends with status 1 (a failed start keeps its 2).
  engine_->saveStatus.onFailure = [app = app_.get()](const std::string& why) {
    std::fprintf(stderr, "tidelorn: progress could not be saved: %s\n", why.c_str());
    if (app->exitCode == 0) app->exitCode = 1;
  };
  engine_->captureScreen = [this](Image& out) { return renderer_->Capture(out); };
  engine_->share = share_.get();
  // The addresses the game asked the system to open (only recorded, unless
  // the window launches them).
  engine_->registry.BindReadOnly("Application.openedUrls", [app = app_.get()] {
    Json list = Json::array();
    for (const std::string& u : app->openedUrls) list.push_back(u);
    return list;
  });
  // A run that only records its shares lets scripts inspect the last one.
  if (auto* recording = dynamic_cast<RecordingShare*>(share_.get())) {
    engine_->registry.BindReadOnly("Share.lastIntent", [recording] {
      if (recording->sent == 0) return Json(nullptr);
      Json j = Json::object();
      j["action"] = recording->last.action;
      j["type"] = recording->last.type;
      j["extras"] = Json::object();
      for (const auto& [k, v] : recording->last.extras) j["extras"][k] = v;
      return j;
    });
    // Whether it carries a picture (whose address names a temporary folder
    // in tests).
    engine_->registry.BindReadOnly("Share.lastIntent.hasStream", [recording] {
      return Json(recording->sent > 0 && recording->last.hasExtra(Intent::EXTRA_STREAM));
    });
  }
  if (options.verbose)
    engine_->registry.onError = [](const std::string& msg) {
      std::fprintf(stderr, "[registry] %s\n", msg.c_str());
    };
  if (services) {
    services_ = services(engine_->mainLoop);
    engine_->gameServices = services_.games();
    engine_->coupons = services_.coupons();
  }
  scene_ = std::make_unique<GameScene>(*engine_, GameConfig::FromEnvironment(), std::move(assets));
  scene_->ctx.verbose = options.verbose;
  engine_->scene.StartPending();
  if (scene_->data->startupFailed) {
    exitCode_ = 2;
    failure_ = "start-up failed: " + scene_->data->startupError;
  }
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
