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

// Fills `batch` with the quads of `items` as seen in `view`.
void BuildWorldQuads(const FrameView& view, const WorldItems& items, const PassContext& ctx,
                     QuadBatch& batch);

}  // namespace tl::gl
