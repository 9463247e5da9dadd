#pragma once
// One seeded generator per game, so that a seed replays a run exactly on any
// machine (no std:: distributions, whose output differs between libraries).
#include <cstdint>

#include "platform/Math.h"

namespace tl {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t NextU64();
  // Uniform float in [a, b], both ends included; a > b is allowed (same range).
  float Range(float a, float b);
  // Uniform integer in [a, b], both ends included; a > b is allowed.
  int RangeInt(int a, int b);
  // A coin flip: 0 or 1 with equal chance.
  int Flip() { return RangeInt(0, 1); }
  Vec3 InsideUnitSphere();

 private:
  uint64_t s_[4];
};

}  // namespace tl
