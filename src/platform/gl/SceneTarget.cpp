/*
 * Keeps an offscreen framebuffer, a colour texture with a depth renderbuffer, and copies the
 * texture to the window with a small shader pass. Build has to succeed before Present or
 * DrawTexture, which use its program and vertex array. Bind comes before drawing the world and
 * makes new storage only when the size changes. The stored size is 0 while there is no storage,
 * and smooth_ follows the filter last set on the colour texture.
 */
#include "platform/gl/SceneTarget.h"

#include <algorithm>

namespace tl::gl {

namespace {

// A full-screen triangle pair from the vertex number alone. The fragment
// shader is a bare texture read, which software rasterisers fill fastest.
const char* const kCopyVertexShader = R"(
out vec2 vUv;
void main() {
  vec2 corners[6] = vec2[6](vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0),
                            vec2(0.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));
  vUv = corners[gl_VertexID];
  gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kCopyFragmentShader = R"(
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv); }
)";

}  // namespace

SceneTarget::~SceneTarget() {
  Release();
  // Release leaves the vertex array alone, since it comes from Build and outlives every change of
  // size.
  if (vao_) gl_.DeleteVertexArrays(1, &vao_);
}

bool SceneTarget::Build(GlslDialect dialect, std::string* error) {
  if (!copy_.Build(gl_, dialect, kCopyVertexShader, kCopyFragmentShader, error)) return false;
  uTexture_ = copy_.Uniform("uTexture");
  // Stays without attributes: the corners come from gl_VertexID, but core profiles still need a
  // vertex array bound to draw.
  gl_.GenVertexArrays(1, &vao_);
  return true;
}

void SceneTarget::Release() {
  if (framebuffer_) gl_.DeleteFramebuffers(1, &framebuffer_);
  if (color_) gl_.DeleteTextures(1, &color_);
  if (depth_) gl_.DeleteRenderbuffers(1, &depth_);
  // Zeroed names make a second Release, or the destructor after one, delete nothing.
  framebuffer_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool SceneTarget::Bind(int width, int height, bool* ok) {
  width = std::max(1, width);
  height = std::max(1, height);
  *ok = true;
  // The old pixels and depth are still there on this path. False is also the result of a failure,
  // so the caller has to look at `ok` as well.
  if (framebuffer_ && width == width_ && height == height_) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return false;
  }
  Release();
  gl_.GenFramebuffers(1, &framebuffer_);
  gl_.GenTextures(1, &color_);
  gl_.BindTexture(GL_TEXTURE_2D, color_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  gl_.SampleClamped(GL_NEAREST);
  // Has to agree with the GL_NEAREST just set, or DrawTexture would skip a filter change the new
  // texture needs.
  smooth_ = false;
  gl_.GenRenderbuffers(1, &depth_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, depth_);
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    Release();
    *ok = false;
    return false;
  }
  // Recorded only once the framebuffer is complete, so a refused size is tried again by the next
  // Bind.
  width_ = width;
  height_ = height;
  return true;
}

void SceneTarget::Present(int x, int y, int w, int h, bool smooth) {
  DrawTexture(color_, x, y, w, h, smooth);
}

void SceneTarget::DrawTexture(GLuint texture, int x, int y, int w, int h, bool smooth) {
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  gl_.Viewport(x, y, w, h);
  gl_.Disable(GL_BLEND);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.UseProgram(copy_.id());
  gl_.Uniform1i(uTexture_, 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, texture);
  // The filter of a foreign texture is not tracked, so it is set on each call; the target's own
  // changes only when `smooth` does.
  if (texture != color_) {
    gl_.SampleClamped(smooth ? GL_LINEAR : GL_NEAREST);
  } else if (smooth != smooth_) {
    smooth_ = smooth;
    gl_.SampleClamped(smooth ? GL_LINEAR : GL_NEAREST);
  }
  gl_.BindVertexArray(vao_);
  gl_.DrawArrays(GL_TRIANGLES, 0, 6);
  gl_.BindVertexArray(0);
}

}  // namespace tl::gl
