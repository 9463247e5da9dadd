#pragma once
// The small synthesiser behind SoundSynth: oscillators, noise, filters,
// envelopes, an echo and a reverb, mixing into float canvases that become
// PCM clips. Times are in seconds, pitches in Hz or MIDI note numbers,
// gains linear, pans -1 (left) to 1 (right).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/AudioClip.h"

namespace tl::synth {

constexpr float kRate = static_cast<float>(kAudioRate);
constexpr float kPi = std::numbers::pi_v<float>;

// One cycle of sin(t + index * sin(t)), interpolated. index 0 is a pure sine;
// larger values add harmonics like a gently filtered saw. A phase is a uint32
// where 2^32 is one turn, so accumulators wrap for free.
class Wave {
 public:
  explicit Wave(float index);
  float operator()(uint32_t phase) const {
    const uint32_t i = phase >> kShift;
    const float f = static_cast<float>(phase & kMask) * kScale;
    return t_[i] + (t_[i + 1] - t_[i]) * f;
  }
  // Without interpolation: cheaper, accurate to about 1/1000.
  float Nearest(uint32_t phase) const { return t_[phase >> kShift]; }

 private:
  static constexpr int kBits = 12;
  static constexpr int kShift = 32 - kBits;
  static constexpr uint32_t kMask = (1u << kShift) - 1;
  static constexpr float kScale = 1.0f / static_cast<float>(1u << kShift);
  std::array<float, (1 << kBits) + 1> t_;
};

const Wave& Sine();

// Phase step per frame for `hz`.
inline uint32_t Step(float hz) {
  return static_cast<uint32_t>(static_cast<int64_t>(hz / kRate * 4294967296.0f));
}
// A signed offset of `turns` as a phase (wraps modulo one turn).
inline uint32_t Turns(float turns) {
  return static_cast<uint32_t>(static_cast<int64_t>(turns * 4294967296.0f));
}
inline float MidiHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }
// Per-frame factor that shrinks a value by e over `seconds`.
inline float Decay(float seconds) { return std::exp(-1.0f / (std::max(seconds, 1e-4f) * kRate)); }
inline size_t Frames(float seconds) {
  return static_cast<size_t>(std::max(seconds, 0.0f) * kRate + 0.5f);
}

// xorshift32: cheap, and the same sequence on every machine.
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed ? seed : 1u) {}
  uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  // Uniform in [lo, hi], both ends included.
  float Uniform(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(Next() >> 8) * (1.0f / 16777215.0f);
  }
  int Int(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1));
  }
  float Noise() { return Uniform(-1.0f, 1.0f); }

 private:
  uint32_t s_;
};

// Topology-preserving state-variable filter; Set the cutoff before Run.
class Svf {
 public:
  void Set(float hz, float q);
  void Run(float in) {
    const float v3 = in - ic2_;
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2.0f * v1 - ic1_;
    ic2_ = 2.0f * v2 - ic2_;
    low = v2;
    band = v1;
    high = in - k_ * v1 - v2;
  }
  float low = 0, band = 0, high = 0;

 private:
  float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

// A voice's frames, made when the mix is rendered rather than when the voice
// is added. Offsets count frames from the voice's onset. Reads may come in any
// order; in order is cheapest.
class Source {
 public:
  virtual ~Source() = default;
  // Writes frames [from, from + count) to l, and to r too for a stereo voice.
  virtual void Read(size_t from, size_t count, float* l, float* r) = 0;
  virtual bool Stereo() const = 0;
  // A mono voice that holds all its frames gives them here, so they need no
  // copy; others give null.
  virtual const float* Held() { return nullptr; }
  // Says the voice's first `frames` frames will be read many times over (it
  // sits in a tiled part), so a voice that can hold them should, once made.
  virtual void Keep(size_t frames) { (void)frames; }
};

// A voice made a frame at a time: next(i) returns frame i (a float, or left
// and right as std::array<float, 2>) and is called for i = 0, 1, 2, ... in
// turn; it may keep state. Copies of `next` taken every kKeep frames on the
// first run through let a read that goes back or skips ahead start from the
// nearest one instead of from the onset. A mono voice asked to Keep holds its
// frames instead, made on the first read.
template <class F>
class Generated final : public Source {
 public:
  explicit Generated(F next) : now_(std::move(next)) { kept_.push_back(*now_); }
  void Read(size_t from, size_t count, float* l, float* r) override {
    const size_t near = std::min(from / kKeep, kept_.size() - 1);
    if (from < at_ || near * kKeep > at_) {
      now_.emplace(kept_[near]);
      at_ = near * kKeep;
    }
    // Runs up to the next state to keep, so the inner loops carry no check.
    while (at_ < from + count) {
      const size_t mark = kept_.size() * kKeep, end = std::min(from + count, mark);
      for (; at_ < std::min(from, end); ++at_) (*now_)(at_);
      for (; at_ < end; ++at_) {
        if constexpr (kStereo) {
          const std::array<float, 2> v = (*now_)(at_);
          l[at_ - from] = v[0];
          r[at_ - from] = v[1];
        } else {
          l[at_ - from] = (*now_)(at_);
        }
      }
      if (at_ == mark) kept_.push_back(*now_);
    }
  }
  bool Stereo() const override { return kStereo; }
  const float* Held() override {
    if constexpr (kStereo) {
      return nullptr;
    } else {
      if (held_.size() < hold_) {
        held_.resize(hold_);
        Read(0, hold_, held_.data(), nullptr);
        while (kept_.size() > 1) kept_.pop_back();  // no read needs the states now
      }
      return hold_ ? held_.data() : nullptr;
    }
  }
  void Keep(size_t frames) override { hold_ = frames; }

 private:
  static constexpr size_t kKeep = 8192;
  static constexpr bool kStereo = !std::is_same_v<std::invoke_result_t<F&, size_t>, float>;

  std::vector<F> kept_;  // the state at frames 0, kKeep, 2 kKeep, ...
  std::optional<F> now_;
  size_t at_ = 0;
  size_t hold_ = 0;  // frames to hold, once asked to Keep
  std::vector<float> held_;
};

struct NoteTake;

// A float mixing surface: the stereo dry signal plus a mono send that feeds
// the echo and reverb (their inputs are mono). It keeps what was mixed into
// it, in order, rather than samples, and makes the samples a stretch at a
// time when asked: a half-minute song never exists whole as floats. On a
// looping canvas writes past the end wrap to the start, so note and reverb
// tails cross the seam the way they would in an endless loop.
class Canvas {
 public:
  Canvas(size_t frames, bool looping) : n(frames), loop(looping) {}
  Canvas(Canvas&&) = default;
  Canvas& operator=(Canvas&&) = default;

  size_t n;
  bool loop;
  // FM notes at unit gain, keyed by pitch, length and patch. A note in a
  // part that is tiled is made once and kept until the canvas is finished,
  // since it is read for every copy. Any other note is made as it is read,
  // again for each play and pass, and is never held whole: on the song
  // canvas that costs some CPU but keeps the working set to the tiled parts.
  std::map<std::array<float, 12>, std::shared_ptr<NoteTake>> notes;

  // Adds frames [from, from + count) of the mix (from + count <= n) to l and
  // r (dry) and wet (send). Each frame is the sum of what was mixed, in the
  // order it was mixed, so any cut into stretches gives the same samples.
  void Render(size_t from, size_t count, float* l, float* r, float* wet);

  // Drops everything mixed and the note cache.
  void Clear();

 private:
  friend void Mix(Canvas&, size_t, size_t, std::unique_ptr<Source>, float, float, float);
  friend void Tile(Canvas&&, Canvas&, size_t, int);
  struct Entry {
    // A voice from frame `start` for `len` frames (already cut to the
    // canvas), with dry gains gl, gr and send gains sl, sr...
    size_t start = 0, len = 0;
    float gl = 0, gr = 0, sl = 0, sr = 0;
    std::unique_ptr<Source> voice;
    // ...or `count` copies of `part` end to end from `start`.
    std::unique_ptr<Canvas> part;
    int count = 0;
  };
  std::vector<Entry> mixed_;
};

// Adds a voice of `len` frames from frame `start`, with channel gains gl, gr
// and `send` of it to the effects. Writes past the end wrap on a loop and are
// dropped otherwise.
void Mix(Canvas& c, size_t start, size_t len, std::unique_ptr<Source> voice, float gl, float gr,
         float send);
// Constant-power pan law: left and right gains for `pan` at `gain`.
std::array<float, 2> Pan(float pan, float gain);

// Adds the mono voice `sample(i)` (i = frames since onset; see Generated) at
// `start`. `sample` is called only when the canvas is rendered, so it must
// own its state: capture by value, and by reference only what outlives the
// canvas.
template <class F>
void Render(Canvas& c, size_t start, size_t len, float pan, float gain, float send, F sample) {
  const auto [gl, gr] = Pan(pan, gain);
  Mix(c, start, len, std::make_unique<Generated<F>>(std::move(sample)), gl, gr, send);
}

// Adds `part` (a looping canvas, taken over) to `dst` from frame `at`,
// `count` times end to end.
void Tile(Canvas&& part, Canvas& dst, size_t at, int count);

// Two-operator FM voice: a sine carrier phase-modulated by a sine at
// `ratio` x pitch. Ratio 1 with a low index gives soft reeds, a rising index
// gives brass, ratios 3-4 give bells and mallets.
struct Patch {
  float ratio = 1, index0 = 1, index1 = 0, indexTau = 0.1f;
  float attack = 0.005f, decayTau = 0.3f, sustain = 0, release = 0.1f;
  float vibrato = 0, detuneCents = 0;

  // Modulator at `r` x pitch; the index glides from i0 to i1 with time
  // constant `tau`.
  constexpr Patch Tone(float r, float i0, float i1, float tau) const {
    Patch p = *this;
    p.ratio = r, p.index0 = i0, p.index1 = i1, p.indexTau = tau;
    return p;
  }
  // Linear attack `a`, exponential decay (time constant `d`) toward level
  // `s`, and after note-off an exponential release (time constant `r`).
  constexpr Patch Env(float a, float d, float s, float r) const {
    Patch p = *this;
    p.attack = a, p.decayTau = d, p.sustain = s, p.release = r;
    return p;
  }
  // Pitch wobble at 5.2 Hz as a fraction of the pitch; fades in over 0.5 s.
  constexpr Patch Vibrato(float depth) const {
    Patch p = *this;
    p.vibrato = depth;
    return p;
  }
  constexpr Patch Detune(float cents) const {
    Patch p = *this;
    p.detuneCents = cents;
    return p;
  }
};

struct Voice {
  float hz, gain, pan = 0, send = 0.3f;
};

// One FM note `dur` long from `at`; the release tail runs down to -40 dB.
void FmNote(Canvas& c, float at, float dur, const Voice& v, const Patch& p);

// A sustained chord for pads: each MIDI note twice, detuned by -/+`cents`
// into the left and right channels, under one slow envelope.
void PadChord(Canvas& c, float at, float dur, const std::vector<int>& notes, float gain,
              float cents, float send);

// A rising "bloop": a sine that starts at `hz` and climbs by the factor
// `rise` over `dur` while it dies away.
struct Blip {
  float hz, rise, dur, gain, pan;
};
void Bubble(Canvas& c, float at, const Blip& b);

// A filtered noise burst, band-pass unless told otherwise.
struct Hiss {
  float dur, hz0 = 2000, hz1 = 2000, glide = 1, q = 0.7f, attack = 0.001f, decay = 0.05f;
  float gain = 0.5f, pan = 0, send = 0.2f;
  enum class Pass { kLow, kBand, kHigh } pass = Pass::kBand;

  constexpr explicit Hiss(float seconds) : dur(seconds) {}
  // Cutoff glides from `from` to `to` Hz with time constant `tau`.
  constexpr Hiss Sweep(float from, float to, float tau, float quality) const {
    Hiss h = *this;
    h.hz0 = from, h.hz1 = to, h.glide = tau, h.q = quality;
    return h;
  }
  // Linear rise over `a`, then a fall by e every `d`.
  constexpr Hiss Env(float a, float d) const {
    Hiss h = *this;
    h.attack = a, h.decay = d;
    return h;
  }
  constexpr Hiss Mix(float g, float p, float s) const {
    Hiss h = *this;
    h.gain = g, h.pan = p, h.send = s;
    return h;
  }
  constexpr Hiss Filter(Pass p) const {
    Hiss h = *this;
    h.pass = p;
    return h;
  }
};
void Noise(Canvas& c, float at, const Hiss& h, uint32_t seed);

// Sine drum: pitch falls from hz0 to hz1 (time constant `tau`) while the
// amplitude decays (time constant `decay`). Kicks, toms, thumps.
void Thump(Canvas& c, float at, float hz0, float hz1, float tau, float decay, float gain,
           float send = 0.15f);

// The effects run over the send: a ping-pong echo and a Freeverb-style room.
struct Fx {
  float echoSec = 0.3f, echoFeedback = 0.3f, echoMix = 0;
  float room = 0.8f, damp = 0.4f, reverbMix = 0.3f;

  constexpr Fx Echo(float sec, float feedback, float mix) const {
    Fx f = *this;
    f.echoSec = sec, f.echoFeedback = feedback, f.echoMix = mix;
    return f;
  }
  // `size` is the comb feedback (0.7 small room .. 0.9 hall); `dampen` 0..1
  // darkens the tail.
  constexpr Fx Room(float size, float dampen, float mix) const {
    Fx f = *this;
    f.room = size, f.damp = dampen, f.reverbMix = mix;
    return f;
  }
};

// Applies the effects, scales the peak to `peak` (linear, 1 = full scale)
// and converts to a clip. A `drive` above 0 first soft-clips the mix, the
// loudest sample at `drive` (about 1.5 is gentle), to tame drum peaks.
// One-shot canvases end with a 20 ms fade, so a tail cut by the clip length
// never ends in a step. The mix is rendered twice, a piece at a time: once
// for its peak, then into the clip. The canvas is spent afterwards.
AudioClipRef Finish(const std::string& name, Canvas& c, const Fx& fx, float peak, float drive = 0);

// A note of a phrase: start and length in beats (or seconds), MIDI pitch.
struct Note {
  float beat, beats;
  int midi;
};

// Reads a phrase written as "C5:1 A4:.5 r:.5 F#5:2 |": a pitch (letter,
// optional # or b, octave; C4 is MIDI 60) or r for a rest, then ':' and a
// length. Notes follow one another; '|' marks bars for the reader only.
std::vector<Note> Score(std::string_view text);

}  // namespace tl::synth
