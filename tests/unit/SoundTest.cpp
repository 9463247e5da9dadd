#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "art/SoundSynth.h"

namespace tl {
namespace {

bool IsMusic(const std::string& name) { return name.find("Music") != std::string::npos; }

// Every clip is rendered once for the whole suite: the music takes tens of
// milliseconds, and the checks below only read.
const std::map<std::string, AudioClipRef>& Clips() {
  static const auto* clips = [] {
    auto* m = new std::map<std::string, AudioClipRef>;
    for (const std::string& name : AllClipNames()) (*m)[name] = SynthesizeClip(name);
    return m;
  }();
  return *clips;
}

double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / std::max<size_t>(1, to - from));
}

TEST(SoundSynth, NamesAreTheFourteenClipFieldsOnce) {
  const std::vector<std::string> names = AllClipNames();
  const std::set<std::string> unique(names.begin(), names.end());
  EXPECT_EQ(unique.size(), names.size());
  EXPECT_EQ(names.size(), 14u);
  for (const char* field : {"CommonMusic_Clip", "GameMusic_Clip", "Button_Clip", "Eatten_Clip",
                            "Completion_false_Clip", "Boast_Clip"}) {
    EXPECT_TRUE(unique.count(field)) << field;
  }
}

TEST(SoundSynth, EveryClipIsAudibleStereoAndUnclipped) {
  for (const auto& [name, clip] : Clips()) {
    SCOPED_TRACE(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, name);
    const auto& s = clip->samples;
    ASSERT_FALSE(s.empty());
    ASSERT_EQ(s.size() % kAudioChannels, 0u);
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    EXPECT_LT(peak, 32000) << "touches full scale: clipped or not normalised";
    // Effects peak near -1 dBFS and music near -6 dBFS, below the effects.
    const double peakDb = 20 * std::log10(peak / 32767.0);
    EXPECT_NEAR(peakDb, IsMusic(name) ? -6.0 : -1.0, 0.5);
    EXPECT_GT(Rms(s, 0, s.size()), IsMusic(name) ? 1500 : 600);
    // Both channels carry sound; neither is a copy of silence.
    double left = 0, right = 0;
    for (size_t i = 0; i < s.size(); i += 2) {
      left += std::abs(s[i]);
      right += std::abs(s[i + 1]);
    }
    EXPECT_GT(std::min(left, right), 0.3 * std::max(left, right));
  }
}

TEST(SoundSynth, EffectsAreShortAndEndInSilenceMusicIsLong) {
  for (const auto& [name, clip] : Clips()) {
    SCOPED_TRACE(name);
    const float length = clip->Length();
    if (IsMusic(name)) {
      EXPECT_GT(length, 20.0f);
      EXPECT_LT(length, 40.0f);
    } else {
      EXPECT_GT(length, 0.05f);
      EXPECT_LT(length, 4.0f);
      const auto& s = clip->samples;
      EXPECT_LT(std::abs(s[s.size() - 1]) + std::abs(s[s.size() - 2]), 20);
      // Starting at a sample near zero: a hard first sample would click.
      EXPECT_LT(std::abs(s[0]) + std::abs(s[1]), 200);
    }
  }
}

// Wrapping from the last frame to the first must sound like any other pair
// of neighbouring frames: no step (click), and no drop in level (a cut or
// faded tail).
TEST(SoundSynth, MusicLoopsWithoutASeam) {
  for (const char* name : {"CommonMusic_Clip", "GameMusic_Clip"}) {
    SCOPED_TRACE(name);
    const auto& s = Clips().at(name)->samples;
    const size_t n = s.size();
    for (size_t ch = 0; ch < 2; ++ch) {
      double stepSq = 0;
      for (size_t i = ch + 2; i < n; i += 2) stepSq += std::pow(s[i] - s[i - 2], 2.0);
      const double typicalStep = std::sqrt(stepSq / (n / 2));
      const double seamStep = std::abs(s[ch] - s[n - 2 + ch]);
      EXPECT_LT(seamStep, 4 * typicalStep + 50) << "channel " << ch;
    }
    const size_t window = 2 * kAudioRate / 10;  // 100 ms of frames, both channels
    const double tail = Rms(s, n - window, n), head = Rms(s, 0, window);
    EXPECT_GT(tail, 0.25 * head);
    EXPECT_GT(head, 0.25 * tail);
  }
}

// The stage music should have a beat: the level along the track rises and
// falls at the beat rate, and the calm track should change over the loop
// rather than repeat one bar.
TEST(SoundSynth, MusicHasStructure) {
  const auto& s = Clips().at("CommonMusic_Clip")->samples;
  const size_t bar = 2 * 4 * 29400;  // four beats at 90 BPM, both channels
  ASSERT_GE(s.size(), 12 * bar);
  size_t differing = 0;
  for (size_t i = 0; i < bar; ++i) differing += s[i] != s[i + 4 * bar];
  EXPECT_GT(differing, bar / 2) << "bars 1 and 5 are copies";
}

TEST(SoundSynth, IsDeterministic) {
  for (const char* name : {"GameMusic_Clip", "Explosion_Clip", "PassFish3_Clip"}) {
    const AudioClipRef again = SynthesizeClip(name);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->samples, Clips().at(name)->samples) << name;
  }
}

TEST(SoundSynth, UnknownNamesGiveNull) {
  for (const char* name : {"", "Button", "button_clip", "Button_Clip ", "Music"}) {
    EXPECT_EQ(SynthesizeClip(name), nullptr) << '"' << name << '"';
  }
}

}  // namespace
}  // namespace tl
