#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>

#include "art/SoundDsp.h"
#include "art/SoundSynth.h"

namespace tl {
namespace {

bool IsMusic(const std::string& name) { return name.find("Music") != std::string::npos; }

// Every clip is rendered once for the whole suite: the music takes tens of
// milliseconds, and the checks below only read.
const std::map<std::string, AudioClipRef>& Clips() {
  static const std::map<std::string, AudioClipRef> clips = [] {
    std::map<std::string, AudioClipRef> m;
    for (const std::string& name : AllClipNames()) m[name] = SynthesizeClip(name);
    return m;
  }();
  return clips;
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
// of neighbouring frames. The second difference (how sharply the waveform
// bends) at the seam may be no larger than anywhere in the 200 frames either
// side: a cut note or reverb tail shows up as a kink there. And the level
// must not drop across the seam, as it would with a faded or truncated end.
TEST(SoundSynth, MusicLoopsWithoutASeam) {
  for (const char* name : {"CommonMusic_Clip", "GameMusic_Clip"}) {
    SCOPED_TRACE(name);
    const auto& s = Clips().at(name)->samples;
    const long frames = static_cast<long>(s.size() / 2);
    for (long ch = 0; ch < 2; ++ch) {
      auto at = [&](long i) {
        return static_cast<long>(s[((i % frames + frames) % frames) * 2 + ch]);
      };
      auto bend = [&](long i) { return std::abs(at(i) - 2 * at(i - 1) + at(i - 2)); };
      long local = 0;
      for (long i = 3; i < 200; ++i) local = std::max({local, bend(i), bend(-i)});
      EXPECT_LE(std::max(bend(0), bend(1)), local) << "channel " << ch;
    }
    const size_t window = 2 * kAudioRate / 10;  // 100 ms of frames, both channels
    const double tail = Rms(s, s.size() - window, s.size()), head = Rms(s, 0, window);
    EXPECT_GT(tail, 0.25 * head);
    EXPECT_GT(head, 0.25 * tail);
  }
}

// Each track develops over its loop: bar 5 is not a copy of bar 1 (bar
// lengths: 4 beats at 90 and at 120 BPM).
TEST(SoundSynth, MusicChangesOverItsLoop) {
  for (const auto& [name, beatFrames] :
       {std::pair<const char*, size_t>{"CommonMusic_Clip", 29400}, {"GameMusic_Clip", 22050}}) {
    const auto& s = Clips().at(name)->samples;
    const size_t bar = 2 * 4 * beatFrames;  // both channels
    ASSERT_GE(s.size(), 8 * bar) << name;
    size_t differing = 0;
    for (size_t i = 0; i < bar; ++i) differing += std::abs(s[i] - s[i + 4 * bar]) > 64;
    EXPECT_GT(differing, bar / 4) << name << ": bars 1 and 5 are near copies";
  }
}

TEST(SoundSynth, IsDeterministic) {
  for (const char* name : {"GameMusic_Clip", "Explosion_Clip", "PassFish3_Clip"}) {
    const AudioClipRef again = SynthesizeClip(name);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->samples, Clips().at(name)->samples) << name;
  }
}

TEST(SoundSynth, TimingClipsLastExactlyAsLongAsTheRealOnes) {
  // Runs without a sound device rely on these lengths for what is playing.
  for (const auto& [name, clip] : Clips()) {
    AudioClipRef t = ClipTiming(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_TRUE(t->samples.empty());
    EXPECT_EQ(t->silentFrames, clip->samples.size() / kAudioChannels) << name;
    EXPECT_EQ(t->Length(), clip->Length()) << name;
  }
  EXPECT_EQ(ClipTiming("Music"), nullptr);
}

TEST(SoundSynth, UnknownNamesGiveNull) {
  for (const char* name : {"", "Button", "button_clip", "Button_Clip ", "Music"}) {
    EXPECT_EQ(SynthesizeClip(name), nullptr) << '"' << name << '"';
  }
}

}  // namespace
// A canvas is rendered a stretch at a time, in whatever order its reader
// asks: the samples must not depend on how the frames are cut. The looping
// canvas has voices across its seam, a voice made a frame at a time that is
// longer than the state it keeps copies of (so reading backwards restores a
// copy), a note made as it is read, a half-rate pad and a part tiled over it
// with its own seam, whose note is made whole and kept; the
// one-shot canvas has a voice cut by its end and one past it.
TEST(SynthCanvas, StretchesMatchTheWholeWhateverTheCut) {
  using namespace synth;
  auto looping = [] {
    Canvas c(Frames(1.0f), true);
    FmNote(c, 0.9f, 0.3f, {MidiHz(64), 0.3f, -0.4f, 0.5f}, Patch().Vibrato(0.01f));
    Noise(c, 0.2f, Hiss(0.7f).Mix(0.2f, 0.3f, 0.4f), 7);
    PadChord(c, 0.5f, 0.4f, {60, 64, 67}, 0.1f, 7, 0.6f);
    Canvas part(Frames(0.25f), true);
    Thump(part, 0.2f, 150, 48, 0.035f, 0.03f, 0.5f);
    FmNote(part, 0.05f, 0.1f, {MidiHz(76), 0.2f, 0.5f, 0.3f}, Patch());
    Tile(std::move(part), c, Frames(0.1f), 4);
    return c;
  };
  auto oneShot = [] {
    Canvas c(Frames(0.3f), false);
    Bubble(c, 0.25f, {600, 2, 0.08f, 0.3f, 0.2f});
    Thump(c, 0.4f, 200, 60, 0.02f, 0.05f, 0.5f);
    FmNote(c, 0.0f, 0.1f, {MidiHz(70), 0.3f, 0, 0.3f}, Patch());
    return c;
  };
  for (auto make : {+looping, +oneShot}) {
    Canvas whole = make();
    const size_t n = whole.n;
    std::vector<float> l(n), r(n), w(n);
    whole.Render(0, n, l.data(), r.data(), w.data());
    EXPECT_GT(*std::max_element(l.begin(), l.end()), 0.01f);
    for (size_t piece : {97u, 777u, 8192u}) {
      SCOPED_TRACE(piece);
      Canvas cut = make();
      std::vector<float> pl(n), pr(n), pw(n);
      // Last stretch first, so every voice is read backwards as well.
      for (size_t end = n; end > 0;) {
        const size_t from = end > piece ? end - piece : 0;
        cut.Render(from, end - from, pl.data() + from, pr.data() + from, pw.data() + from);
        end = from;
      }
      EXPECT_EQ(pl, l);
      EXPECT_EQ(pr, r);
      EXPECT_EQ(pw, w);
    }
  }
}

}  // namespace tl
