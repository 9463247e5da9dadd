#pragma once
// Procedural particle effects: each kind is a small, deterministic animation
// of soft dots, rings, sparks and bubbles, a function of the effect's play
// time, so a replay with the same seed draws the same frames.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Math.h"
#include "platform/gl/QuadBatch.h"

namespace tl::gl {

struct EffectFrame {
  std::string_view kind;  // "appear", "ripple", "hit0".."hit3", "stun", "caught", "bubbles"
  Color color;            // white: the kind's own colours
  float elapsed = 0;      // seconds into the current play
  float duration = 1;     // seconds of one play
  uint64_t seed = 0;      // varies the pattern per effect object
  Vec3 origin;            // world centre
  Vec3 right, up;         // world directions of screen right and up, unit length
  float radius = 0.5f;    // world units the effect spreads over
};

// Appends the quads of one effect frame. Unknown kinds draw soft bubbles.
void PaintEffect(QuadBatch& batch, const EffectFrame& f);

}  // namespace tl::gl
