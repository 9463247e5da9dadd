#pragma once
// Plays every music track and sound effect. Other components ask for a sound
// by cue name; the cue decides from the music and sound settings whether
// anything is heard.
#include "platform/AudioSource.h"
#include "platform/Link.h"
#include "platform/Scene.h"
#include "state/GameContext.h"

namespace tl {

class Sound_Control : public Component {
 public:
  explicit Sound_Control(GameContext& ctx) : ctx_(ctx) {}

  Link<AudioSource> Music_Audio{this, "Sound_Control.Music_Audio"};
  Link<AudioSource> Sound_Audio{this, "Sound_Control.Sound_Audio"};
  AudioClipRef CommonMusic_Clip, GameMusic_Clip, Button_Clip, Appear_Effect_Clip,
      Completion_true_Clip, Completion_false_Clip, Eatten_Clip, Coin_Clip, Defense_Clip,
      PassFish3_Clip, Magnet_Clip, Bomb_Clip, Explosion_Clip, Boast_Clip;

  // Music cues: only when MusicOn is 1; the track starts after the delay.
  void CommonMusic_Play(float delayTime);
  void GameMusic_Play();  // 1.9 s delay

  // Effect cues: only when SoundOn is 1; overlap freely.
  void ButtonPushSound_Play();
  void Coin_Play();
  void Appear_Effect_Play();
  void Completion_true_Play();
  void Completion_false_Play();
  void Eatten_Play();
  void Defense_Play();
  void PassFish3_Play();
  void Magnet_Play();
  void Bomb_Play();
  void Explosion_Play();
  void Boast_Play();
  // Four button presses: now, then 0.15, 0.25 and 0.35 s later (each press
  // checks the sound setting when it runs).
  void SmallFishes_Play();

  void Register(Registry& r);

 private:
  void Music(const AudioClipRef& clip, float delay);
  void Effect(const AudioClipRef& clip, float volumeScale);
  GameContext& ctx_;
};

}  // namespace tl
