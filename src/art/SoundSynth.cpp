/*
 * Builds each clip by mixing notes, noise bursts, thumps and bubbles into a Canvas and passing it
 * to Finish with a set of effects and a target peak. SynthesizeClip looks the name up in the
 * kClips table and calls the matching function, which shares only constant patches and read-only
 * static tables with the others. The two music tracks count in beats and render a repeating
 * backing once, tiling it before the melody goes on top; the effects place their sounds at times
 * in seconds. ClipTiming answers from its own table of lengths without rendering, so a change to a
 * canvas length has to be made there too.
 */
#include "art/SoundSynth.h"

#include "art/SoundDsp.h"

namespace tl {
namespace {

using namespace synth;

constexpr float kEffectPeak = 0.891f;  // -1 dBFS
constexpr float kMusicPeak = 0.501f;   // -6 dBFS, so effects sit on top

// ---------------------------------------------------------------------------
// Instruments shared by the music and the jingles.

constexpr Patch kFlute =
    Patch().Tone(1, 0.6f, 0.3f, 0.15f).Env(0.05f, 0.6f, 0.7f, 0.2f).Vibrato(0.005f);
// Patches are constants, so calling Tone or Env on one later, as CompletionFalse does with kBrass
// and Defense with kBell, yields a separate patch and leaves the shared one as it is.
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
    // Notes are spaced evenly from -spread to +spread: three notes at 0.5 land at -0.5, 0 and 0.5.
    // A single note goes to the centre, which also avoids dividing by zero.
    const float pan = notes.size() > 1 ? spread * (2.0f * i / (notes.size() - 1) - 1) : 0;
    FmNote(c, at, dur, {MidiHz(notes[i]), gain, pan, send}, p);
  }
}

// ---------------------------------------------------------------------------
// Music

// Calm aquarium track: 90 BPM, 12 bars over Fmaj7 | Am7 | Bbadd9 | Cadd9,
// a flute melody (A, A', B), a music-box arpeggio, pads and bubbles.
AudioClipRef CommonMusic(const std::string& name) {
  // A whole number of frames per beat keeps every bar on a frame boundary, so tiled cycles join
  // without drift. The song is 12 * 4 * 29400 = 1411200 frames, the 32 seconds ClipTiming gives.
  constexpr size_t kBeat = 29400;  // frames: 90 BPM
  constexpr int kBars = 12;
  const float beat = kBeat / kRate, bar = 4 * beat;
  // Voiced as inversions so the lowest note stays between 52 and 55 while the harmony moves; the
  // true roots are in kRoots, for the bass.
  static const std::vector<std::vector<int>> kChords = {
      {53, 57, 60, 64}, {55, 57, 60, 64}, {53, 58, 60, 62}, {52, 55, 60, 62}};
  static const int kRoots[] = {41, 45, 46, 48};

  Canvas song(kBars * 4 * kBeat, true);
  {
    // Pads and bass repeat every four bars: one cycle, tiled.
    Canvas cycle(4 * 4 * kBeat, true);
    const Patch bass = Patch().Tone(1, 0.9f, 0.3f, 0.2f).Env(0.02f, 1.2f, 0.3f, 0.3f);
    for (int b = 0; b < 4; ++b) {
      PadChord(cycle, b * bar, bar, kChords[b], 0.07f, 7, 0.7f);
      // The bass holds the root for 2.8 beats, then plays the fifth above it (+7 semitones) on
      // beat 3, leading into the next bar.
      FmNote(cycle, b * bar, 2.8f * beat, {MidiHz(kRoots[b]), 0.32f, 0, 0.15f}, bass);
      FmNote(cycle, b * bar + 3 * beat, 0.9f * beat, {MidiHz(kRoots[b] + 7), 0.22f, 0, 0.15f},
             bass);
    }
    // Three copies of the four-bar cycle fill the twelve bars exactly, so kBars must stay a
    // multiple of 4. The cycle is given up here and must not be used afterwards.
    Tile(std::move(cycle), song, 0, kBars / 4);
  }

  // Music-box arpeggio in eighths: sparse in the first cycle, full after.
  static const int kArp[8] = {0, 1, 2, 3, 4, 3, 2, 1};
  for (int b = 0; b < kBars; ++b) {
    const auto& ch = kChords[b % 4];
    for (int e = 0; e < 8; ++e) {
      // The first four bars keep only the even eighths, four notes a bar instead of eight.
      if (b < 4 && e % 2 == 1) continue;
      // In the last four bars the pattern starts two steps later: 2 3 4 3 2 1 0 1 instead of 0 1 2
      // 3 4 3 2 1.
      const int k = kArp[(e + (b >= 8 ? 2 : 0)) % 8];
      // Steps 0 to 3 pick a chord note and step 4 is the lowest one an octave higher, all raised
      // two octaves. On the first chord, step 0 gives 53 + 24 = 77 and step 4 gives 53 + 12 + 24 =
      // 89.
      const int midi = (k < 4 ? ch[k] : ch[0] + 12) + 24;
      FmNote(song, b * bar + e * 0.5f * beat, 0.3f * beat,
             {MidiHz(midi), 0.045f, e % 2 ? 0.55f : -0.55f, 0.8f}, kMusicBox);
    }
  }

  // Each entry is a note and its length in beats. Every bar adds up to 4, twelve bars in all, so
  // the tune ends with the song; an edit that changes a bar's total shifts all the notes after it.
  // Being a static local, it is built once, and the language makes that safe when several threads
  // arrive together.
  static const std::vector<Note> kMelody = Score(
      "C5:1 A4:.5 C5:.5 F5:1.5 E5:.5 | E5:2 D5:.5 C5:.5 A4:1 | D5:1.5 C5:.5 D5:.5 F5:1.5 | "
      "E5:1 D5:1 C5:2 | "
      "C5:1 A4:.5 C5:.5 F5:1.5 E5:.5 | E5:2 D5:.5 C5:.5 A4:1 | D5:1 F5:1 A5:1 G5:1 | "
      "G5:1.5 E5:.5 D5:1 E5:1 | "
      "A5:2 G5:1 F5:1 | E5:1.5 C5:.5 E5:1 G5:1 | F5:1.5 D5:.5 C5:1 D5:1 | D5:1.5 E5:.5 C5:2");
  for (const Note& n : kMelody) {
    // Sounding for 92% of the written length leaves a small gap, so repeated or neighbouring notes
    // stay distinct.
    FmNote(song, n.beat * beat, n.beats * beat * 0.92f, {MidiHz(n.midi), 0.2f, 0.1f, 0.5f}, kFlute);
  }

  // All the bubbles draw from this one sequence, so adding, removing or reordering a draw changes
  // every bubble after it.
  Rng rng(0xB0B1E5);
  for (int b = 0; b < kBars; ++b) {
    for (int cluster = rng.Int(1, 2); cluster > 0; --cluster) {
      // A cluster has at most four bubbles with gaps below 0.14 s, so the last starts no more than
      // 0.42 s after the first. Stopping 0.5 s short of the bar line keeps every start inside its
      // own bar.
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
  // The echo time is tied to the beat, three quarters of it or 0.5 s here, so the repeats fall on
  // the sixteenth-note grid.
  return Finish(name, song, Fx().Echo(0.75f * beat, 0.35f, 0.35f).Room(0.86f, 0.3f, 0.55f),
                kMusicPeak);
}

// One bar of drums for the stage track; `full` adds the snare.
void DrumBar(Canvas& c, float beat, bool full) {
  // Kicks fall on beats 0, 1.5 and 2, the middle one pushing into the third beat.
  for (float k : {0.0f, 1.5f, 2.0f}) Thump(c, k * beat, 150, 48, 0.035f, 0.11f, 0.55f);
  for (int e = 0; e < 8; ++e) {
    const float gain = e % 2 ? 0.2f : 0.11f;  // open up on the off-beats
    const Hiss hat = Hiss(0.08f).Sweep(7000, 7000, 1, 0.8f).Env(0.001f, 0.018f);
    // Adding e to the seed gives each of the eight hits its own noise, so they don't sound like
    // one repeated sample.
    Noise(c, e * 0.5f * beat, hat.Mix(gain, 0.3f, 0.1f).Filter(Hiss::Pass::kHigh), 0x4A7 + e);
  }
  const Hiss shaker = Hiss(0.05f).Sweep(6000, 6000, 1, 1.2f).Env(0.004f, 0.012f);
  // Odd sixteenths only, so the shaker fills the gaps between the hi-hats, which sit on the
  // eighths.
  for (int s = 1; s < 16; s += 2) {
    Noise(c, s * 0.25f * beat, shaker.Mix(0.05f, -0.35f, 0.1f), 0x5AC + s);
  }
  if (!full) return;
  const Hiss snare = Hiss(0.3f).Sweep(3500, 1800, 0.05f, 0.7f).Env(0.001f, 0.07f);
  // The backbeat: each snare is a noise burst for the rattle plus a short thump for the body.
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
  // Semitones above the bar's root, one per eighth. Over the root 36 the bar runs 36 36 48 36 43
  // 36 48 43.
  static const int kBassLine[8] = {0, 0, 12, 0, 7, 0, 12, 7};

  Canvas song(kBars * 4 * kBeat, true);
  {
    // The four-bar backing and the drum bars are made once and tiled.
    Canvas cycle(4 * 4 * kBeat, true);
    for (int b = 0; b < 4; ++b) {
      const float t0 = b * bar;
      for (int e = 0; e < 8; ++e) {
        FmNote(cycle, t0 + e * 0.5f * beat, 0.4f * beat,
               {MidiHz(kRoots[b] + kBassLine[e]), e == 0 ? 0.42f : 0.32f, 0, 0.05f}, kPluckBass);
      }
      for (int k = 0; k < 4; ++k) {
        // The half-beat offset puts the stabs between the beats.
        Chord(cycle, t0 + (k + 0.5f) * beat, 0.25f * beat, kChords[b], 0.06f, 0.3f, kStab, 0.35f);
      }
      for (int s = 0; s < 16; ++s) {
        // Climbs the three chord notes one octave up, then two octaves up, and starts over: 72 76
        // 79 84 88 91 for the first chord. The six-note figure runs against the accent on every
        // fourth step, so the stress keeps moving to different notes until the bar restarts it.
        const int midi = kChords[b][s % 3] + 12 * (1 + (s / 3) % 2);
        FmNote(cycle, t0 + s * 0.25f * beat, 0.2f * beat,
               {MidiHz(midi), s % 4 == 0 ? 0.06f : 0.04f, s % 2 ? 0.6f : -0.6f, 0.35f}, kMarimba);
      }
    }
    Canvas light(4 * kBeat, true), full(4 * kBeat, true);
    DrumBar(light, beat, false);
    DrumBar(full, beat, true);

    // Read before light is moved into Tile, as its fields can't be relied on after that.
    const size_t barFrames = light.n;
    Tile(std::move(cycle), song, 0, kBars / 4);
    Tile(std::move(light), song, 0, 4);
    // The snare bars start at bar 4, where the call enters, and run for the remaining twelve.
    Tile(std::move(full), song, 4 * barFrames, kBars - 4);
  }
  const Hiss roll = Hiss(0.2f).Sweep(3500, 1800, 0.05f, 0.7f).Env(0.001f, 0.05f);
  for (int s = 0; s < 8; ++s) {  // fill over the last two beats, swelling
    // The hits run from 31 s to 31.875 s, a sixteenth apart, on top of the regular drum bar. Gain
    // grows from 0.12 to 0.40 while the pan drifts from -0.2 to 0.15.
    const float t = (kBars - 1) * bar + (2 + s * 0.25f) * beat;
    Noise(song, t, roll.Mix(0.12f + 0.04f * s, 0.05f * s - 0.2f, 0.3f), 0x5A8 + s);
  }

  // Call and answer are each four bars of 4 beats. They are placed at bars 4, 8 and 12, so a
  // longer phrase would run into the next one or past the end of the song.
  static const std::vector<Note> kCall = Score(
      "E5:.5 G5:.5 C6:1 B5:.5 G5:.5 E5:1 | D5:.5 G5:.5 B5:1 A5:.5 G5:.5 D5:1 | "
      "C5:.5 E5:.5 A5:1 G5:.5 E5:.5 C5:.5 E5:.5 | F5:1.5 E5:.5 D5:.5 C5:.5 D5:1");
  static const std::vector<Note> kAnswer = Score(
      "E5:.5 G5:.5 C6:1 D6:.5 C6:.5 G5:1 | B5:1 A5:.5 G5:.5 D6:1.5 B5:.5 | "
      "C6:1 B5:.5 A5:.5 E5:1 A5:1 | A5:.5 G5:.5 F5:.5 E5:.5 D5:1 G5:1");
  // Plays a phrase from a given bar, moved by shift semitones. A shifted voice is also panned to
  // the left, away from the unshifted one, so the octave doubling is heard beside the lead.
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
                kMusicPeak, 1.8f);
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

// A noise sweep carries the rise while seven bell notes climb a C major arpeggio over two octaves,
// entering from 0.25 s to 0.61 s and alternating between the sides.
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
    // Only the upper voice of the final note gets the wider vibrato; the octave below stays on the
    // plain patch and holds the pitch steady under it. That note starts at 1.14 s and lasts 1 s,
    // leaving room for its tail in the 2.6 s canvas.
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
  // The same value sets detune and side: -12 cents puts the low note at pan -0.5 and +12 at 0.5,
  // with the upper note mirrored. At 110 Hz the 24 cents between the pair beat about 1.5 times a
  // second.
  for (float cents : {-12.0f, 12.0f}) {
    FmNote(c, 0, 0.9f, {MidiHz(45), 0.25f, cents / 24, 0.3f}, hum.Detune(cents));
    FmNote(c, 0, 0.9f, {MidiHz(52), 0.15f, -cents / 24, 0.3f}, hum.Detune(cents));
  }
  // The shimmer: slow glassy partials over it.
  const Patch glass = kBell.Env(0.2f, 0.5f, 0.6f, 0.3f);
  for (int i = 0; i < 5; ++i) {
    // Pitches cycle through 81, 88 and 95, so the last two notes repeat the first two. The growing
    // detune, 0 to 16 cents, keeps the repeats from coinciding, and the pan steps from -0.8 to
    // 0.8.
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
  // The greeting pans left to right like the bubbles. Marimba gives each note its attack and the
  // flute its body, with the last flute note held longer.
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
  const Wave& sn = Sine();
  Svf f;
  // Oscillator phases, advanced by Step on each frame. They are unsigned, so running past the top
  // wraps round, which the language defines.
  uint32_t p1 = 0, p2 = 0, lfo = 0;
  const size_t len = Frames(0.95f);
  // A buzzy tone through a resonant filter that wobbles ever faster while
  // the pitch rises.
  Render(c, 0, len, 0, 0.7f, 0.3f, [=, &sn](size_t i) mutable {
    const float t = static_cast<float>(i) / len;
    const float wob = sn(lfo);
    // The wobble speeds up from 6 to 16 cycles a second over the sound.
    lfo += Step(6.0f + 10.0f * t);
    // Retuned on every eighth frame to save work, including frame 0, so the filter is set before
    // its first Run. The wobble moves the frequency between 600 and 2200.
    if ((i & 7) == 0) f.Set(600.0f + 1600.0f * (0.5f + 0.5f * wob), 4.0f);
    // Each sine shifts its own phase, which adds the overtones that make it buzz and give the
    // filter something to work on.
    const float buzz = sn(p1 + Turns(0.5f * sn(p1))) + 0.7f * sn(p2 + Turns(0.4f * sn(p2)));
    const float hz = 110.0f * (1.0f + 0.5f * t);
    p1 += Step(hz);
    // Slightly off an exact fifth (1.5), so the two tones drift against each other instead of
    // locking. The main tone rises from 110 to 165 Hz.
    p2 += Step(hz * 1.503f);
    f.Run(buzz);
    // Fades in over 0.05 s and out over the last 0.2 s, so the tone neither starts nor stops with
    // a click.
    const float env =
        std::min(1.0f, i / (0.05f * kRate)) * std::min(1.0f, (len - i) / (0.2f * kRate));
    return (0.6f * f.band + 0.15f * f.low) * env;
  });
  return Finish(name, c, Fx().Room(0.6f, 0.4f, 0.2f), kEffectPeak);
}

// Sub thump plus a roar whose brightness falls away. `size` scales length.
void Boom(Canvas& c, float at, float size, uint32_t seed) {
  // The pitch values stay fixed whatever the size; only the decay and the roar's timing stretch.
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
    // One draw per statement or declarator, and just one inside the Noise call, keeps the order
    // fixed. C++ leaves the order of function arguments open, so two draws there could differ
    // between compilers.
    const uint32_t seed = rng.Next();
    const float at = rng.Uniform(0, 0.66f), gain = rng.Uniform(0.3f, 0.6f);
    Noise(c, at, spark.Mix(gain, rng.Uniform(-0.4f, 0.2f), 0.1f), seed);
  }
  // The sparks all start before 0.66 s, so the fuse has burnt down when the boom arrives at 0.7 s.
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
    // The power pushes draws towards the start: 0.5 becomes about 0.35, so half of the debris is
    // expected before 0.37 s, with the rest spread out to 0.95 s.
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
  // The score's beats are used directly as seconds, with no tempo factor.
  for (const Note& n : kFanfare) {
    FmNote(c, n.beat, 0.85f * n.beats, {MidiHz(n.midi), 0.3f, -0.15f, 0.35f}, kBrass);
    FmNote(c, n.beat, 0.85f * n.beats, {MidiHz(n.midi - 5), 0.18f, 0.2f, 0.35f}, kBrass);
  }
  // 1.35 s is where the final G5 starts, the sum of the lengths before it (3 * 0.2 + 0.55 + 0.2).
  // The chord, bass, thump and sparkle all repeat this number, so a change in the fanfare's rhythm
  // must be carried over to them.
  Chord(c, 1.35f, 1.0f, {60, 64, 67, 72}, 0.12f, 0.4f, kBrass, 0.6f);
  FmNote(c, 1.35f, 1.0f, {MidiHz(36), 0.3f, 0, 0.2f}, kPluckBass);
  Thump(c, 1.35f, 160, 55, 0.04f, 0.15f, 0.4f, 0.4f);
  for (int i = 0; i < 6; ++i) {
    const float pan = i % 2 ? 0.7f : -0.7f;
    // Climbs in a zigzag: 96 101 100 105 104 109.
    FmNote(c, 1.35f + 0.07f * i, 0.05f, {MidiHz(96 + 2 * i + (i % 2) * 3), 0.08f, pan, 0.7f},
           kBell);
  }
  return Finish(name, c, Fx().Echo(0.14f, 0.3f, 0.2f).Room(0.82f, 0.4f, 0.4f), kEffectPeak);
}

// Ties a clip name to the function that renders it. The name is a bare pointer, which is fine for
// the string literals in the table.
struct Entry {
  const char* name;
  AudioClipRef (*make)(const std::string&);
};

// The order here is the order AllClipNames returns, so the music tracks stay first. A new clip
// also needs a row in ClipTiming, which otherwise returns nullptr for it.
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

// Finds the name in a table of lengths and returns a new clip holding just the name and a silent
// frame count. The lengths are written out by hand: the effects repeat the value given to Frames
// in their function, and both songs come to 32 s, as in 16 bars * 4 beats * 0.5 s.
AudioClipRef ClipTiming(const std::string& name) {
  // Seconds of each clip, as the synthesis functions above make them.
  static const std::pair<const char*, float> kSeconds[] = {
      {"CommonMusic_Clip", 32},       {"GameMusic_Clip", 32},
      {"Button_Clip", 0.25f},         {"Appear_Effect_Clip", 1.9f},
      {"Completion_true_Clip", 2.3f}, {"Completion_false_Clip", 2.6f},
      {"Eatten_Clip", 0.45f},         {"Coin_Clip", 0.8f},
      {"Defense_Clip", 1.6f},         {"PassFish3_Clip", 1.4f},
      {"Magnet_Clip", 1.1f},          {"Bomb_Clip", 2.4f},
      {"Explosion_Clip", 2.5f},       {"Boast_Clip", 3.0f}};
  for (auto [n, seconds] : kSeconds) {
    if (name != n) continue;
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->silentFrames = Frames(seconds);
    return c;
  }
  return nullptr;
}

// Searches the table in order and renders on the spot. Nothing is cached, so each call repeats the
// full synthesis and a caller should keep the clip it gets.
AudioClipRef SynthesizeClip(const std::string& name) {
  for (const Entry& e : kClips) {
    if (name == e.name) return e.make(name);
  }
  return nullptr;
}

}  // namespace tl
