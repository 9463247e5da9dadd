#pragma once
// The see-through things of the world, drawn after the meshes with depth
// testing but no depth writes, far to near: sprites (backdrops, signs),
// particle effects and 3D text.
#include <vector>

#include "platform/Effects.h"
#include "platform/Renderables.h"
#include "platform/gl/FrameView.h"
#include "platform/gl/PassContext.h"
#include "platform/gl/QuadBatch.h"

namespace tl::gl {

struct WorldItems {
  std::vector<const SpriteRenderer*> sprites;
  std::vector<const ParticleSystem*> effects;
  std::vector<const TextMesh*> texts;
  void Clear() {
    sprites.clear();
    effects.clear();
    texts.clear();
  }
};

// Fills the batches with the quads of `items` as seen in `view`, far to
// near. Items deeper than `backDepth` (behind every mesh) go to `back`, which
// is drawn before the meshes without depth testing; the rest to `front`.
void BuildWorldQuads(const FrameView& view, const WorldItems& items, const PassContext& ctx,
                     float backDepth, QuadBatch& back, QuadBatch& front);

}  // namespace tl::gl
