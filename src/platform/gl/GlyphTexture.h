#pragma once
// The GL copy of the glyph atlas: a one-channel texture kept in step with the
// atlas's changed rows.
#include "platform/gl/GlFunctions.h"
#include "platform/text/GlyphAtlas.h"

namespace tl::gl {

class GlyphTexture {
 public:
  explicit GlyphTexture(const Functions& gl) : gl_(gl) {}
  ~GlyphTexture();
  GlyphTexture(const GlyphTexture&) = delete;
  GlyphTexture& operator=(const GlyphTexture&) = delete;

  // Uploads what changed in `atlas` since the last call.
  void Sync(GlyphAtlas& atlas);
  GLuint id() const { return texture_; }

 private:
  const Functions& gl_;
  GLuint texture_ = 0;
  int size_ = 0;
};

}  // namespace tl::gl
