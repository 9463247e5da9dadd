/*
 * Runs each frame in two halves, with drawing in between.
 */
#include "platform/Engine.h"

namespace tl {

Engine::Engine(SettingsStore& s, Application& a, AudioDevice& au, uint64_t seed)
    : random(seed), scheduler(registry), store(&s), app(&a), audio(&au), ui(*this), scene(*this) {}

Engine::~Engine() = default;

void Engine::BeginFrame(float dt) {
  time.deltaTime = dt * time.timeScale;
  // The clock moves first, so queued work, UI and components all see this frame's time.
  time.time += time.deltaTime;
  mainLoop.Drain();
  ui.Process();
  scene.Update();
  scheduler.Tick(time.time);
}

void Engine::EndFrame() {
  scheduler.EndOfFrame();
  scene.FlushDestroyed();
  input.EndFrame();
  ++time.frame;
}

}  // namespace tl
