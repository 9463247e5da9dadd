/*
 * Owns one texture and the framebuffer that draws into it, made together by Ensure and deleted
 * together by Release. The recorded size serves both as the test for reuse and as the extent of
 * each copy, so Ensure must succeed before CopyFrom or CopyTo.
 */
#include "platform/gl/ColorTarget.h"

namespace tl::gl {

void ColorTarget::Release() {
  if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
  if (color_) gl_.DeleteTextures(1, &color_);
  // Zeroed names and sizes let Release run again, as it does from Ensure and then the destructor,
  // without deleting twice.
  framebuffer_ = color_ = 0;
  width_ = height_ = 0;
}

bool ColorTarget::Ensure(int width, int height) {
  if (Holds(width, height)) return true;
  Release();
  gl_.GenTextures(1, &color_);
  gl_.BindTexture(GL_TEXTURE_2D, color_);
  // The world target's own format, so copies between them are plain ones.
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The texture has level 0 only; GL's default minifying filter expects mipmaps and would leave it
  // incomplete for sampling.
  gl_.SampleClamped(GL_NEAREST);
  gl_.GenFramebuffers(1, &framebuffer_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  const bool complete = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Release();
    return false;
  }
  // Recorded only on success, so Holds stays false after a refusal.
  width_ = width;
  height_ = height;
  return true;
}

void ColorTarget::Blit(GLuint from, int fromX, int fromY, GLuint to, int toX, int toY) {
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, from);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
  gl_.BlitFramebuffer(fromX, fromY, fromX + width_, fromY + height_, toX, toY, toX + width_,
                      toY + height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void ColorTarget::CopyFrom(GLuint other, int x, int y) { Blit(other, x, y, framebuffer_, 0, 0); }
void ColorTarget::CopyTo(GLuint other, int x, int y) { Blit(framebuffer_, 0, 0, other, x, y); }

}  // namespace tl::gl
