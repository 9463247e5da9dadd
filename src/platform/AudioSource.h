#pragma once
// A sound source in the scene. What plays is tracked on the game clock, so
// `isPlaying` is the same with or without a sound device.
#include <deque>
#include <string>

#include "platform/AudioClip.h"
#include "platform/Scene.h"

namespace tl {

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  float volume = 1;
  bool loop = false;

  void Play();
  void PlayDelayed(float delaySeconds);
  // Plays `c` once on top of whatever sounds, at volume * volumeScale.
  void PlayOneShot(const AudioClipRef& c, float volumeScale = 1);
  // Stops the main clip, a delayed start and every one-shot.
  void Stop();
  bool isPlaying() const;
  // Lowers what is heard to `factor` (0..1) of the set volumes, and back up
  // with 1; what the game tracks (volumes, history) stays as set.
  void SetDuck(float factor);
  float duck() const { return duck_; }
  void Update() override;
  void OnApplicationQuit() override { Stop(); }

  // Every start, newest last (at most 64 kept), for tests and the console.
  struct Played {
    std::string clip;
    float volume;
    double time;
  };
  std::deque<Played> history;
  uint64_t playCount = 0;
  // Clip of the main voice, or "" when stopped.
  std::string playingClipName() const;

 private:
  void StartMain();
  void Record(const AudioClipRef& c, float v);
  double now() const;
  int mainVoice_ = -1;
  // mainWaiting_: the main clip was still being made when it started, so
  // its voice begins once it is ready.
  bool mainPlaying_ = false, pending_ = false, mainWaiting_ = false;
  double mainStart_ = 0, pendingAt_ = 0;
  float duck_ = 1;
  struct Shot {
    int voice;
    double end;
    float volume;
  };
  std::deque<Shot> shots_;
};

}  // namespace tl
