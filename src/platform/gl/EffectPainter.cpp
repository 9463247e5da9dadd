/*
 * Turns one moment of an effect into quads, keeping no state between frames. PaintEffect picks a
 * painter function by kind and gives it the play's progress t from 0 to 1, the elapsed seconds, or
 * both. Those functions work in units of the effect's radius, take their variation from Hash, and
 * append each piece through Painter::Dot, which places it in the world facing the screen.
 */
#include "platform/gl/EffectPainter.h"

#include <cmath>

namespace tl::gl {

namespace {

constexpr float kTau = 6.2831853f;

// Uniform in [0, 1), from the effect's seed and a particle index.
float Hash(uint64_t seed, uint32_t i) {
  // Unsigned arithmetic wraps by definition, so equal inputs give equal results everywhere. The
  // low 24 bits are kept because a float holds them exactly: the largest, 16777215 / 16777216,
  // stays below 1 instead of rounding up to it.
  uint64_t x = seed * 0x9E3779B97F4A7C15ull + i * 0xBF58476D1CE4E5B9ull + 0x94D049BB133111EBull;
  x ^= x >> 31;
  x *= 0xD6E8FEB86659FD93ull;
  x ^= x >> 32;
  return static_cast<float>(x & 0xFFFFFF) / 16777216.0f;
}

// Lives for one PaintEffect call, as it only refers to the batch and the frame.
struct Painter {
  QuadBatch& batch;
  const EffectFrame& f;
  bool own;  // colours come from the effect's colour, not the kind's palette

  Color Tint(Color palette, float alpha) const {
    Color c = own ? f.color : palette;
    c.a *= Clamp01(alpha);
    return c;
  }
  // A square of half size `s` at (x, y) units of the radius from the origin.
  void Dot(QuadMode mode, float x, float y, float s, Color c) const {
    // Pieces faded to nothing add no quad: at t = 1 Appear appends none at all.
    if (c.a <= 0.004f || s <= 0) return;
    float r = f.radius;
    Vec3 center = f.origin + f.right * (x * r) + f.up * (y * r);
    Vec3 dx = f.right * (s * r), dy = f.up * (s * r);
    batch.Quad(0, mode, center - dx - dy, center + dx - dy, center + dx + dy, center - dx + dy, c);
  }
};

// Fast at first, slowing towards 1: t = 0.5 gives 0.75.
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }

void Appear(const Painter& p, float t) {
  p.Dot(QuadMode::SoftDot, 0, 0, 0.9f * (1 - t) + 0.2f, p.Tint({1, 1, 1, 1}, (1 - t) * 0.7f));
  for (uint32_t i = 0; i < 14; ++i) {
    // Each dot gets a random angle inside its own fourteenth of the turn, so the burst looks
    // uneven but leaves no wide gap. The distance uses indices from 40 up, apart from the angles'
    // 0 to 13, so the two do not vary together.
    float a = (static_cast<float>(i) + Hash(p.f.seed, i)) * kTau / 14;
    float d = (0.3f + 0.9f * Hash(p.f.seed, i + 40)) * EaseOut(t);
    Color c = p.Tint({0.85f, 0.95f, 1, 1}, (1 - t) * (1 - t) * 0.85f);
    p.Dot(QuadMode::SoftDot, std::cos(a) * d, std::sin(a) * d, 0.25f + 0.35f * t, c);
  }
}

void Ripple(const Painter& p, float t) {
  for (int k = 0; k < 3; ++k) {
    // Ring k starts at t = k / 7 and lasts 1 / 1.4 of the play, so the third runs from about 0.29
    // to the very end.
    float tk = t * 1.4f - static_cast<float>(k) * 0.2f;
    if (tk < 0 || tk >= 1) continue;
    p.Dot(QuadMode::Ring, 0, 0, 0.2f + 1.1f * EaseOut(tk),
          p.Tint({0.8f, 0.95f, 1, 1}, (1 - tk) * 0.8f));
  }
}

void Hit(const Painter& p, float t, int variant) {
  static const Color kPalette[4] = {
      {1, 0.95f, 0.55f, 1}, {1, 0.55f, 0.35f, 1}, {0.7f, 0.95f, 1, 1}, {1, 0.7f, 0.95f, 1}};
  Color base = kPalette[variant & 3];
  p.Dot(QuadMode::SoftDot, 0, 0, 0.7f * (1 - t) + 0.1f, p.Tint({1, 1, 1, 1}, (1 - t) * 0.9f));
  // Variants 0 to 3 give 8, 10, 12 and 14 pieces.
  int n = 8 + variant * 2;
  for (int i = 0; i < n; ++i) {
    uint32_t ui = static_cast<uint32_t>(i);
    float a = (static_cast<float>(i) + 0.3f * Hash(p.f.seed, ui)) * kTau / static_cast<float>(n);
    float d = (0.35f + 0.8f * Hash(p.f.seed, ui + 20)) * EaseOut(t);
    float alpha = 1 - t;
    switch (variant & 3) {
      case 0:  // sparks flying out
        p.Dot(QuadMode::Spark, std::cos(a) * d, std::sin(a) * d, 0.32f * (1 - t) + 0.05f,
              p.Tint(base, alpha));
        break;
      case 1:  // a ring with dots
        // The ring belongs to the whole hit, so only the first turn of the loop draws it.
        if (i == 0)
          p.Dot(QuadMode::Ring, 0, 0, 0.3f + 0.9f * EaseOut(t), p.Tint(base, alpha * 0.8f));
        p.Dot(QuadMode::SoftDot, std::cos(a) * d, std::sin(a) * d, 0.16f, p.Tint(base, alpha));
        break;
      case 2:  // bubbles bursting upwards
        p.Dot(QuadMode::Bubble, std::cos(a) * d * 0.8f, std::sin(a) * d * 0.5f + t * 0.8f,
              0.1f + 0.12f * Hash(p.f.seed, ui + 60), p.Tint(base, alpha));
        break;
      default:  // turning stars
        a += t * 2.5f;
        p.Dot(QuadMode::Spark, std::cos(a) * d * 1.2f, std::sin(a) * d * 1.2f,
              0.4f * (1 - t) + 0.08f, p.Tint(base, alpha));
        break;
    }
  }
}

// Runs on seconds rather than progress, so it neither slows nor fades towards the end of a play.
// Sparks circle at 5, 6 or 7 radians a second by index, which keeps them from moving as one rigid
// wheel.
void Stun(const Painter& p, float elapsed) {
  for (uint32_t i = 0; i < 7; ++i) {
    float a = Hash(p.f.seed, i) * kTau + elapsed * (5 + static_cast<float>(i % 3));
    float d = 0.55f + 0.35f * std::sin(elapsed * 9 + static_cast<float>(i));
    float flicker = 0.55f + 0.45f * std::sin(elapsed * 31 + static_cast<float>(i) * 2.1f);
    Color c = p.Tint(i % 2 ? Color{1, 1, 0.45f, 1} : Color{0.55f, 0.95f, 1, 1}, flicker);
    p.Dot(QuadMode::Spark, std::cos(a) * d, std::sin(a) * d, 0.18f + 0.08f * flicker, c);
  }
}

void Caught(const Painter& p, float t, float elapsed) {
  // Two beats a second; ring and dots share the resulting colour and so brighten together.
  float pulse = 0.5f + 0.5f * std::sin(elapsed * kTau * 2);
  Color c = p.Tint({1, 0.85f, 0.3f, 1}, 0.7f + 0.3f * pulse);
  p.Dot(QuadMode::Ring, 0, 0, 0.9f + 0.1f * pulse, c);
  for (int i = 0; i < 6; ++i) {
    float a = static_cast<float>(i) * kTau / 6 + elapsed * 2.2f;
    p.Dot(QuadMode::SoftDot, std::cos(a) * 0.9f, std::sin(a) * 0.9f, 0.14f, c);
  }
  (void)t;
}

void Bubbles(const Painter& p, float t, float elapsed, QuadMode mode) {
  for (uint32_t i = 0; i < 10; ++i) {
    float speed = 0.35f + 0.3f * Hash(p.f.seed, i);
    // Each bubble loops from 0 to 1 at its own speed and starting phase, so they do not rise in
    // step.
    float rise = std::fmod(elapsed * speed + Hash(p.f.seed, i + 10), 1.0f);
    float x = (Hash(p.f.seed, i + 20) - 0.5f) * 1.2f +
              0.12f * std::sin(elapsed * 3 + static_cast<float>(i));
    float y = -0.8f + rise * 2.6f;
    // Fades in over the first fifth of the rise and out over the last third. Alpha is zero at both
    // ends, which hides the jump back to the bottom.
    float fade = std::min(1.0f, std::min(rise * 5, (1 - rise) * 3));
    // The factor falls from 1 at t = 0.9 to 0 at t = 1, so nothing jumps when it sets in.
    if (t > 0.9f && p.f.duration > 0) fade *= (1 - t) * 10;  // fade out at the end of a play
    p.Dot(mode, x, y, 0.07f + 0.1f * Hash(p.f.seed, i + 30), p.Tint({0.85f, 0.95f, 1, 0.9f}, fade));
  }
}

}  // namespace

// A duration of zero or less holds t at 0, which freezes the kinds driven by t alone while those
// driven by seconds keep moving. A number outside 0 to 3, as in "hit7", falls through to the soft
// dots.
void PaintEffect(QuadBatch& batch, const EffectFrame& f) {
  Painter p{batch, f, !(f.color == Color{1, 1, 1, 1})};
  float t = f.duration > 0 ? Clamp01(f.elapsed / f.duration) : 0;
  const std::string_view k = f.kind;
  if (k == "appear")
    Appear(p, t);
  else if (k == "ripple")
    Ripple(p, t);
  else if (k.size() == 4 && k.substr(0, 3) == "hit" && k[3] >= '0' && k[3] <= '3')
    Hit(p, t, k[3] - '0');
  else if (k == "hit")
    Hit(p, t, 0);
  else if (k == "stun")
    Stun(p, f.elapsed);
  else if (k == "caught")
    Caught(p, t, f.elapsed);
  else if (k == "bubbles")
    Bubbles(p, t, f.elapsed, QuadMode::Bubble);
  else
    Bubbles(p, t, f.elapsed, QuadMode::SoftDot);
}

}  // namespace tl::gl
