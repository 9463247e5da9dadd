#include "art/SoundDsp.h"

#include <cstdlib>
#include <memory>

namespace tl::synth {

Wave::Wave(float index) {
  for (size_t i = 0; i < t_.size(); ++i) {
    const double x = 2.0 * std::numbers::pi * static_cast<double>(i) / (t_.size() - 1);
    t_[i] = static_cast<float>(std::sin(x + index * std::sin(x)));
  }
}

const Wave& Sine() {
  static const Wave sine(0);
  return sine;
}

void Svf::Set(float hz, float q) {
  const float g = std::tan(kPi * std::clamp(hz, 10.0f, 0.45f * kRate) / kRate);
  k_ = 1.0f / q;
  a1_ = 1.0f / (1.0f + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

std::array<float, 2> Pan(float pan, float gain) {
  const float a = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * kPi;
  const float g = gain * std::numbers::sqrt2_v<float>;  // unity in the centre
  return {std::cos(a) * g, std::sin(a) * g};
}

namespace {

// An FM note at unit gain, made in runs of frames in order: the envelope
// of Envelope, in three runs so the inner loops carry no branch on it.
template <bool kVibrato>
class FmVoice {
 public:
  FmVoice(float hz, size_t attack, size_t off, const Patch& p)
      : p_(p),
        attack_(attack),
        off_(off),
        step_(Step(hz)),
        mstep_(Step(hz * p.ratio)),
        ki_(Decay(p.indexTau)),
        kd_(Decay(p.decayTau)),
        kr_(Decay(p.release)),
        inv_(1.0f / static_cast<float>(attack)) {}

  // Writes frames [i, i + n) to out; i is the frame after the last run's.
  void Run(size_t i, float* out, size_t n) {
    size_t k = 0;
    for (const size_t end = std::min(n, attack_ > i ? attack_ - i : 0); k < end; ++k) {
      out[k] = Fm(i + k, static_cast<float>(i + k) * inv_);
    }
    for (const size_t end = std::min(n, off_ > i ? off_ - i : 0); k < end; ++k) {
      out[k] = Fm(i + k, p_.sustain + (1 - p_.sustain) * dec_);
      dec_ *= kd_;
    }
    for (; k < n; ++k) {
      out[k] = Fm(i + k, (p_.sustain + (1 - p_.sustain) * dec_) * rel_);
      dec_ *= kd_;
      rel_ *= kr_;
    }
  }

 private:
  float Fm(size_t i, float env) {
    const Wave& sn = *sine_;
    const float index = p_.index1 + (p_.index0 - p_.index1) * ix_;
    ix_ *= ki_;
    // The modulator needs no interpolation: its error is scaled down by the
    // index, far below hearing.
    const float out = sn(pc_ + Turns(index * kToTurns * sn.Nearest(pm_))) * env;
    pm_ += mstep_;
    pc_ += step_;
    if constexpr (kVibrato) {
      const float vib = p_.vibrato * sn.Nearest(pl_) * std::min(1.0f, i * kVibFade);
      pc_ += static_cast<uint32_t>(static_cast<int32_t>(vib * static_cast<float>(step_)));
      pl_ += kLfoStep;
    }
    return out;
  }

  static constexpr float kToTurns = 1.0f / (2.0f * kPi);
  static constexpr float kVibFade = 1.0f / (0.5f * kRate);  // the vibrato's fade-in
  inline static const uint32_t kLfoStep = Step(5.2f);
  const Wave* sine_ = &Sine();
  Patch p_;
  size_t attack_, off_;
  uint32_t step_, mstep_, pc_ = 0, pm_ = 0, pl_ = 0;
  float ki_, kd_, kr_, inv_, ix_ = 1, dec_ = 1, rel_ = 1;
};

}  // namespace

struct NoteTake {
  float hz;
  Patch patch;
  size_t attack, off, len;    // frames: attack, note-off, whole note with its tail
  bool tiled = false;         // played in a part that is tiled: kept
  std::vector<float> frames;  // a kept note, once made

  // Runs f with a fresh FmVoice for this note.
  template <class F>
  void WithVoice(F&& f) const {
    if (patch.vibrato != 0) {
      f(FmVoice<true>(hz, attack, off, patch));
    } else {
      f(FmVoice<false>(hz, attack, off, patch));
    }
  }
};

namespace {

void AddRun(size_t n, const float* __restrict l, const float* __restrict r, float gl, float gr,
            float sl, float sr, float* __restrict dl, float* __restrict dr, float* __restrict wet) {
  for (size_t i = 0; i < n; ++i) {
    dl[i] += l[i] * gl;
    dr[i] += r[i] * gr;
    wet[i] += l[i] * sl + r[i] * sr;
  }
}

}  // namespace

void Mix(Canvas& c, size_t start, size_t len, std::unique_ptr<Source> voice, float gl, float gr,
         float send) {
  if (c.n == 0) return;
  if (c.loop) {
    start %= c.n;
    len = std::min(len, c.n);  // longer would overlap the voice with itself
  } else {
    if (start >= c.n) return;
    len = std::min(len, c.n - start);
  }
  if (len == 0) return;
  // Half of each side goes to the mono send, so a centred voice sends `send`.
  Canvas::Entry e;
  e.start = start, e.len = len, e.gl = gl, e.gr = gr;
  e.sl = 0.5f * gl * send, e.sr = 0.5f * gr * send;
  e.voice = std::move(voice);
  c.mixed_.push_back(std::move(e));
}

void Tile(Canvas&& part, Canvas& dst, size_t at, int count) {
  if (count <= 0 || part.n == 0) return;
  for (Canvas::Entry& e : part.mixed_) {  // read once for every copy and pass
    if (e.voice) e.voice->Keep(e.len);
  }
  Canvas::Entry e;
  e.start = at;
  e.part = std::make_unique<Canvas>(std::move(part));
  e.count = count;
  dst.mixed_.push_back(std::move(e));
}

namespace {

// Calls f(pos, offset, run) for each stretch of canvas frames [pos, pos + run)
// inside [from, to) that frames [offset, offset + run) of a piece `len`
// frames long placed at `start` fall on, wrapping modulo n.
template <class F>
void Overlaps(size_t start, size_t len, size_t n, size_t from, size_t to, F&& f) {
  for (size_t done = 0; done < len;) {
    const size_t at = (start + done) % n;
    const size_t run = std::min(len - done, n - at);
    const size_t lo = std::max(at, from), hi = std::min(at + run, to);
    if (lo < hi) f(lo, done + (lo - at), hi - lo);
    done += run;
  }
}

}  // namespace

void Canvas::Render(size_t from, size_t count, float* l, float* r, float* wet) {
  const size_t to = from + count;
  std::vector<float> vl, vr, pw;
  for (Entry& e : mixed_) {
    if (e.voice) {
      Overlaps(e.start, e.len, n, from, to, [&](size_t pos, size_t offset, size_t run) {
        const float *left = e.voice->Held(), *right;
        if (left) {
          left += offset;
          right = left;
        } else {
          vl.resize(run);
          vr.resize(run);
          e.voice->Read(offset, run, vl.data(), vr.data());
          left = vl.data();
          right = e.voice->Stereo() ? vr.data() : left;
        }
        const size_t k = pos - from;
        AddRun(run, left, right, e.gl, e.gr, e.sl, e.sr, l + k, r + k, wet + k);
      });
      continue;
    }
    Canvas& part = *e.part;
    for (int copy = 0; copy < e.count; ++copy) {
      Overlaps(e.start + copy * part.n, part.n, n, from, to,
               [&](size_t pos, size_t offset, size_t run) {
                 // The part's own sum first, then added whole, as if the part
                 // had been rendered on its own and laid over this canvas.
                 vl.assign(run, 0.0f);
                 vr.assign(run, 0.0f);
                 pw.assign(run, 0.0f);
                 part.Render(offset, run, vl.data(), vr.data(), pw.data());
                 const size_t k = pos - from;
                 for (size_t i = 0; i < run; ++i) {
                   l[k + i] += vl[i];
                   r[k + i] += vr[i];
                   wet[k + i] += pw[i];
                 }
               });
    }
  }
}

void Canvas::Clear() {
  mixed_.clear();
  mixed_.shrink_to_fit();
  notes.clear();
}

namespace {

// Calls f(i, level) for each of `len` frames of a note: a linear attack over
// `attack` frames, then an exponential decay toward `sustain` (factor `kd`
// per frame), and from frame `off` an exponential release (factor `kr`).
// Three runs, so the inner loops carry no branches.
template <class F>
void Envelope(size_t len, size_t attack, size_t off, float sustain, float kd, float kr, F&& f) {
  const float inv = 1.0f / static_cast<float>(attack);
  size_t i = 0;
  for (const size_t end = std::min(attack, len); i < end; ++i) f(i, static_cast<float>(i) * inv);
  float dec = 1, rel = 1;
  for (const size_t end = std::min(off, len); i < end; ++i) {
    f(i, sustain + (1 - sustain) * dec);
    dec *= kd;
  }
  for (; i < len; ++i) {
    f(i, (sustain + (1 - sustain) * dec) * rel);
    dec *= kd;
    rel *= kr;
  }
}

// An FM note (an FmVoice) made as it is read. A read that goes back starts
// the note again.
template <class Voice>
class FmStream final : public Source {
 public:
  explicit FmStream(const Voice& voice) : start_(voice), now_(voice) {}
  void Read(size_t from, size_t count, float* l, float*) override {
    if (from < at_) {
      now_ = start_;
      at_ = 0;
    }
    std::array<float, 1024> skipped;
    while (at_ < from) {
      const size_t n = std::min(from - at_, skipped.size());
      now_.Run(at_, skipped.data(), n);
      at_ += n;
    }
    now_.Run(at_, l, count);
    at_ += count;
  }
  bool Stereo() const override { return false; }

 private:
  Voice start_, now_;
  size_t at_ = 0;
};

// A voice playing a NoteTake: from the kept frames, or made as it is read.
class NoteVoice final : public Source {
 public:
  explicit NoteVoice(std::shared_ptr<NoteTake> take) : take_(std::move(take)) {}
  void Read(size_t from, size_t count, float* l, float* r) override {
    if (!stream_) {
      take_->WithVoice([&](const auto& voice) {
        stream_ = std::make_unique<FmStream<std::decay_t<decltype(voice)>>>(voice);
      });
    }
    stream_->Read(from, count, l, r);
  }
  bool Stereo() const override { return false; }
  void Keep(size_t) override { take_->tiled = true; }
  const float* Held() override {
    if (!take_->tiled) return nullptr;
    if (take_->frames.empty()) {
      take_->frames.resize(take_->len);
      take_->WithVoice([&](auto voice) { voice.Run(0, take_->frames.data(), take_->len); });
    }
    return take_->frames.data();
  }

 private:
  std::shared_ptr<NoteTake> take_;
  std::unique_ptr<Source> stream_;
};

// A stereo voice kept at half rate: full-rate frame 2m is half-rate frame
// m, frame 2m + 1 the mean of m and m + 1. Kept made, since the voices that
// use it are long and sit in tiled parts that are read several times over.
class HalfRate final : public Source {
 public:
  HalfRate(std::vector<float> l, std::vector<float> r) : l_(std::move(l)), r_(std::move(r)) {}
  void Read(size_t from, size_t count, float* l, float* r) override {
    for (size_t i = 0; i < count; ++i) {
      const size_t j = from + i, m = j / 2;
      if (j % 2 == 0) {
        l[i] = l_[m];
        r[i] = r_[m];
      } else {
        l[i] = 0.5f * (l_[m] + l_[m + 1]);
        r[i] = 0.5f * (r_[m] + r_[m + 1]);
      }
    }
  }
  bool Stereo() const override { return true; }

 private:
  std::vector<float> l_, r_;  // 1 + (frames - 1) / 2 frames
};

}  // namespace

void FmNote(Canvas& c, float at, float dur, const Voice& v, const Patch& p) {
  const float hz = v.hz * std::exp2(p.detuneCents / 1200.0f);
  const std::array<float, 12> key = {hz,        dur,        p.ratio,   p.index0,
                                     p.index1,  p.indexTau, p.attack,  p.decayTau,
                                     p.sustain, p.release,  p.vibrato, p.detuneCents};
  std::shared_ptr<NoteTake>& take = c.notes[key];
  if (!take) {
    const size_t attack = std::max<size_t>(Frames(p.attack), 32);
    const size_t off = std::max(Frames(dur), attack);
    take = std::make_shared<NoteTake>();
    take->hz = hz, take->patch = p, take->attack = attack, take->off = off;
    take->len = off + Frames(p.release * 4.6f);
  }
  const auto [gl, gr] = Pan(v.pan, v.gain);
  Mix(c, Frames(at), take->len, std::make_unique<NoteVoice>(take), gl, gr, v.send);
}

void PadChord(Canvas& c, float at, float dur, const std::vector<int>& notes, float gain,
              float cents, float send) {
  // Rendered at half rate and interpolated up: the pad is soft, its
  // partials stay far below the half-rate Nyquist, and it is the longest
  // voice in the music.
  static const Wave pad(0.6f);
  constexpr size_t kMax = 8;
  const size_t count = std::min(notes.size(), kMax);
  std::array<uint32_t, kMax> stepL{}, stepR{}, phL{}, phR{};
  for (size_t k = 0; k < count; ++k) {
    stepL[k] = 2 * Step(MidiHz(notes[k] - cents / 100));
    stepR[k] = 2 * Step(MidiHz(notes[k] + cents / 100));
    phR[k] = Turns(0.25f * k);  // the two sides start apart, for width
  }
  constexpr float kAttack = 0.5f, kDecay = 2.0f, kSustain = 0.8f, kRelease = 0.6f;
  const size_t off = Frames(dur) / 2, half = off + Frames(kRelease * 4.6f) / 2 + 1;
  std::vector<float> hl(half), hr(half);
  Envelope(half, Frames(kAttack) / 2, off, kSustain, Decay(kDecay / 2), Decay(kRelease / 2),
           [&](size_t i, float env) {
             float sl = 0, sr = 0;
             for (size_t k = 0; k < count; ++k) {
               sl += pad(phL[k]);
               sr += pad(phR[k]);
               phL[k] += stepL[k];
               phR[k] += stepR[k];
             }
             hl[i] = sl * env;
             hr[i] = sr * env;
           });
  Mix(c, Frames(at), 2 * half - 1, std::make_unique<HalfRate>(std::move(hl), std::move(hr)), gain,
      gain, send);
}

void Bubble(Canvas& c, float at, const Blip& b) {
  const Wave& sn = Sine();
  const float grow = std::pow(b.rise, 1.0f / Frames(b.dur)), k = Decay(b.dur * 0.35f);
  float step = b.hz / kRate * 4294967296.0f, env = 1;
  uint32_t ph = 0;
  Render(c, Frames(at), Frames(b.dur * 1.6f), b.pan, b.gain, 0.5f, [=, &sn](size_t i) mutable {
    const float a = std::min(1.0f, i / 60.0f) * env;
    env *= k;
    ph += static_cast<uint32_t>(step);
    step = std::min(step * grow, 1.5e9f);
    return sn(ph) * a;
  });
}

void Noise(Canvas& c, float at, const Hiss& h, uint32_t seed) {
  Rng rng(seed);
  Svf f;
  const size_t attack = std::max<size_t>(Frames(h.attack), 16);
  const float kd = Decay(h.decay), kc = Decay(h.glide);
  float env = 1, glide = 1;
  Render(c, Frames(at), Frames(h.dur), h.pan, h.gain, h.send, [=](size_t i) mutable {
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

void Thump(Canvas& c, float at, float hz0, float hz1, float tau, float decay, float gain,
           float send) {
  const Wave& sn = Sine();
  const float kp = Decay(tau), kd = Decay(decay);
  float glide = 1, env = 1;
  uint32_t ph = 0;
  Render(c, Frames(at), Frames(decay * 6.0f), 0, gain, send, [=, &sn](size_t i) mutable {
    ph += Step(hz1 + (hz0 - hz1) * glide);
    glide *= kp;
    const float a = std::min(1.0f, i / 40.0f) * env;
    env *= kd;
    return sn(ph) * a;
  });
}

namespace {

// One side of a Freeverb-style room over a half-rate mono signal: four
// damped combs in parallel, then two allpasses in series. `spread`
// lengthens the delays, so the two sides differ and the tail is wide. The
// signal is fed in pieces of any length; the output is the same however it
// is cut, so only a piece at a time needs to exist.
//
// The combs run in blocks no longer than their shortest delay: what a block
// reads was written at least one delay earlier, so only the combs' one-pole
// damping is a per-sample recursion, and the rest vectorises.
class RoomSide {
 public:
  RoomSide(float room, float damp, size_t spread) : room_(room), damp_(damp) {
    for (size_t k = 0; k < 4; ++k) line_[k].assign(kComb[k] + spread, 0.0f);
    for (size_t k = 0; k < 2; ++k) pass_[k].assign(kAllpass[k] + spread, 0.0f);
  }

  // Writes the room's answer to in[0, len) into out[0, len).
  void Run(const float* in, float* out, size_t len) {
    Combs(in, out, len);
    for (size_t k = 0; k < 2; ++k) Allpass(pass_[k], passAt_[k], out, len);
  }

 private:
  // Freeverb's delays, in frames at half rate.
  static constexpr std::array<size_t, 4> kComb = {558, 638, 711, 778};
  static constexpr std::array<size_t, 2> kAllpass = {278, 170};
  static constexpr size_t kBlock = 128;

  void Combs(const float* in, float* out, size_t len) {
    float s0 = s_[0], s1 = s_[1], s2 = s_[2], s3 = s_[3];  // in registers
    const float damp = damp_;
    std::array<std::array<float, kBlock>, 4> damped;
    for (size_t i = 0; i < len;) {
      size_t n = std::min(kBlock, len - i);
      for (size_t k = 0; k < 4; ++k) n = std::min(n, line_[k].size() - at_[k]);  // no wrap
      const float* y0 = line_[0].data() + at_[0];
      const float* y1 = line_[1].data() + at_[1];
      const float* y2 = line_[2].data() + at_[2];
      const float* y3 = line_[3].data() + at_[3];
      for (size_t j = 0; j < n; ++j) {
        damped[0][j] = s0 = y0[j] + (s0 - y0[j]) * damp;
        damped[1][j] = s1 = y1[j] + (s1 - y1[j]) * damp;
        damped[2][j] = s2 = y2[j] + (s2 - y2[j]) * damp;
        damped[3][j] = s3 = y3[j] + (s3 - y3[j]) * damp;
      }
      float* o = out + i;
      const float* x = in + i;
      for (size_t j = 0; j < n; ++j) o[j] = y0[j] + y1[j] + y2[j] + y3[j];
      for (size_t k = 0; k < 4; ++k) {
        float* w = line_[k].data() + at_[k];
        for (size_t j = 0; j < n; ++j) w[j] = x[j] + damped[k][j] * room_;
        at_[k] += n;
        if (at_[k] == line_[k].size()) at_[k] = 0;
      }
      i += n;
    }
    s_ = {s0, s1, s2, s3};
  }

  static void Allpass(std::vector<float>& buf, size_t& j, float* io, size_t len) {
    for (size_t i = 0; i < len;) {
      const size_t n = std::min(len - i, buf.size() - j);
      float* v = io + i;
      float* b = buf.data() + j;
      for (size_t t = 0; t < n; ++t) {
        const float y = b[t];
        b[t] = v[t] + y * 0.5f;
        v[t] = y - v[t];
      }
      j += n;
      if (j == buf.size()) j = 0;
      i += n;
    }
  }

  float room_, damp_;
  std::array<std::vector<float>, 4> line_;
  std::array<size_t, 4> at_{};
  std::array<float, 4> s_{};  // the combs' damping states
  std::array<std::vector<float>, 2> pass_;
  std::array<size_t, 2> passAt_{};
};

// Renders the canvas a piece at a time, mixes echo and reverb of the send
// into the dry signal and hands each finished piece to sink(first, count, l,
// r) in order. The reverb runs at half rate, fed pairs of frames: its tail is
// dark anyway, and it is the biggest loop at start-up. A looping canvas first
// replays its last seconds through the effects, so the loop starts with the
// tails its end leaves and the seam is continuous. One-shot canvases end
// with a 20 ms fade.
//
// Everything runs in pieces of kPiece frames, so the working memory stays
// small next to a half-minute canvas.
template <class Sink>
void RenderWithFx(Canvas& c, const Fx& fx, Sink&& sink) {
  // The replayed stretch: long enough for the echo to fall below -50 dB,
  // and even, so the half-rate pairs line up with the main pass.
  const size_t warm = c.loop ? std::min(c.n, Frames(3.0f)) & ~size_t{1} : 0;
  const size_t d = std::max<size_t>(Frames(fx.echoSec), 1);
  constexpr size_t kPiece = 8192;  // frames; even, so pieces hold whole pairs
  std::vector<float> el(d), er(d), revIn(kPiece / 2), rl(kPiece / 2), rr(kPiece / 2);
  std::vector<float> dl(kPiece), dr(kPiece), wet(kPiece);
  RoomSide left(fx.room, fx.damp, 0), right(fx.room, fx.damp, 11);
  const float g = fx.reverbMix, h = 0.5f * fx.reverbMix;
  const size_t first = warm / 2;  // the pair that holds frame 0
  const size_t fade = c.loop ? 0 : std::min(c.n, Frames(0.02f));
  float lastL = 0, lastR = 0;  // the room's output for the previous pair
  size_t ei = 0;
  // k counts frames fed, warm-up included; fed frame k is canvas frame
  // k - warm, or during the warm-up one of the last `warm` frames. The
  // piece's buffers hold fed frames k0..k1 at k - k0.
  for (size_t k0 = 0, total = warm + c.n; k0 < total; k0 += kPiece) {
    const size_t k1 = std::min(total, k0 + kPiece), pairs = (k1 - k0 + 1) / 2;
    std::fill_n(dl.begin(), k1 - k0, 0.0f);
    std::fill_n(dr.begin(), k1 - k0, 0.0f);
    std::fill_n(wet.begin(), k1 - k0, 0.0f);
    if (k0 < warm) {
      const size_t end = std::min(k1, warm);
      c.Render(c.n - warm + k0, end - k0, dl.data(), dr.data(), wet.data());
    }
    if (k1 > warm) {
      const size_t from = std::max(k0, warm), q = from - k0;
      c.Render(from - warm, k1 - from, dl.data() + q, dr.data() + q, wet.data() + q);
    }
    std::fill(revIn.begin(), revIn.begin() + pairs, 0.0f);
    for (size_t k = k0; k < k1; ++k) {
      const float in = wet[k - k0];
      const float yl = el[ei], yr = er[ei];
      el[ei] = in + yr * fx.echoFeedback;  // ping-pong: each repeat swaps sides
      er[ei] = yl * fx.echoFeedback;
      if (++ei == d) ei = 0;
      revIn[(k - k0) / 2] += 0.03f * (in + 0.25f * (yl + yr));
      if (k >= warm) {
        dl[k - k0] += yl * fx.echoMix;
        dr[k - k0] += yr * fx.echoMix;
      }
    }
    left.Run(revIn.data(), rl.data(), pairs);
    right.Run(revIn.data(), rr.data(), pairs);
    // Frame 2m hears the output of pair m-1, frame 2m+1 the mean of m-1 and
    // m; both are fed frames of this piece, at 2p and 2p + 1.
    for (size_t p = 0; p < pairs; ++p) {
      const size_t m = k0 / 2 + p;
      if (m >= std::max<size_t>(first, 1)) {
        const size_t i = 2 * (m - first);
        dl[2 * p] += g * lastL;
        dr[2 * p] += g * lastR;
        if (i + 1 < c.n) {
          dl[2 * p + 1] += h * (lastL + rl[p]);
          dr[2 * p + 1] += h * (lastR + rr[p]);
        }
      }
      lastL = rl[p];
      lastR = rr[p];
    }
    if (k1 <= warm) continue;
    const size_t from = std::max(k0, warm), q = from - k0, count = k1 - from;
    const size_t i0 = from - warm;  // canvas frame of dl[q]
    for (size_t i = std::max(i0, c.n - fade); i < i0 + count; ++i) {
      const float gain = static_cast<float>(c.n - 1 - i) / fade;
      dl[q + i - i0] *= gain;
      dr[q + i - i0] *= gain;
    }
    sink(i0, count, dl.data() + q, dr.data() + q);
  }
}

// Saturates to the symmetric int16 range, so clipping is explicit.
int16_t ToPcm(float x) {
  const float v = std::clamp(x * 32767.0f, -32767.0f, 32767.0f);
  return static_cast<int16_t>(v + std::copysign(0.5f, v));
}

}  // namespace

AudioClipRef Finish(const std::string& name, Canvas& c, const Fx& fx, float peak, float drive) {
  // The first pass only finds the peak, so the loudness is known before a
  // sample is kept; the second makes the same samples again into the clip.
  float top = 1e-9f;
  RenderWithFx(c, fx, [&](size_t, size_t count, const float* l, const float* r) {
    for (size_t i = 0; i < count; ++i)
      top = std::max(top, std::max(std::abs(l[i]), std::abs(r[i])));
  });
  float scale = peak / top;
  // Soft clip: x (27 + x^2) / (27 + 9 x^2) follows tanh up to |x| = 3, so
  // drum peaks round off and the rest of the mix comes up.
  auto soft = [](float x) { return x * (27 + x * x) / (27 + 9 * x * x); };
  const float in = drive / top, out = drive > 0 ? peak / soft(drive) : 0;
  if (drive > 0) scale = 1;
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->samples.resize(c.n * kAudioChannels);
  RenderWithFx(c, fx, [&](size_t first, size_t count, float* l, float* r) {
    int16_t* o = clip->samples.data() + first * kAudioChannels;
    for (size_t i = 0; i < count; ++i) {
      if (drive > 0) {
        l[i] = soft(l[i] * in) * out;
        r[i] = soft(r[i] * in) * out;
      }
      o[2 * i] = ToPcm(l[i] * scale);
      o[2 * i + 1] = ToPcm(r[i] * scale);
    }
  });
  c.Clear();
  return clip;
}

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
    const size_t end = std::min(text.find(' ', i), text.size());
    const size_t colon = std::min(text.find(':', i), end);
    float len = 0;
    // strtof reads the same as from_chars in the C locale the game runs in;
    // the WebAssembly toolchain's library has no floating-point from_chars.
    if (colon < end)
      len = std::strtof(std::string(text.substr(colon + 1, end - colon - 1)).c_str(), nullptr);
    if (text[i] >= 'A' && text[i] <= 'G' && colon > i + 1) {
      int midi = kSemitone[text[i] - 'A'];
      size_t k = i + 1;
      if (text[k] == '#' || text[k] == 'b') midi += text[k++] == '#' ? 1 : -1;
      if (k < colon) midi += 12 * (text[k] - '0' + 1);
      notes.push_back({at, len, midi});
    }
    at += len;
    i = end;
  }
  return notes;
}

}  // namespace tl::synth
