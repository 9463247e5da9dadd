#pragma once
// Everything a game component reaches of the platform, in one place, owned by
// whoever runs the game (the executable or a test). There are no globals:
// two engines in one process are independent.
#include <functional>
#include <memory>

#include "platform/Application.h"
#include "platform/AudioClip.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Registry.h"
#include "platform/SaveStatus.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"
#include "platform/Store.h"
#include "platform/Time.h"
#include "platform/Ui.h"

namespace tl {

class Camera;
class ShareService;

struct Screen {
  int width = 1280, height = 720;  // pixels
};

struct Engine {
  // `store`, `app` and `audio` must outlive the engine.
  Engine(SettingsStore& store, Application& app, AudioDevice& audio, uint64_t seed = 1);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Registry registry;
  Time time;
  Random random;
  Scheduler scheduler;
  Physics physics;
  Input input;
  Screen screen;
  SettingsStore* store;
  Application* app;
  AudioDevice* audio;
  UiSystem ui;
  Scene scene;
  Camera* mainCamera = nullptr;  // the scene camera, set by the scene
  SaveStatus saveStatus;         // noted by every save of the game state
  // Reads the frame just drawn, rows top to bottom; false without a renderer.
  // Call it from a routine, which runs once the frame is drawn.
  std::function<bool(Image&)> captureScreen;
  ShareService* share = nullptr;  // the system's share function; may be null

  // One frame: advance the clock by `dt`, process UI input, update the scene,
  // run due calls. The renderer draws after this and then calls EndFrame.
  void BeginFrame(float dt);
  void EndFrame();
  void Frame(float dt) {
    BeginFrame(dt);
    EndFrame();
  }
  // Application notifications.
  void Pause(bool paused) { scene.BroadcastPause(paused); }
  void Quit() { scene.BroadcastQuit(); }
};

}  // namespace tl
