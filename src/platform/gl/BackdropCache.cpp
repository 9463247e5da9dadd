#include "platform/gl/BackdropCache.h"

namespace tl::gl {

BackdropCache::~BackdropCache() { Release(); }

void BackdropCache::Release() {
  if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
  if (color_) gl_.DeleteTextures(1, &color_);
  framebuffer_ = color_ = 0;
  storedWidth_ = storedHeight_ = 0;
  kept_.Clear();
}

void BackdropCache::SetKey(int width, int height, Color clear, const Mat4& viewProjection,
                           const QuadBatch& layer, uint64_t textures, uint64_t glyphs) {
  previous_.swap(key_);
  key_.Clear();
  width_ = width;
  height_ = height;
  const int size[2] = {width, height};
  const uint64_t versions[2] = {textures, glyphs};
  key_.Add(size, 2).Add(&clear, 1).Add(versions, 2).Add(viewProjection.data(), 16).Add(layer);
}

bool BackdropCache::Restore(GLuint target) {
  if (kept_.empty() || kept_ != key_ || storedWidth_ != width_ || storedHeight_ != height_)
    return false;
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, target);
  return true;
}

bool BackdropCache::Storage(int width, int height) {
  if (framebuffer_ && storedWidth_ == width && storedHeight_ == height) return true;
  Release();
  gl_.GenTextures(1, &color_);
  gl_.BindTexture(GL_TEXTURE_2D, color_);
  // The world target's own format, so the copy is a plain one.
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl_.SampleClamped(GL_NEAREST);
  gl_.GenFramebuffers(1, &framebuffer_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Release();
    return false;
  }
  storedWidth_ = width;
  storedHeight_ = height;
  return true;
}

void BackdropCache::Offer(GLuint source) {
  if (key_ != previous_ || (!kept_.empty() && kept_ == key_)) return;
  kept_.Clear();
  if (Storage(width_, height_)) {
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, source);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
    gl_.BlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    kept_ = key_;
  }
  gl_.BindFramebuffer(GL_FRAMEBUFFER, source);
}

}  // namespace tl::gl
