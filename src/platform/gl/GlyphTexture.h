#pragma once
// The GL copy of the glyph atlas: a one-channel texture kept in step with the
// atlas's changed rows.
#include <cstdint>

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
  // Rises with every upload: pixels drawn from the texture before may differ.
  uint64_t uploads() const { return uploads_; }

 private:
  const Functions& gl_;
  GLuint texture_ = 0;
  int size_ = 0;
  uint64_t uploads_ = 0;
};

}  // namespace tl::gl
