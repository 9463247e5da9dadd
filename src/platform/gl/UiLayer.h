#pragma once
// The screen's UI quads kept as one premultiplied picture while they stay the
// same. A software rasteriser fills the panels and glyphs, bilinear and
// blended, at several times the cost of a plain copy; a still UI is then put
// over the world by copying only the tiles its quads touch. Blending each
// quad in turn over the world and blending them first into a clear layer
// that is then put over the world with premultiplied blending give the same
// colours, short of rounding in the last bit.
#include <cstdint>
#include <vector>

#include "platform/gl/ColorTarget.h"
#include "platform/gl/FrameView.h"
#include "platform/gl/GlFunctions.h"
#include "platform/gl/LayerKey.h"
#include "platform/gl/QuadBatch.h"

namespace tl::gl {

class QuadRenderer;

class UiLayer {
 public:
  explicit UiLayer(const Functions& gl) : gl_(gl), picture_(gl) {}
  UiLayer(const UiLayer&) = delete;
  UiLayer& operator=(const UiLayer&) = delete;

  // This frame's quads (screen pixels from the bottom left) on a screen of
  // width x height. `textures` and `glyphs` must change whenever a texture
  // the quads may name is made, changed or deleted.
  void SetKey(int width, int height, const QuadBatch& ui, uint64_t textures, uint64_t glyphs);
  // The frame draws its UI some other way (models between the quads): the
  // next frame starts afresh.
  void Skip();
  // Puts this frame's UI over the default framebuffer, which must be bound,
  // with the blend function set for straight colours and blending on, and
  // returns the draw calls made. -1 when the caller should draw the quads
  // itself: the first frame of a new UI, when keeping a picture of it may
  // not pay.
  int Draw(QuadRenderer& quads, const QuadBatch& ui);
  // Forgets the picture and frees its storage.
  void Release();

 private:
  int Composite(QuadRenderer& quads);
  const Functions& gl_;
  ColorTarget picture_;
  LayerKey key_, previous_, kept_;
  int width_ = 0, height_ = 0;
  QuadBatch tiles_;  // of the kept picture, in screen pixels
};

}  // namespace tl::gl
