#pragma once
// Particle effects and animation players. Both run on the game clock, so
// "is playing" answers the same in a window and in a headless run.
#include <map>
#include <string>

#include "platform/Math.h"
#include "platform/Scene.h"

namespace tl {

class ParticleSystem : public Component {
 public:
  // What the renderer draws: the art module's effect kind and look.
  std::string kind;
  Color color{1, 1, 1, 1};
  float duration = 1;  // seconds of one play
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void Stop() { playing_ = false; }
  bool IsPlaying() const { return playing_; }
  float elapsed() const { return elapsed_; }
  void Start() override {
    if (playOnAwake && !started_) Play();
    started_ = true;
  }
  void Update() override;

 private:
  bool playing_ = false, started_ = false;
  float elapsed_ = 0;
};

class Animation : public Component {
 public:
  struct Clip {
    float length = 1;  // seconds
    bool loop = false;
  };
  std::map<std::string, Clip> clips;
  std::string defaultClip;  // played on start when set

  // Plays `name` from its start; false when there is no such clip.
  bool Play(const std::string& name);
  void Stop() { playing_.clear(); }
  bool IsPlaying() const { return !playing_.empty(); }
  bool IsPlaying(const std::string& name) const { return playing_ == name; }
  const std::string& current() const { return playing_; }
  float time() const { return time_; }
  void Start() override {
    if (!defaultClip.empty() && playing_.empty()) Play(defaultClip);
  }
  void Update() override;

 private:
  std::string playing_;
  float time_ = 0;
};

}  // namespace tl
