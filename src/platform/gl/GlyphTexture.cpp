/*
 * Copies the atlas's pixels into a texture, whole when there is none yet or the atlas changed
 * size, else just the dirty rows.
 */
#include "platform/gl/GlyphTexture.h"

namespace tl::gl {

GlyphTexture::~GlyphTexture() {
  if (texture_) gl_.DeleteTextures(1, &texture_);
}

void GlyphTexture::Sync(GlyphAtlas& atlas) {
  // Texels are one byte, so the default row alignment of 4 would skew atlases whose width isn't a
  // multiple of four.
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (!texture_ || size_ != atlas.size()) {
    if (!texture_) gl_.GenTextures(1, &texture_);
    size_ = atlas.size();
    gl_.BindTexture(GL_TEXTURE_2D, texture_);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, size_, size_, 0, GL_RED, GL_UNSIGNED_BYTE,
                   atlas.pixels().data());
    gl_.SampleClamped(GL_LINEAR);
    atlas.MarkClean();
    ++uploads_;
    return;
  }
  if (!atlas.dirty()) return;
  int y0 = atlas.dirtyTop(), y1 = atlas.dirtyBottom();
  gl_.BindTexture(GL_TEXTURE_2D, texture_);
  gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, size_, y1 - y0, GL_RED, GL_UNSIGNED_BYTE,
                    atlas.pixels().data() + static_cast<size_t>(y0) * size_);
  atlas.MarkClean();
  ++uploads_;
}

}  // namespace tl::gl
