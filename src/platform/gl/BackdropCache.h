#pragma once
// The world's background layer (the quads drawn behind every mesh, over the
// cleared target) kept as a picture while the view stands still. Drawing a
// full-screen backdrop costs a software rasteriser several times a plain
// copy of the same pixels: its texture is larger than the target and read
// bilinearly, and it is blended. A still view then pays one copy per frame
// instead of the clear and the backdrop, for the same pixels.
#include <cstdint>

#include "platform/Math.h"
#include "platform/gl/ColorTarget.h"
#include "platform/gl/FrameView.h"
#include "platform/gl/GlFunctions.h"
#include "platform/gl/LayerKey.h"

namespace tl::gl {

class BackdropCache {
 public:
  explicit BackdropCache(const Functions& gl) : gl_(gl), picture_(gl) {}
  BackdropCache(const BackdropCache&) = delete;
  BackdropCache& operator=(const BackdropCache&) = delete;

  // Everything the layer's pixels are drawn from: the target's size, the
  // clear colour, the projection, the quads and their textures. `textures`
  // and `glyphs` must change whenever a texture the quads may name is made,
  // changed or deleted (a GL name can come back with other pixels).
  void SetKey(int width, int height, Color clear, const Mat4& viewProjection,
              const QuadBatch& layer, uint64_t textures, uint64_t glyphs);
  // When the kept picture was drawn from the current key, copies it into the
  // framebuffer `target` (its width x height from pixel (x, y): the world's
  // own target, or its viewport of the window) and returns true. Leaves
  // `target` bound.
  bool Restore(GLuint target, int x = 0, int y = 0);
  // Called once the layer is drawn from the current key into `source` (at
  // pixel (x, y) of it): keeps a copy when the previous frame was drawn from
  // the same key, so a moving view, which changes the key every frame, costs
  // no copies. Leaves `source` bound.
  void Offer(GLuint source, int x = 0, int y = 0);
  // Forgets the picture and frees its storage.
  void Release();

 private:
  const Functions& gl_;
  ColorTarget picture_;
  LayerKey key_, previous_, kept_;
  int width_ = 0, height_ = 0;  // of the current key
};

}  // namespace tl::gl
