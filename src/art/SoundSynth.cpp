#include "art/SoundSynth.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

namespace tl {
namespace {

constexpr float kRate = static_cast<float>(kAudioRate);
constexpr float kPi = std::numbers::pi_v<float>;

// ---------------------------------------------------------------------------
// Building blocks

// Interpolated sine over one turn. A phase is a uint32 where 2^32 is a full
// turn, so accumulators wrap for free (unsigned overflow is defined).
class SineTable {
 public:
  SineTable() {
    for (int i = 0; i <= kSize; ++i)
      t_[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSize));
  }
  float operator()(uint32_t phase) const {
    const uint32_t i = phase >> kShift;
    const float f = static_cast<float>(phase & kMask) * kScale;
    return t_[i] + (t_[i + 1] - t_[i]) * f;
  }

 private:
  static constexpr int kBits = 12;
  static constexpr int kSize = 1 << kBits;
  static constexpr int kShift = 32 - kBits;
  static constexpr uint32_t kMask = (1u << kShift) - 1;
  static constexpr float kScale = 1.0f / static_cast<float>(1u << kShift);
  std::array<float, kSize + 1> t_;
};

const SineTable& Sine() {
  static const SineTable table;
  return table;
}

// Phase step per frame for `hz`.
uint32_t Step(float hz) {
  return static_cast<uint32_t>(static_cast<int64_t>(hz / kRate * 4294967296.0f));
}
// A signed offset of `turns` as a phase (wraps modulo one turn).
uint32_t Turns(float turns) {
  return static_cast<uint32_t>(static_cast<int64_t>(turns * 4294967296.0f));
}
float MidiHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }
// Per-frame factor that shrinks a value by e over `seconds`.
float Decay(float seconds) { return std::exp(-1.0f / (std::max(seconds, 1e-4f) * kRate)); }
size_t Frames(float seconds) { return static_cast<size_t>(std::max(seconds, 0.0f) * kRate + 0.5f); }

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

// Topology-preserving state-variable filter; set the cutoff before use.
class Svf {
 public:
  void Set(float hz, float q) {
    const float g = std::tan(kPi * std::clamp(hz, 10.0f, 0.45f * kRate) / kRate);
    k_ = 1.0f / q;
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }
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

struct Stereo {
  explicit Stereo(size_t n) : l(n), r(n) {}
  std::vector<float> l, r;
};

// A float mixing surface: the dry signal plus a send that feeds the echo and
// reverb. On a looping canvas writes past the end wrap to the start, so note
// and reverb tails cross the seam the way they would in an endless loop.
struct Canvas {
  Canvas(size_t frames, bool loop) : dry(frames), wet(frames), n(frames), loop(loop) {}
  Stereo dry, wet;
  size_t n;
  bool loop;
};

// Adds the mono voice `sample(i)` (i = frames since onset) at `start`.
// pan -1..1 is constant-power; `send` is the share fed to the effects.
template <class F>
void Render(Canvas& c, size_t start, size_t len, float pan, float gain, float send, F&& sample) {
  if (c.loop) {
    start %= c.n;
    len = std::min(len, c.n);  // longer would overlap the voice with itself
  } else {
    if (start >= c.n) return;
    len = std::min(len, c.n - start);
  }
  const float a = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * kPi;
  const float gl = std::cos(a) * gain * std::numbers::sqrt2_v<float>;
  const float gr = std::sin(a) * gain * std::numbers::sqrt2_v<float>;
  const float sl = gl * send, sr = gr * send;
  size_t at = start;
  for (size_t i = 0; i < len; ++i) {
    const float s = sample(i);
    c.dry.l[at] += s * gl;
    c.dry.r[at] += s * gr;
    c.wet.l[at] += s * sl;
    c.wet.r[at] += s * sr;
    if (++at == c.n) at = 0;
  }
}

// Adds `part` (a looping canvas) over `dst` from frame `at`, `count` times.
void Tile(const Canvas& part, Canvas& dst, size_t at, int count) {
  size_t j = at % dst.n;
  for (int k = 0; k < count; ++k) {
    for (size_t i = 0; i < part.n; ++i) {
      dst.dry.l[j] += part.dry.l[i];
      dst.dry.r[j] += part.dry.r[i];
      dst.wet.l[j] += part.wet.l[i];
      dst.wet.r[j] += part.wet.r[i];
      if (++j == dst.n) j = 0;
    }
  }
}

// Two-operator FM voice: a sine carrier phase-modulated by a sine at
// `ratio` x pitch. Ratio 1 with a low index gives soft reeds and pads, a
// rising index gives brass, ratios 3-4 give bells and mallets.
struct Patch {
  float ratio = 1, index0 = 1, index1 = 0, indexTau = 0.1f;
  float attack = 0.005f, decayTau = 0.3f, sustain = 0, release = 0.1f;
  float vibrato = 0, detuneCents = 0;

  // Modulator at `r` x pitch; the index glides from i0 to i1 with time
  // constant `tau` (s).
  constexpr Patch Tone(float r, float i0, float i1, float tau) const {
    Patch p = *this;
    p.ratio = r, p.index0 = i0, p.index1 = i1, p.indexTau = tau;
    return p;
  }
  // Linear attack (s), exponential decay toward `s` (time constant in s),
  // and after note-off an exponential release (time constant in s).
  constexpr Patch Env(float a, float d, float s, float r) const {
    Patch p = *this;
    p.attack = a, p.decayTau = d, p.sustain = s, p.release = r;
    return p;
  }
  // Pitch wobble as a fraction of the pitch, at 5.2 Hz.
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

// Plays one note `dur` seconds long from `at` seconds; the release tail is
// rendered down to -40 dB.
void FmNote(Canvas& c, float at, float dur, const Voice& v, const Patch& p) {
  const SineTable& sn = Sine();
  const float hz = v.hz * std::exp2(p.detuneCents / 1200.0f);
  const size_t attack = std::max<size_t>(Frames(p.attack), 32);
  const size_t off = std::max(Frames(dur), attack);
  const size_t len = off + Frames(p.release * 4.6f);
  const uint32_t step = Step(hz), mstep = Step(hz * p.ratio), lstep = Step(5.2f);
  const float kd = Decay(p.decayTau), kr = Decay(p.release), ki = Decay(p.indexTau);
  const float toTurns = 1.0f / (2.0f * kPi);
  uint32_t pc = 0, pm = 0, pl = 0;
  float dec = 1, rel = 1, ix = 1;
  Render(c, Frames(at), len, v.pan, v.gain, v.send, [&](size_t i) {
    float env = i < attack ? static_cast<float>(i) / attack : p.sustain + (1 - p.sustain) * dec;
    if (i >= attack) dec *= kd;
    if (i >= off) env *= (rel *= kr);
    const float index = p.index1 + (p.index0 - p.index1) * ix;
    ix *= ki;
    const float out = sn(pc + Turns(index * toTurns * sn(pm)));
    // Vibrato fades in over the first half second, as a player's would.
    const float vib = p.vibrato * sn(pl) * std::min(1.0f, i / (0.5f * kRate));
    pc += step + static_cast<uint32_t>(static_cast<int32_t>(vib * static_cast<float>(step)));
    pm += mstep;
    pl += lstep;
    return out * env;
  });
}

// A rising "bloop": a sine that starts at `hz` and climbs by the factor
// `rise` over `dur` seconds while it dies away.
struct Blip {
  float hz, rise, dur, gain, pan;
};

void Bubble(Canvas& c, float at, const Blip& b) {
  const SineTable& sn = Sine();
  const float grow = std::pow(b.rise, 1.0f / Frames(b.dur)), k = Decay(b.dur * 0.35f);
  float step = b.hz / kRate * 4294967296.0f, env = 1;
  uint32_t ph = 0;
  Render(c, Frames(at), Frames(b.dur * 1.6f), b.pan, b.gain, 0.5f, [&](size_t i) {
    const float a = std::min(1.0f, i / 60.0f) * env;
    env *= k;
    ph += static_cast<uint32_t>(step);
    step = std::min(step * grow, 1.5e9f);
    return sn(ph) * a;
  });
}

// A filtered noise burst, band-pass unless told otherwise.
struct Hiss {
  float dur, hz0 = 2000, hz1 = 2000, glide = 1, q = 0.7f, attack = 0.001f, decay = 0.05f;
  float gain = 0.5f, pan = 0, send = 0.2f;
  enum class Pass { kLow, kBand, kHigh } pass = Pass::kBand;

  constexpr explicit Hiss(float seconds) : dur(seconds) {}
  // Cutoff glides from `from` to `to` Hz with time constant `tau` (s).
  constexpr Hiss Sweep(float from, float to, float tau, float quality) const {
    Hiss h = *this;
    h.hz0 = from, h.hz1 = to, h.glide = tau, h.q = quality;
    return h;
  }
  // Linear rise over `a` (s), then a fall by e every `d` (s).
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

void Noise(Canvas& c, float at, const Hiss& h, uint32_t seed) {
  Rng rng(seed);
  Svf f;
  const size_t attack = std::max<size_t>(Frames(h.attack), 16);
  const float kd = Decay(h.decay), kc = Decay(h.glide);
  float env = 1, glide = 1;
  Render(c, Frames(at), Frames(h.dur), h.pan, h.gain, h.send, [&](size_t i) {
    if ((i & 7) == 0) f.Set(h.hz1 + (h.hz0 - h.hz1) * glide, h.q);
    glide *= kc;
    f.Run(rng.Noise());
    const float a = i < attack ? static_cast<float>(i) / attack : (env *= kd);
    const float y = h.pass == Hiss::Pass::kLow    ? f.low
                    : h.pass == Hiss::Pass::kBand ? f.band
                                                  : f.high;
    return y * a;
  });
}

// Sine drum: pitch falls from hz0 to hz1 (time constant `tau`, s) while the
// amplitude decays (time constant `decay`, s). Kicks, toms, thumps.
void Thump(Canvas& c, float at, float hz0, float hz1, float tau, float decay, float gain,
           float send = 0.15f) {
  const SineTable& sn = Sine();
  const float kp = Decay(tau), kd = Decay(decay);
  float glide = 1, env = 1;
  uint32_t ph = 0;
  Render(c, Frames(at), Frames(decay * 6.0f), 0, gain, send, [&](size_t i) {
    ph += Step(hz1 + (hz0 - hz1) * glide);
    glide *= kp;
    const float a = std::min(1.0f, i / 40.0f) * env;
    env *= kd;
    return sn(ph) * a;
  });
}

// ---------------------------------------------------------------------------
// Effects: a ping-pong echo and a small Freeverb-style room, fed by the send.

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

class Reverb {
 public:
  Reverb(float room, float damp) : room_(room), damp_(damp) {
    static constexpr std::array<int, 4> kComb = {1116, 1277, 1422, 1557};
    static constexpr std::array<int, 2> kAllpass = {556, 341};
    for (int ch = 0; ch < 2; ++ch) {  // the right side is a little longer, for width
      for (int i = 0; i < 4; ++i) comb_[ch][i].buf.assign(kComb[i] + ch * 23, 0.0f);
      for (int i = 0; i < 2; ++i) ap_[ch][i].buf.assign(kAllpass[i] + ch * 23, 0.0f);
    }
  }
  void Run(float in, float& l, float& r) {
    float out[2];
    for (int ch = 0; ch < 2; ++ch) {
      float acc = 0;
      for (Line& c : comb_[ch]) {
        const float y = c.buf[c.at];
        c.store = y * (1 - damp_) + c.store * damp_;
        c.buf[c.at] = in + c.store * room_;
        if (++c.at == c.buf.size()) c.at = 0;
        acc += y;
      }
      for (Line& a : ap_[ch]) {
        const float y = a.buf[a.at];
        a.buf[a.at] = acc + y * 0.5f;
        if (++a.at == a.buf.size()) a.at = 0;
        acc = y - acc;
      }
      out[ch] = acc;
    }
    l = out[0];
    r = out[1];
  }

 private:
  struct Line {
    std::vector<float> buf;
    size_t at = 0;
    float store = 0;
  };
  float room_, damp_;
  std::array<std::array<Line, 4>, 2> comb_;
  std::array<std::array<Line, 2>, 2> ap_;
};

// Mixes echo and reverb of the send into the dry signal. A looping canvas
// first runs the effects over its last seconds, so the loop starts with the
// tails its end leaves and the seam is continuous.
void ApplyFx(Canvas& c, const Fx& fx) {
  Reverb rv(fx.room, fx.damp);
  const size_t d = std::max<size_t>(Frames(fx.echoSec), 1);
  std::vector<float> el(d), er(d);
  size_t ei = 0;
  auto step = [&](size_t i, float& outL, float& outR) {
    const float inL = c.wet.l[i], inR = c.wet.r[i];
    const float yl = el[ei], yr = er[ei];
    el[ei] = 0.5f * (inL + inR) + yr * fx.echoFeedback;
    er[ei] = yl * fx.echoFeedback;
    if (++ei == d) ei = 0;
    float rl, rr;
    rv.Run(0.03f * (inL + inR + 0.5f * (yl + yr)), rl, rr);
    outL = yl * fx.echoMix + rl * fx.reverbMix;
    outR = yr * fx.echoMix + rr * fx.reverbMix;
  };
  float l, r;
  if (c.loop) {
    for (size_t i = c.n - std::min(c.n, Frames(5.0f)); i < c.n; ++i) step(i, l, r);
  }
  for (size_t i = 0; i < c.n; ++i) {
    step(i, l, r);
    c.dry.l[i] += l;
    c.dry.r[i] += r;
  }
}

int16_t ToPcm(float x) {
  const long v = std::lround(std::clamp(x, -2.0f, 2.0f) * 32767.0f);
  return static_cast<int16_t>(std::clamp(v, -32767L, 32767L));
}

// Applies the effects, scales the peak to `peak` (linear full scale) and
// converts to PCM. One-shot clips end with a 20 ms fade, so a tail cut by the
// clip length never ends in a step.
AudioClipRef Finish(const std::string& name, Canvas& c, const Fx& fx, float peak) {
  ApplyFx(c, fx);
  if (!c.loop) {
    const size_t fade = std::min(c.n, Frames(0.02f));
    for (size_t i = 0; i < fade; ++i) {
      const float g = static_cast<float>(i) / fade;
      c.dry.l[c.n - 1 - i] *= g;
      c.dry.r[c.n - 1 - i] *= g;
    }
  }
  float top = 1e-9f;
  for (size_t i = 0; i < c.n; ++i)
    top = std::max({top, std::abs(c.dry.l[i]), std::abs(c.dry.r[i])});
  const float scale = peak / top;
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->samples.resize(c.n * kAudioChannels);
  for (size_t i = 0; i < c.n; ++i) {
    clip->samples[2 * i] = ToPcm(c.dry.l[i] * scale);
    clip->samples[2 * i + 1] = ToPcm(c.dry.r[i] * scale);
  }
  return clip;
}

constexpr float kEffectPeak = 0.891f;  // -1 dBFS
constexpr float kMusicPeak = 0.501f;   // -6 dBFS, so effects sit on top

// ---------------------------------------------------------------------------
// Instruments shared by the music and the jingles.

constexpr Patch kPad = Patch().Tone(1, 0.7f, 0.5f, 1.5f).Env(0.5f, 2.0f, 0.75f, 0.6f);
constexpr Patch kFlute =
    Patch().Tone(1, 0.6f, 0.3f, 0.15f).Env(0.05f, 0.6f, 0.7f, 0.2f).Vibrato(0.005f);
constexpr Patch kMusicBox = Patch().Tone(3, 1.4f, 0.1f, 0.06f).Env(0.004f, 0.35f, 0, 0.15f);
constexpr Patch kMarimba = Patch().Tone(4, 1.8f, 0, 0.025f).Env(0.003f, 0.12f, 0, 0.06f);
constexpr Patch kBell = Patch().Tone(3.5f, 2.0f, 0.3f, 0.2f).Env(0.003f, 0.5f, 0, 0.3f);
constexpr Patch kBrass =
    Patch().Tone(1, 0.8f, 2.2f, 0.06f).Env(0.03f, 0.8f, 0.8f, 0.12f).Vibrato(0.006f);
constexpr Patch kPluckBass = Patch().Tone(1, 2.2f, 0.4f, 0.07f).Env(0.004f, 0.25f, 0.35f, 0.05f);
constexpr Patch kStab = Patch().Tone(1, 1.5f, 0.3f, 0.05f).Env(0.004f, 0.1f, 0, 0.05f);
constexpr Patch kLead =
    Patch().Tone(1, 1.8f, 1.0f, 0.15f).Env(0.01f, 0.4f, 0.6f, 0.08f).Vibrato(0.004f);

// Plays `notes` (MIDI) together, spread across the stereo field.
void Chord(Canvas& c, float at, float dur, const std::vector<int>& notes, float gain, float send,
           const Patch& p, float spread = 0.5f) {
  for (size_t i = 0; i < notes.size(); ++i) {
    const float pan = notes.size() > 1 ? spread * (2.0f * i / (notes.size() - 1) - 1) : 0;
    FmNote(c, at, dur, {MidiHz(notes[i]), gain, pan, send}, p);
  }
}

// A note of a phrase: start and length in beats (seconds for the jingles)
// and MIDI pitch.
struct Note {
  float beat, beats;
  int midi;
};

// Reads a phrase written as "C5:1 A4:.5 r:.5 F#5:2 |": pitch (letter,
// optional # or b, octave; C4 is MIDI 60) or r for a rest, then ':' and a
// length. Notes follow one another; '|' marks bars for the reader only.
std::vector<Note> Score(std::string_view text) {
  static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  std::vector<Note> notes;
  float at = 0;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '|') {
      ++i;
      continue;
    }
    const size_t colon = text.find(':', i), end = std::min(text.find(' ', i), text.size());
    float len = 0;
    std::from_chars(text.data() + colon + 1, text.data() + end, len);
    if (text[i] != 'r') {
      int midi = kSemitone[text[i] - 'A'];
      size_t k = i + 1;
      if (text[k] == '#' || text[k] == 'b') midi += text[k++] == '#' ? 1 : -1;
      midi += 12 * (text[k] - '0' + 1);
      notes.push_back({at, len, midi});
    }
    at += len;
    i = end;
  }
  return notes;
}

// ---------------------------------------------------------------------------
// Music

// Calm aquarium track: 90 BPM, 12 bars over Fmaj7 | Am7 | Bbadd9 | Cadd9,
// a flute melody (A, A', B), a music-box arpeggio, pads and bubbles.
AudioClipRef CommonMusic(const std::string& name) {
  constexpr size_t kBeat = 29400;  // frames: 90 BPM
  constexpr int kBars = 12;
  const float beat = kBeat / kRate, bar = 4 * beat;
  static const std::vector<std::vector<int>> kChords = {
      {53, 57, 60, 64}, {55, 57, 60, 64}, {53, 58, 60, 62}, {52, 55, 60, 62}};
  static const int kRoots[] = {41, 45, 46, 48};

  // Pads and bass repeat every four bars: render one cycle and tile it.
  Canvas cycle(4 * 4 * kBeat, true);
  const Patch bass = Patch().Tone(1, 0.9f, 0.3f, 0.2f).Env(0.02f, 1.2f, 0.3f, 0.3f);
  for (int b = 0; b < 4; ++b) {
    for (int n : kChords[b]) {
      FmNote(cycle, b * bar, bar, {MidiHz(n), 0.07f, -0.45f, 0.7f}, kPad.Detune(-7));
      FmNote(cycle, b * bar, bar, {MidiHz(n), 0.07f, 0.45f, 0.7f}, kPad.Detune(7));
    }
    FmNote(cycle, b * bar, 2.8f * beat, {MidiHz(kRoots[b]), 0.32f, 0, 0.15f}, bass);
    FmNote(cycle, b * bar + 3 * beat, 0.9f * beat, {MidiHz(kRoots[b] + 7), 0.22f, 0, 0.15f}, bass);
  }
  Canvas song(kBars * 4 * kBeat, true);
  Tile(cycle, song, 0, kBars / 4);

  // Music-box arpeggio in eighths: sparse in the first cycle, full after.
  static const int kArp[8] = {0, 1, 2, 3, 4, 3, 2, 1};
  for (int b = 0; b < kBars; ++b) {
    const auto& ch = kChords[b % 4];
    for (int e = 0; e < 8; ++e) {
      if (b < 4 && e % 2 == 1) continue;
      const int k = kArp[(e + (b >= 8 ? 2 : 0)) % 8];
      const int midi = (k < 4 ? ch[k] : ch[0] + 12) + 24;
      FmNote(song, b * bar + e * 0.5f * beat, 0.3f * beat,
             {MidiHz(midi), 0.045f, e % 2 ? 0.55f : -0.55f, 0.8f}, kMusicBox);
    }
  }

  static const std::vector<Note> kMelody = Score(
      "C5:1 A4:.5 C5:.5 F5:1.5 E5:.5 | E5:2 D5:.5 C5:.5 A4:1 | D5:1.5 C5:.5 D5:.5 F5:1.5 | "
      "E5:1 D5:1 C5:2 | "
      "C5:1 A4:.5 C5:.5 F5:1.5 E5:.5 | E5:2 D5:.5 C5:.5 A4:1 | D5:1 F5:1 A5:1 G5:1 | "
      "G5:1.5 E5:.5 D5:1 E5:1 | "
      "A5:2 G5:1 F5:1 | E5:1.5 C5:.5 E5:1 G5:1 | F5:1.5 D5:.5 C5:1 D5:1 | D5:1.5 E5:.5 C5:2");
  for (const Note& n : kMelody) {
    FmNote(song, n.beat * beat, n.beats * beat * 0.92f, {MidiHz(n.midi), 0.2f, 0.1f, 0.5f}, kFlute);
  }

  Rng rng(0xB0B1E5);
  for (int b = 0; b < kBars; ++b) {
    for (int cluster = rng.Int(1, 2); cluster > 0; --cluster) {
      float t = b * bar + rng.Uniform(0, bar - 0.5f);
      const float pan = rng.Uniform(-0.8f, 0.8f);
      for (int k = rng.Int(2, 4); k > 0; --k) {
        // Braced lists evaluate in order, so every compiler draws the same.
        const Blip blip{rng.Uniform(500, 1300), rng.Uniform(1.8f, 2.6f), rng.Uniform(0.05f, 0.09f),
                        rng.Uniform(0.03f, 0.06f), pan + rng.Uniform(-0.15f, 0.15f)};
        Bubble(song, t, blip);
        t += rng.Uniform(0.05f, 0.14f);
      }
    }
  }
  return Finish(name, song, Fx().Echo(0.75f * beat, 0.35f, 0.35f).Room(0.86f, 0.3f, 0.55f),
                kMusicPeak);
}

// One bar of drums for the stage track; `full` adds the snare.
void DrumBar(Canvas& c, float beat, bool full) {
  for (float k : {0.0f, 1.5f, 2.0f}) Thump(c, k * beat, 150, 48, 0.035f, 0.11f, 0.55f);
  for (int e = 0; e < 8; ++e) {
    const float gain = e % 2 ? 0.2f : 0.11f;  // open up on the off-beats
    const Hiss hat = Hiss(0.08f).Sweep(7000, 7000, 1, 0.8f).Env(0.001f, 0.018f);
    Noise(c, e * 0.5f * beat, hat.Mix(gain, 0.3f, 0.1f).Filter(Hiss::Pass::kHigh), 0x4A7 + e);
  }
  const Hiss shaker = Hiss(0.05f).Sweep(6000, 6000, 1, 1.2f).Env(0.004f, 0.012f);
  for (int s = 1; s < 16; s += 2) {
    Noise(c, s * 0.25f * beat, shaker.Mix(0.05f, -0.35f, 0.1f), 0x5AC + s);
  }
  if (!full) return;
  const Hiss snare = Hiss(0.3f).Sweep(3500, 1800, 0.05f, 0.7f).Env(0.001f, 0.07f);
  for (float k : {1.0f, 3.0f}) {
    Noise(c, k * beat, snare.Mix(0.45f, 0.05f, 0.35f), 0x5A7);
    Thump(c, k * beat, 240, 180, 0.02f, 0.045f, 0.25f, 0.3f);
  }
}

// Stage track: 120 BPM, 16 bars over C | G | Am | F. Four bars of groove,
// then a call, its answer and the call again, into a snare fill.
AudioClipRef GameMusic(const std::string& name) {
  constexpr size_t kBeat = 22050;  // frames: 120 BPM
  constexpr int kBars = 16;
  const float beat = kBeat / kRate, bar = 4 * beat;
  static const std::vector<std::vector<int>> kChords = {
      {60, 64, 67}, {59, 62, 67}, {60, 64, 69}, {60, 65, 69}};
  static const int kRoots[] = {36, 43, 45, 41};
  static const int kBassLine[8] = {0, 0, 12, 0, 7, 0, 12, 7};

  Canvas cycle(4 * 4 * kBeat, true);
  for (int b = 0; b < 4; ++b) {
    const float t0 = b * bar;
    for (int e = 0; e < 8; ++e) {
      FmNote(cycle, t0 + e * 0.5f * beat, 0.4f * beat,
             {MidiHz(kRoots[b] + kBassLine[e]), e == 0 ? 0.42f : 0.32f, 0, 0.05f}, kPluckBass);
    }
    for (int k = 0; k < 4; ++k) {
      Chord(cycle, t0 + (k + 0.5f) * beat, 0.25f * beat, kChords[b], 0.06f, 0.3f, kStab, 0.35f);
    }
    for (int s = 0; s < 16; ++s) {
      const int midi = kChords[b][s % 3] + 12 * (1 + (s / 3) % 2);
      FmNote(cycle, t0 + s * 0.25f * beat, 0.2f * beat,
             {MidiHz(midi), s % 4 == 0 ? 0.06f : 0.04f, s % 2 ? 0.6f : -0.6f, 0.35f}, kMarimba);
    }
  }
  Canvas light(4 * kBeat, true), full(4 * kBeat, true);
  DrumBar(light, beat, false);
  DrumBar(full, beat, true);

  Canvas song(kBars * 4 * kBeat, true);
  Tile(cycle, song, 0, kBars / 4);
  Tile(light, song, 0, 4);
  Tile(full, song, 4 * light.n, kBars - 4);
  const Hiss roll = Hiss(0.2f).Sweep(3500, 1800, 0.05f, 0.7f).Env(0.001f, 0.05f);
  for (int s = 0; s < 8; ++s) {  // fill over the last two beats, swelling
    const float t = (kBars - 1) * bar + (2 + s * 0.25f) * beat;
    Noise(song, t, roll.Mix(0.12f + 0.04f * s, 0.05f * s - 0.2f, 0.3f), 0x5A8 + s);
  }

  static const std::vector<Note> kCall = Score(
      "E5:.5 G5:.5 C6:1 B5:.5 G5:.5 E5:1 | D5:.5 G5:.5 B5:1 A5:.5 G5:.5 D5:1 | "
      "C5:.5 E5:.5 A5:1 G5:.5 E5:.5 C5:.5 E5:.5 | F5:1.5 E5:.5 D5:.5 C5:.5 D5:1");
  static const std::vector<Note> kAnswer = Score(
      "E5:.5 G5:.5 C6:1 D6:.5 C6:.5 G5:1 | B5:1 A5:.5 G5:.5 D6:1.5 B5:.5 | "
      "C6:1 B5:.5 A5:.5 E5:1 A5:1 | A5:.5 G5:.5 F5:.5 E5:.5 D5:1 G5:1");
  auto phrase = [&](const std::vector<Note>& notes, int startBar, int shift, float gain) {
    for (const Note& n : notes) {
      FmNote(song, startBar * bar + n.beat * beat, n.beats * beat * 0.85f,
             {MidiHz(n.midi + shift), gain, shift ? -0.3f : 0.15f, 0.35f}, kLead);
    }
  };
  phrase(kCall, 4, 0, 0.2f);
  phrase(kAnswer, 8, 0, 0.2f);
  phrase(kCall, 12, 0, 0.2f);
  phrase(kCall, 12, -12, 0.1f);  // doubled an octave down the second time
  return Finish(name, song, Fx().Echo(0.75f * beat, 0.25f, 0.18f).Room(0.8f, 0.4f, 0.3f),
                kMusicPeak);
}

// ---------------------------------------------------------------------------
// Effects

AudioClipRef Button(const std::string& name) {
  Canvas c(Frames(0.25f), false);
  Thump(c, 0, 1100, 520, 0.012f, 0.022f, 0.8f, 0.2f);
  const Hiss tick = Hiss(0.01f).Sweep(4000, 4000, 1, 1).Env(0.0005f, 0.002f);
  Noise(c, 0, tick.Mix(0.25f, 0, 0), 0xC11C);
  return Finish(name, c, Fx().Room(0.5f, 0.5f, 0.15f), kEffectPeak);
}

AudioClipRef AppearEffect(const std::string& name) {
  Canvas c(Frames(1.9f), false);
  const Hiss whoosh = Hiss(0.9f).Sweep(300, 5000, 0.3f, 3).Env(0.35f, 0.18f);
  Noise(c, 0, whoosh.Mix(0.6f, 0, 0.5f), 0xA99E);
  static const int kSparkle[] = {84, 88, 91, 96, 100, 103, 108};
  for (int i = 0; i < 7; ++i) {
    FmNote(c, 0.25f + i * 0.06f, 0.05f, {MidiHz(kSparkle[i]), 0.16f, i % 2 ? 0.6f : -0.6f, 0.7f},
           kBell);
  }
  return Finish(name, c, Fx().Echo(0.12f, 0.4f, 0.4f).Room(0.85f, 0.2f, 0.5f), kEffectPeak);
}

AudioClipRef CompletionTrue(const std::string& name) {
  Canvas c(Frames(2.3f), false);
  static const int kRun[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    FmNote(c, i * 0.12f, 0.11f, {MidiHz(kRun[i]), 0.3f, -0.2f + 0.13f * i, 0.4f}, kMarimba);
    FmNote(c, i * 0.12f, 0.1f, {MidiHz(kRun[i]), 0.22f, 0.1f, 0.4f}, kLead);
  }
  Chord(c, 0.5f, 1.0f, {72, 76, 79, 84}, 0.16f, 0.5f, kBrass);
  Chord(c, 0.5f, 0.05f, {88, 91, 96}, 0.12f, 0.7f, kBell, 0.8f);
  FmNote(c, 0.5f, 1.0f, {MidiHz(48), 0.3f, 0, 0.2f}, kPluckBass);
  return Finish(name, c, Fx().Echo(0.15f, 0.3f, 0.2f).Room(0.8f, 0.4f, 0.4f), kEffectPeak);
}

AudioClipRef CompletionFalse(const std::string& name) {
  Canvas c(Frames(2.6f), false);
  // Four falling semitones, the last one held and wavering.
  static const int kFall[] = {67, 66, 65, 64};
  const Patch sad = kBrass.Tone(1, 0.8f, 1.4f, 0.06f);
  for (int i = 0; i < 4; ++i) {
    const float dur = i == 3 ? 1.0f : 0.32f;
    FmNote(c, i * 0.38f, dur, {MidiHz(kFall[i]), 0.35f, 0, 0.35f},
           i == 3 ? sad.Vibrato(0.02f) : sad);
    FmNote(c, i * 0.38f, dur, {MidiHz(kFall[i] - 12), 0.2f, 0, 0.3f}, sad);
  }
  return Finish(name, c, Fx().Room(0.75f, 0.5f, 0.3f), kEffectPeak);
}

AudioClipRef Eatten(const std::string& name) {
  Canvas c(Frames(0.45f), false);
  // The bite, a short bright crunch; then the gulp, a falling wet tone.
  const Hiss bite = Hiss(0.05f).Sweep(2500, 900, 0.02f, 2).Env(0.001f, 0.012f);
  Noise(c, 0, bite.Mix(0.7f, 0, 0.1f), 0xEA7);
  Thump(c, 0.03f, 420, 130, 0.05f, 0.06f, 0.8f, 0.25f);
  Bubble(c, 0.16f, {260, 2.2f, 0.07f, 0.35f, 0.1f});
  return Finish(name, c, Fx().Room(0.5f, 0.6f, 0.15f), kEffectPeak);
}

AudioClipRef Coin(const std::string& name) {
  Canvas c(Frames(0.8f), false);
  const Patch ding = Patch().Tone(2, 1.2f, 0.2f, 0.05f).Env(0.001f, 0.25f, 0, 0.03f);
  FmNote(c, 0, 0.07f, {MidiHz(83), 0.4f, -0.1f, 0.3f}, ding);  // B5, then up a fourth
  FmNote(c, 0.07f, 0.5f, {MidiHz(88), 0.5f, 0.1f, 0.35f}, ding);
  FmNote(c, 0.07f, 0.05f, {MidiHz(100), 0.12f, 0.3f, 0.5f}, kBell);
  return Finish(name, c, Fx().Room(0.6f, 0.3f, 0.2f), kEffectPeak);
}

AudioClipRef Defense(const std::string& name) {
  Canvas c(Frames(1.6f), false);
  // A low hum whose tone opens up, detuned pairs beating against each other.
  const Patch hum = Patch().Tone(1, 0.3f, 1.2f, 0.4f).Env(0.25f, 1, 1, 0.25f).Vibrato(0.01f);
  for (float cents : {-12.0f, 12.0f}) {
    FmNote(c, 0, 0.9f, {MidiHz(45), 0.25f, cents / 24, 0.3f}, hum.Detune(cents));
    FmNote(c, 0, 0.9f, {MidiHz(52), 0.15f, -cents / 24, 0.3f}, hum.Detune(cents));
  }
  // The shimmer: slow glassy partials over it.
  const Patch glass = kBell.Env(0.2f, 0.5f, 0.6f, 0.3f);
  for (int i = 0; i < 5; ++i) {
    FmNote(c, 0.05f * i, 0.8f, {MidiHz(81 + 7 * (i % 3)), 0.05f, 0.4f * (i - 2), 0.7f},
           glass.Detune(4.0f * i));
  }
  return Finish(name, c, Fx().Echo(0.09f, 0.5f, 0.3f).Room(0.8f, 0.4f, 0.4f), kEffectPeak);
}

AudioClipRef PassFish3(const std::string& name) {
  Canvas c(Frames(1.4f), false);
  Rng rng(0xF15B);
  for (int i = 0; i < 7; ++i) {  // the escort swims in on a trail of bubbles
    Bubble(c, i * 0.06f,
           {rng.Uniform(400, 900), rng.Uniform(1.8f, 2.5f), 0.07f, 0.2f, -0.8f + 0.22f * i});
  }
  static const int kHello[] = {79, 84, 88, 91};
  for (int i = 0; i < 4; ++i) {
    const float at = 0.15f + i * 0.1f, pan = -0.4f + 0.25f * i;
    FmNote(c, at, i == 3 ? 0.3f : 0.08f, {MidiHz(kHello[i]), 0.25f, pan, 0.4f}, kFlute);
    FmNote(c, at, 0.05f, {MidiHz(kHello[i]), 0.25f, pan, 0.4f}, kMarimba);
  }
  return Finish(name, c, Fx().Echo(0.1f, 0.3f, 0.2f).Room(0.7f, 0.4f, 0.3f), kEffectPeak);
}

AudioClipRef Magnet(const std::string& name) {
  Canvas c(Frames(1.1f), false);
  const SineTable& sn = Sine();
  Svf f;
  uint32_t p1 = 0, p2 = 0, lfo = 0;
  const size_t len = Frames(0.95f);
  // A buzzy tone through a resonant filter that wobbles ever faster while
  // the pitch rises.
  Render(c, 0, len, 0, 0.7f, 0.3f, [&](size_t i) {
    const float t = static_cast<float>(i) / len;
    const float wob = sn(lfo);
    lfo += Step(6.0f + 10.0f * t);
    if ((i & 7) == 0) f.Set(600.0f + 1600.0f * (0.5f + 0.5f * wob), 4.0f);
    const float buzz = sn(p1 + Turns(0.5f * sn(p1))) + 0.7f * sn(p2 + Turns(0.4f * sn(p2)));
    const float hz = 110.0f * (1.0f + 0.5f * t);
    p1 += Step(hz);
    p2 += Step(hz * 1.503f);
    f.Run(buzz);
    const float env =
        std::min(1.0f, i / (0.05f * kRate)) * std::min(1.0f, (len - i) / (0.2f * kRate));
    return (0.6f * f.band + 0.15f * f.low) * env;
  });
  return Finish(name, c, Fx().Room(0.6f, 0.4f, 0.2f), kEffectPeak);
}

// Sub thump plus a roar whose brightness falls away. `size` scales length.
void Boom(Canvas& c, float at, float size, uint32_t seed) {
  Thump(c, at, 110, 32, 0.12f, 0.3f * size, 0.9f, 0.2f);
  const Hiss roar =
      Hiss(1.6f * size).Sweep(5000, 150, 0.18f * size, 0.7f).Env(0.003f, 0.35f * size);
  Noise(c, at, roar.Mix(1.1f, 0, 0.4f).Filter(Hiss::Pass::kLow), seed);
}

AudioClipRef Bomb(const std::string& name) {
  Canvas c(Frames(2.4f), false);
  const Hiss fuse = Hiss(0.7f).Sweep(7000, 5000, 1, 1.5f).Env(0.02f, 5);
  Noise(c, 0, fuse.Mix(0.18f, -0.2f, 0.1f), 0xF05E);
  Rng rng(0xC4AC);
  const Hiss spark = Hiss(0.01f).Sweep(3000, 3000, 1, 2).Env(0.0005f, 0.002f);
  for (int i = 0; i < 18; ++i) {  // the fuse crackles
    const uint32_t seed = rng.Next();
    const float at = rng.Uniform(0, 0.66f), gain = rng.Uniform(0.3f, 0.6f);
    Noise(c, at, spark.Mix(gain, rng.Uniform(-0.4f, 0.2f), 0.1f), seed);
  }
  Boom(c, 0.7f, 1.0f, 0xB00A);
  return Finish(name, c, Fx().Room(0.85f, 0.5f, 0.35f), kEffectPeak);
}

AudioClipRef Explosion(const std::string& name) {
  Canvas c(Frames(2.5f), false);
  Boom(c, 0, 1.25f, 0xE8B0);
  Rng rng(0xDEB5);
  const Hiss debris = Hiss(0.03f).Sweep(2500, 1200, 0.02f, 1.5f).Env(0.001f, 0.008f);
  for (int i = 0; i < 24; ++i) {  // debris, thinning out
    const uint32_t seed = rng.Next();
    const float at = 0.05f + 0.9f * std::pow(rng.Uniform(0, 1), 1.5f);
    const float gain = rng.Uniform(0.1f, 0.35f);
    Noise(c, at, debris.Mix(gain, rng.Uniform(-0.8f, 0.8f), 0.3f), seed);
  }
  return Finish(name, c, Fx().Room(0.88f, 0.5f, 0.45f), kEffectPeak);
}

AudioClipRef Boast(const std::string& name) {
  Canvas c(Frames(3.0f), false);
  // Ta-ta-ta taaa, ta-taaa (times in seconds), in fourths, then the chord
  // with a sparkle on top.
  static const std::vector<Note> kFanfare = Score("G4:.2 G4:.2 G4:.2 C5:.55 E5:.2 G5:1.2");
  for (const Note& n : kFanfare) {
    FmNote(c, n.beat, 0.85f * n.beats, {MidiHz(n.midi), 0.3f, -0.15f, 0.35f}, kBrass);
    FmNote(c, n.beat, 0.85f * n.beats, {MidiHz(n.midi - 5), 0.18f, 0.2f, 0.35f}, kBrass);
  }
  Chord(c, 1.35f, 1.0f, {60, 64, 67, 72}, 0.12f, 0.4f, kBrass, 0.6f);
  FmNote(c, 1.35f, 1.0f, {MidiHz(36), 0.3f, 0, 0.2f}, kPluckBass);
  Thump(c, 1.35f, 160, 55, 0.04f, 0.15f, 0.4f, 0.4f);
  for (int i = 0; i < 6; ++i) {
    const float pan = i % 2 ? 0.7f : -0.7f;
    FmNote(c, 1.35f + 0.07f * i, 0.05f, {MidiHz(96 + 2 * i + (i % 2) * 3), 0.08f, pan, 0.7f},
           kBell);
  }
  return Finish(name, c, Fx().Echo(0.14f, 0.3f, 0.2f).Room(0.82f, 0.4f, 0.4f), kEffectPeak);
}

struct Entry {
  const char* name;
  AudioClipRef (*make)(const std::string&);
};

constexpr Entry kClips[] = {
    {"CommonMusic_Clip", CommonMusic},
    {"GameMusic_Clip", GameMusic},
    {"Button_Clip", Button},
    {"Appear_Effect_Clip", AppearEffect},
    {"Completion_true_Clip", CompletionTrue},
    {"Completion_false_Clip", CompletionFalse},
    {"Eatten_Clip", Eatten},
    {"Coin_Clip", Coin},
    {"Defense_Clip", Defense},
    {"PassFish3_Clip", PassFish3},
    {"Magnet_Clip", Magnet},
    {"Bomb_Clip", Bomb},
    {"Explosion_Clip", Explosion},
    {"Boast_Clip", Boast},
};

}  // namespace

std::vector<std::string> AllClipNames() {
  std::vector<std::string> names;
  for (const Entry& e : kClips) names.emplace_back(e.name);
  return names;
}

AudioClipRef SynthesizeClip(const std::string& name) {
  for (const Entry& e : kClips) {
    if (name == e.name) return e.make(name);
  }
  return nullptr;
}

}  // namespace tl
