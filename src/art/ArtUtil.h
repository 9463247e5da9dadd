#pragma once
// Small helpers shared by the procedural art: a deterministic random source,
// colour maths and smooth steps. Internal to src/art.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Math.h"

namespace tl::art::detail {

constexpr float kPi = 3.14159265358979f;

// SplitMix64: tiny, fast and identical on every platform, so a seed always
// gives the same art.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint64_t NextU64() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  float Next() { return static_cast<float>(NextU64() >> 40) / 16777216.0f; }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
  // Uniform integer in [lo, hi], both ends included.
  int Int(int lo, int hi) {
    return lo + static_cast<int>(NextU64() % static_cast<uint64_t>(hi - lo + 1));
  }

 private:
  uint64_t state_;
};

// Hash of an integer lattice point to [0, 1); used for cellular patterns.
inline float Hash2(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / 16777216.0f;
}

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Smooth(float e0, float e1, float x) {
  float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
inline float Fract(float x) { return x - std::floor(x); }

inline Color Mix(Color a, Color b, float t) {
  t = Clamp01(t);
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
inline Color Scale(Color c, float s) {
  return {Clamp01(c.r * s), Clamp01(c.g * s), Clamp01(c.b * s), c.a};
}
// Hue in turns (any real, wrapped), saturation and value in 0..1.
inline Color Hsv(float h, float s, float v, float a = 1) {
  h = Fract(h) * 6.0f;
  s = Clamp01(s);
  v = Clamp01(v);
  float c = v * s, x = c * (1 - std::fabs(std::fmod(h, 2.0f) - 1)), m = v - c;
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(h) % 6) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return {r + m, g + m, b + m, a};
}
inline float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

}  // namespace tl::art::detail
