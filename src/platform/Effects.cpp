/*
 * Advances particle and animation playback by the scaled frame time, so a time scale of 0 freezes
 * both.
 */
#include "platform/Effects.h"

#include "platform/Engine.h"

namespace tl {

void ParticleSystem::Play() {
  playing_ = true;
  elapsed_ = 0;
}

void ParticleSystem::Update() {
  if (!playing_) return;
  elapsed_ += engine().time.deltaTime;
  // Looping keeps the overshoot: with duration 1, 1.05 becomes 0.05.
  if (elapsed_ >= duration) {
    if (loop)
      elapsed_ -= duration;
    else
      playing_ = false;
  }
}

bool Animation::Play(const std::string& name) {
  // An unknown name leaves the current clip running.
  if (!clips.count(name)) return false;
  playing_ = name;
  time_ = 0;
  return true;
}

void Animation::Update() {
  if (playing_.empty()) return;
  time_ += engine().time.deltaTime;
  const Clip& c = clips[playing_];
  if (time_ >= c.length) {
    if (c.loop && c.length > 0)
      time_ -= c.length;
    else
      playing_.clear();
  }
}

}  // namespace tl
