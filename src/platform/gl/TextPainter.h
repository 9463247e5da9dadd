#pragma once
// Turns laid-out text into glyph quads, on screen or in the world.
#include "platform/Math.h"
#include "platform/gl/QuadBatch.h"
#include "platform/text/TextLayout.h"

namespace tl::gl {

struct TextPlacement {
  Vec3 origin;                          // output point of layout pixel (0, 0)
  Vec3 xAxis{1, 0, 0}, yAxis{0, 1, 0};  // output offset of one layout pixel right and up
};

// Appends the glyphs of `layout` from the atlas texture `atlas` (`atlasSize`
// pixels square). With `outline`, a dark rim `outlinePx` layout pixels wide
// is drawn under the glyphs.
void PaintText(QuadBatch& batch, uint32_t atlas, int atlasSize, const TextLayoutResult& layout,
               Color color, bool outline, float outlinePx, const TextPlacement& at);

}  // namespace tl::gl
