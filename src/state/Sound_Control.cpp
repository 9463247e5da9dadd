/*
 * Turns each named cue into a clip with a volume or a delay and hands it to one of two audio
 * sources. Music cues share Music_Audio, so a new track replaces the current one, while effect
 * cues go to Sound_Audio as one-shots. Two private helpers read the settings at the moment of the
 * call and drop the cue unless the setting is exactly 1. Registration makes the cues callable by
 * name and adds read-only views of both sources.
 */
#include "state/Sound_Control.h"

#include "state/CalledByName.h"

namespace tl {

void Sound_Control::Music(const AudioClipRef& clip, float delay) {
  // Returns before Stop, so a cue asked for while music is off leaves the source and its clip as
  // they were.
  if (ctx_.data.MusicOn != 1) return;
  Music_Audio->Stop();
  Music_Audio->clip = clip;
  Music_Audio->PlayDelayed(delay);
}

void Sound_Control::Effect(const AudioClipRef& clip, float volumeScale) {
  if (ctx_.data.SoundOn != 1) return;
  Sound_Audio->PlayOneShot(clip, volumeScale);
}

void Sound_Control::CommonMusic_Play(float delayTime) { Music(CommonMusic_Clip, delayTime); }
void Sound_Control::GameMusic_Play() { Music(GameMusic_Clip, 1.9f); }
void Sound_Control::ButtonPushSound_Play() { Effect(Button_Clip, 0.7f); }
void Sound_Control::Coin_Play() { Effect(Coin_Clip, 1); }
void Sound_Control::Appear_Effect_Play() { Effect(Appear_Effect_Clip, 1); }
void Sound_Control::Completion_true_Play() { Effect(Completion_true_Clip, 1); }
void Sound_Control::Completion_false_Play() { Effect(Completion_false_Clip, 0.8f); }
void Sound_Control::Eatten_Play() { Effect(Eatten_Clip, 1); }
void Sound_Control::Defense_Play() { Effect(Defense_Clip, 0.85f); }
void Sound_Control::PassFish3_Play() { Effect(PassFish3_Clip, 1); }
void Sound_Control::Magnet_Play() { Effect(Magnet_Clip, 0.7f); }
void Sound_Control::Bomb_Play() { Effect(Bomb_Clip, 1); }
void Sound_Control::Explosion_Play() { Effect(Explosion_Clip, 1); }
void Sound_Control::Boast_Play() { Effect(Boast_Clip, 1); }

void Sound_Control::SmallFishes_Play() {
  // Keeps the later presses from being queued at all while sound is off.
  if (ctx_.data.SoundOn != 1) return;
  ButtonPushSound_Play();
  // Each delay counts from this call, not from the press before it, so the gaps are 0.15, 0.1 and
  // 0.1 s.
  for (float delay : {0.15f, 0.25f, 0.35f})
    ctx_.engine.scheduler.Invoke(by_name::kButtonPushSound_Play, delay);
}

void Sound_Control::Register(Registry& r) {
  // A script may leave the delay out; the track then starts with a delay of 0.
  r.AddProc("Sound_Control.CommonMusic_Play",
            [this](const Args& a) { CommonMusic_Play(HasArg(a, 0) ? ArgFloat(a, 0) : 0.0f); });
  r.AddAction("Sound_Control.GameMusic_Play", [this] { GameMusic_Play(); });
  BindActions(
      r, "Sound_Control", *this,
      {TL_ACTION(Sound_Control, ButtonPushSound_Play, "play the button sound"),
       TL_ACTION(Sound_Control, Coin_Play, "play the coin sound"),
       TL_ACTION(Sound_Control, Appear_Effect_Play), TL_ACTION(Sound_Control, Completion_true_Play),
       TL_ACTION(Sound_Control, Completion_false_Play),
       TL_ACTION(Sound_Control, Eatten_Play, "play the eating sound"),
       TL_ACTION(Sound_Control, Defense_Play), TL_ACTION(Sound_Control, PassFish3_Play),
       TL_ACTION(Sound_Control, Magnet_Play), TL_ACTION(Sound_Control, Bomb_Play),
       TL_ACTION(Sound_Control, Explosion_Play), TL_ACTION(Sound_Control, Boast_Play),
       TL_ACTION(Sound_Control, SmallFishes_Play, "play the small-fishes sound")});
  // What the two sources are doing, for scripts.
  for (auto entry : {std::pair{"Music_Audio", &Music_Audio}, {"Sound_Audio", &Sound_Audio}}) {
    // Points at the Link member itself, so the bindings below look up the source when they are
    // read, and each copes with an empty link.
    Link<AudioSource>* src = entry.second;
    std::string base = std::string("Sound_Control.") + entry.first;
    r.BindReadOnly(base + ".isPlaying", [src] { return Json(*src && (*src)->isPlaying()); });
    r.BindReadOnly(base + ".clip", [src] { return Json(*src ? (*src)->playingClipName() : ""); });
    r.BindReadOnly(base + ".playCount", [src] { return Json(*src ? (*src)->playCount : 0); });
    r.BindReadOnly(base + ".lastVolume", [src] {
      return *src && !(*src)->history.empty() ? FloatJson((*src)->history.back().volume)
                                              : Json(nullptr);
    });
  }
}

}  // namespace tl
