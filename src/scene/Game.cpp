#include "scene/Game.h"

#include <cstdio>

#include "platform/share/DesktopShare.h"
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
  engine_->captureScreen = [this](Image& out) { return renderer_->Capture(out); };
  // The window shares through the desktop; other runs keep the last intent
  // for scripts to inspect.
  RecordingShare* recording = nullptr;
  if (options.mode == RunMode::Window) {
    share_ = std::make_unique<DesktopShare>();
  } else {
    auto r = std::make_unique<RecordingShare>();
    recording = r.get();
    share_ = std::move(r);
  }
  engine_->share = share_.get();
  if (recording)
    engine_->registry.BindReadOnly("Share.lastIntent", [recording] {
      Json j = Json::object();
      if (recording->sent == 0) return Json(nullptr);
      j["action"] = recording->last.action;
      j["type"] = recording->last.type;
      j["extras"] = Json::object();
      for (const auto& [k, v] : recording->last.extras) j["extras"][k] = v;
      return j;
    });
  // Whether the last intent carries a picture (its address names a temporary
  // folder in tests).
  if (recording)
    engine_->registry.BindReadOnly("Share.lastIntent.hasStream", [recording] {
      return Json(recording->sent > 0 && recording->last.hasExtra(Intent::EXTRA_STREAM));
    });
  if (options.verbose)
    engine_->registry.onError = [](const std::string& msg) {
      std::fprintf(stderr, "[registry] %s\n", msg.c_str());
    };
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
