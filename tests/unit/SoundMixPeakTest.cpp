// The sound mix never clips: over a minute of a stage with its music and a
// dense run of effects, the mixer's sum of every voice keeps inside 16 bits
// and the limiter after it keeps every sample below full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "TestSupport.h"
#include "app/Game.h"
#include "art/SoundSynth.h"
#include "platform/AudioLimiter.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "scene/Assets.h"

namespace tl {
namespace {

// Records every voice the game starts, on the game clock, for an offline
// mix.
class RecordingAudio : public AudioDevice {
 public:
  struct Voice {
    AudioClipRef clip;
    float volume;
    bool loop;
    double start, stop = -1;  // game seconds; -1 while sounding
  };
  std::function<double()> now;
  std::vector<Voice> voices;

  int Play(const AudioClipRef& clip, float volume, bool loop) override {
    if (!clip) return -1;
    if (clip->want) clip->want();
    voices.push_back({clip, volume, loop, now ? now() : 0.0});
    return static_cast<int>(voices.size()) - 1;
  }
  void Stop(int voice) override {
    if (voice >= 0 && voice < static_cast<int>(voices.size()) && voices[voice].stop < 0)
      voices[voice].stop = now ? now() : 0.0;
  }
  void SetVolume(int voice, float volume) override {
    if (voice >= 0 && voice < static_cast<int>(voices.size())) voices[voice].volume = volume;
  }
  void StopAll() override {
    for (size_t i = 0; i < voices.size(); ++i) Stop(static_cast<int>(i));
  }
};

const AudioClip* Samples(const AudioClipRef& clip) {
  if (!clip->samples.empty() || !clip->later.valid()) return clip.get();
  return clip->later.get().get();  // waits for a clip still being made
}

TEST(SoundMix, AMinuteOfAStageWithManyEffectsStaysBelowFullScale) {
  test::TempDir dir;
  GameOptions o;
  o.dataDir = dir.str();
  auto audio = std::make_unique<RecordingAudio>();
  RecordingAudio* rec = audio.get();
  Game game(o, std::make_unique<MemoryStore>(), std::move(audio), nullptr, MakeSceneAssets(true));
  ASSERT_TRUE(game.started());
  rec->now = [&game] { return game.engine().time.time; };
  // Every clip made before the minute starts: a clip still being made plays
  // as silence, which would make the mix depend on how busy the machine is.
  for (const std::string& name : AllClipNames()) {
    AudioClipRef clip = game.scene().assets.clips(name);
    ASSERT_NE(clip, nullptr) << name;
    if (clip->want) clip->want();
    if (clip->later.valid()) clip->later.wait();
  }
  Registry& reg = game.engine().registry;
  // Into stage 2 as a player does, its music starting on the way.
  reg.Call("UI_Control.Game_Level_MenuBtn");
  reg.Call("Game_Menu.GameStartBtn_OnClick", {Json(2)});
  reg.Call("Game_Effect_Menu.GamePlayGo_Btn_Onclick");
  // Effects on top of one another, each kind again and again, as a busy
  // stage plays them: several start in the same frame.
  const char* const kEffects[] = {
      "Sound_Control.Eatten_Play",    "Sound_Control.Coin_Play",
      "Sound_Control.Explosion_Play", "Sound_Control.Appear_Effect_Play",
      "Sound_Control.Bomb_Play",      "Sound_Control.Magnet_Play",
      "Sound_Control.Defense_Play",   "Sound_Control.PassFish3_Play",
      "Sound_Control.Boast_Play",     "Sound_Control.SmallFishes_Play"};
  constexpr int kFrames = 60 * 60;
  for (int f = 0; f < kFrames; ++f) {
    if (f % 6 == 0) reg.CallQuiet(kEffects[(f / 6) % std::size(kEffects)]);
    if (f % 20 == 0) {
      reg.CallQuiet("Sound_Control.Eatten_Play");
      reg.CallQuiet("Sound_Control.Coin_Play");
      reg.CallQuiet("Sound_Control.Explosion_Play");
    }
    game.Frame();
  }
  const double end = game.engine().time.time;
  ASSERT_FALSE(rec->voices.empty());
  bool music = false;
  for (const auto& v : rec->voices)
    music |= v.loop && v.clip->name.find("Music") != std::string::npos;
  ASSERT_TRUE(music) << "no music played";

  // The mixer's sum, as SDL_mixer makes it: each sample times the channel's
  // volume and the master volume, over 128 each, added up; then the limiter.
  const size_t frames = static_cast<size_t>(end * kAudioRate) + 1;
  std::vector<int32_t> sum(frames * kAudioChannels, 0);
  for (const auto& v : rec->voices) {
    const AudioClip* clip = Samples(v.clip);
    if (!clip || clip->samples.empty()) continue;
    const int vol = SdlAudioDevice::MixerVolume(v.volume) * SdlAudioDevice::kMasterVolume / 128;
    const size_t len = clip->samples.size();
    const size_t from = static_cast<size_t>(v.start * kAudioRate) * kAudioChannels;
    const double stopAt = v.stop >= 0 ? v.stop : end;
    const size_t to =
        std::min(sum.size(), static_cast<size_t>(stopAt * kAudioRate) * kAudioChannels);
    for (size_t i = from, k = 0; i < to; ++i, ++k) {
      if (k == len) {
        if (!v.loop) break;
        k = 0;
      }
      sum[i] += clip->samples[k] * vol / 128;
    }
  }
  int32_t mixed = 0;
  for (int32_t s : sum) mixed = std::max(mixed, std::abs(s));
  EXPECT_LT(mixed, 32767) << "the mixer's own sum clips before the limiter";
  std::vector<int16_t> out(sum.size());
  for (size_t i = 0; i < sum.size(); ++i)
    out[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
  AudioLimiter limiter(kAudioRate);
  limiter.Process(out.data(), out.size(), kAudioChannels);
  int peak = 0;
  for (int16_t s : out) peak = std::max(peak, std::abs(static_cast<int>(s)));
  RecordProperty("mixer_peak", mixed);
  RecordProperty("peak", peak);
  EXPECT_LT(peak, 32767);
}

// The limiter gives back the level the mix left out, leaves quiet passages
// as they were meant, and holds loud ones under its ceiling.
TEST(SoundMix, TheLimiterMakesUpTheHeadroomAndHoldsTheCeiling) {
  const struct {
    int16_t in;
    bool held;  // pulled down to the ceiling rather than made up in full
  } kCases[] = {{0, false},   {100, false},  {-2000, false}, {3000, false},
                {5000, true}, {32767, true}, {-32768, true}};
  for (const auto& c : kCases) {
    AudioLimiter limiter(kAudioRate, 31000);
    std::vector<int16_t> s(2 * 64, c.in);
    limiter.Process(s.data(), s.size(), 2);
    if (!c.held) {
      EXPECT_EQ(s.back(), c.in * kMixMakeup) << c.in;
    } else {
      for (int16_t v : s) EXPECT_LE(std::abs(static_cast<int>(v)), 31000) << c.in;
      EXPECT_GE(std::abs(static_cast<int>(s.back())), 30990)
          << c.in << " is not held at the ceiling";
    }
  }
  // After a loud burst the gain comes back: a quiet sample a second later
  // is made up in full again.
  AudioLimiter limiter(kAudioRate, 31000);
  std::vector<int16_t> burst(2 * 441, 32000), later(2 * kAudioRate, 50);
  limiter.Process(burst.data(), burst.size(), 2);
  limiter.Process(later.data(), later.size(), 2);
  EXPECT_EQ(later.back(), 50 * kMixMakeup);
}

}  // namespace
}  // namespace tl
