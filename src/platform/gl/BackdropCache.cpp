/*
 * Copies the layer only once two frames running share a key, then serves that copy while the key
 * lasts. A frame calls SetKey, then Restore, and Offer only when Restore returned false and the
 * layer was drawn.
 */
#include "platform/gl/BackdropCache.h"

namespace tl::gl {

void BackdropCache::Release() {
  picture_.Release();
  kept_.Clear();
}

void BackdropCache::SetKey(int width, int height, Color clear, const Mat4& viewProjection,
                           const QuadBatch& layer, uint64_t textures, uint64_t glyphs) {
  // The swap leaves an older key in key_, so it is cleared before the new parts are added.
  previous_.swap(key_);
  key_.Clear();
  width_ = width;
  height_ = height;
  const int size[2] = {width, height};
  const uint64_t versions[2] = {textures, glyphs};
  key_.Add(size, 2).Add(&clear, 1).Add(versions, 2).Add(viewProjection.data(), 16).Add(layer);
}

bool BackdropCache::Restore(GLuint target, int x, int y) {
  if (kept_.empty() || kept_ != key_ || !picture_.Holds(width_, height_)) return false;
  picture_.CopyTo(target, x, y);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, target);
  return true;
}

void BackdropCache::Offer(GLuint source, int x, int y) {
  if (key_ != previous_ || (!kept_.empty() && kept_ == key_)) return;
  kept_.Clear();
  if (picture_.Ensure(width_, height_)) {
    picture_.CopyFrom(source, x, y);
    // Set only once storage exists; after a refusal kept_ stays empty and Restore keeps returning
    // false.
    kept_ = key_;
  }
  gl_.BindFramebuffer(GL_FRAMEBUFFER, source);
}

}  // namespace tl::gl
