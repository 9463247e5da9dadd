#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <future>
#include <limits>
#include <set>

#include "platform/sdl/SdlAudioDevice.h"

namespace tl {
namespace {

// No test needs a sound card: SDL's dummy driver mixes in real time and
// throws the result away.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }

  static AudioClipRef Tone(float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    const size_t frames = static_cast<size_t>(seconds * kAudioRate);
    for (size_t i = 0; i < frames; ++i) {
      const auto v = static_cast<int16_t>(8000 * std::sin(i * 0.06));
      clip->samples.insert(clip->samples.end(), {v, v});
    }
    return clip;
  }

  static SdlAudioDevice& Sdl(const std::unique_ptr<AudioDevice>& device) {
    auto* sdl = dynamic_cast<SdlAudioDevice*>(device.get());
    if (!sdl) throw std::runtime_error("expected an SDL device, got a null device");
    return *sdl;
  }

  // Waits, on the wall clock, until `voice` has finished on its own.
  static bool WaitUntilDone(const SdlAudioDevice& d, int voice) {
    for (int i = 0; i < 200 && d.IsPlaying(voice); ++i) SDL_Delay(10);
    return !d.IsPlaying(voice);
  }
};

TEST_F(SdlAudioTest, PlaysStopsAndLoops) {
  const auto device = OpenSdlAudio(false);
  SdlAudioDevice& d = Sdl(device);
  const AudioClipRef clip = Tone(0.5f);
  const int once = d.Play(clip, 1.0f, false);
  const int loop = d.Play(clip, 0.5f, true);
  ASSERT_GE(once, 0);
  ASSERT_GE(loop, 0);
  EXPECT_NE(once, loop);
  EXPECT_TRUE(d.IsPlaying(once));
  EXPECT_TRUE(d.IsPlaying(loop));

  d.Stop(once);
  EXPECT_FALSE(d.IsPlaying(once));
  EXPECT_TRUE(d.IsPlaying(loop));
  SDL_Delay(700);  // past the clip's end: only the looping voice goes on
  EXPECT_TRUE(d.IsPlaying(loop));
  d.SetVolume(loop, 0.2f);
  d.StopAll();
  EXPECT_FALSE(d.IsPlaying(loop));
}

// Every channel is taken after the old voice ends, so one of the new sounds
// sits on the old voice's channel; the old id must reach none of them.
TEST_F(SdlAudioTest, StaleIdsLeaveNewSoundsAlone) {
  const auto device = OpenSdlAudio(false);
  SdlAudioDevice& d = Sdl(device);
  const AudioClipRef blip = Tone(0.02f), tone = Tone(2.0f);
  const int stopped = d.Play(blip, 1, false);
  const int ended = d.Play(blip, 1, false);
  d.Stop(stopped);
  ASSERT_TRUE(WaitUntilDone(d, ended));

  std::vector<int> fresh;
  for (int i = 0; i < 32; ++i) fresh.push_back(d.Play(tone, 1, false));
  for (int stale : {stopped, ended}) {
    d.Stop(stale);
    d.SetVolume(stale, 0);
    EXPECT_FALSE(d.IsPlaying(stale));
  }
  for (int v : fresh) EXPECT_TRUE(d.IsPlaying(v)) << v;
}

TEST_F(SdlAudioTest, ManyOverlappingSoundsEachGetAVoice) {
  const auto device = OpenSdlAudio(false);
  SdlAudioDevice& d = Sdl(device);
  const AudioClipRef clip = Tone(2.0f);
  std::set<int> voices;
  for (int i = 0; i < 48; ++i) {
    const int v = d.Play(clip, 0.7f, false);
    ASSERT_GE(v, 0) << "sound " << i;
    voices.insert(v);
  }
  EXPECT_EQ(voices.size(), 48u);
  for (int v : voices) EXPECT_TRUE(d.IsPlaying(v));
  // The device is destroyed with all of them sounding.
}

TEST_F(SdlAudioTest, BadInputsAreHarmless) {
  const auto device = OpenSdlAudio(false);
  SdlAudioDevice& d = Sdl(device);
  EXPECT_EQ(d.Play(nullptr, 1, false), -1);
  EXPECT_EQ(d.Play(std::make_shared<AudioClip>(), 1, false), -1);
  auto torn = std::make_shared<AudioClip>();
  torn->samples = {100};  // half a frame
  EXPECT_EQ(d.Play(torn, 1, false), -1);
  for (int voice : {-1, 0, 127, 128, 123456789, std::numeric_limits<int>::max()}) {
    d.Stop(voice);
    d.SetVolume(voice, 1);
    EXPECT_FALSE(d.IsPlaying(voice)) << voice;
  }
  const int v = d.Play(Tone(0.2f), std::numeric_limits<float>::quiet_NaN(), false);
  EXPECT_GE(v, 0);
  d.SetVolume(v, -3);
  d.StopAll();
  d.StopAll();
}

// A clip still being made has no sound to load: it is refused until ready,
// then plays the finished samples; one whose making failed stays refused.
TEST_F(SdlAudioTest, PendingClipsPlayOnceMade) {
  const auto device = OpenSdlAudio(false);
  SdlAudioDevice& d = Sdl(device);
  std::promise<AudioClipRef> made, failed;
  auto clip = std::make_shared<AudioClip>();
  clip->name = "later";
  clip->silentFrames = kAudioRate;
  clip->later = made.get_future().share();
  auto lost = std::make_shared<AudioClip>(*clip);
  lost->later = failed.get_future().share();
  EXPECT_TRUE(clip->pending());
  EXPECT_EQ(d.Play(clip, 1, true), -1);
  made.set_value(Tone(0.3f));
  failed.set_value(nullptr);
  EXPECT_FALSE(clip->pending());
  const int v = d.Play(clip, 1, true);
  ASSERT_GE(v, 0);
  EXPECT_TRUE(d.IsPlaying(v));
  EXPECT_FALSE(lost->pending());
  EXPECT_EQ(d.Play(lost, 1, false), -1);
  d.StopAll();
}

TEST(SdlAudioVolume, MapsToMixerRangeAndClamps) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::pair<float, int> cases[] = {{0, 0},   {1, 128}, {0.5f, 64}, {0.7f, 90}, {-1, 0},
                                         {2, 128}, {nan, 0}, {inf, 128}, {-inf, 0},  {1e-4f, 0}};
  for (const auto& [volume, mixer] : cases) {
    EXPECT_EQ(SdlAudioDevice::MixerVolume(volume), mixer) << volume;
  }
}

TEST_F(SdlAudioTest, OneMixerAtATimeAndReopensAfterClose) {
  auto first = OpenSdlAudio(false);
  Sdl(first);
  const auto second = OpenSdlAudio(false);
  EXPECT_EQ(dynamic_cast<SdlAudioDevice*>(second.get()), nullptr);
  EXPECT_EQ(second->Play(Tone(0.1f), 1, false), -1);

  first.reset();
  const auto again = OpenSdlAudio(false);
  SdlAudioDevice& d = Sdl(again);
  EXPECT_TRUE(d.IsPlaying(d.Play(Tone(0.5f), 1, false)));
}

TEST_F(SdlAudioTest, UnusableDriverFallsBackToDummy) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  const auto device = OpenSdlAudio(false);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudioDevice& d = Sdl(device);
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  EXPECT_TRUE(d.IsPlaying(d.Play(Tone(0.5f), 1, false)));
}

}  // namespace
}  // namespace tl
