/*
 * Produces a repeatable stream of random numbers from a seed. Floats, integers and points all draw
 * from the same four state words, so adding or reordering calls shifts the results that follow.
 */
#include "platform/Random.h"

namespace tl {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  // SplitMix advances `seed` by reference, so the four words differ and can't all be zero, a state
  // the generator would never leave.
  for (auto& s : s_) s = SplitMix(seed);
}

uint64_t Random::NextU64() {  // xoshiro256**
  uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

float Random::Range(float a, float b) {
  // 24 random bits over 2^24 - 1 steps: both 0 and 1 are reachable exactly.
  float u = static_cast<float>(NextU64() >> 40) / 16777215.0f;
  return a + (b - a) * u;
}

int Random::RangeInt(int a, int b) {
  if (a > b) {
    int t = a;
    a = b;
    b = t;
  }
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
  // The largest multiple of `span` that fits: for [0, 1] it is 2^64 - 2, so the top two values are
  // drawn again.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;  // reject to stay unbiased
  uint64_t r;
  do r = NextU64();
  while (r >= limit);
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(r % span));
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    // Braces fix the draw order x, y, z; a rejected point still uses up three draws.
    Vec3 p{Range(-1, 1), Range(-1, 1), Range(-1, 1)};
    if (Vec3::Dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace tl
