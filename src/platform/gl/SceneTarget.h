#pragma once
// An offscreen colour and depth target the world is drawn into at a fraction
// of the screen's resolution, then stretched over the camera's viewport. On a
// software rasteriser the fill cost of the backdrop and the fish falls with
// the pixel count, while the UI stays sharp at full resolution. At full size
// the world is drawn straight into the window instead, and the target holds
// no storage.
#include <string>

#include "platform/gl/GlFunctions.h"
#include "platform/gl/GlProgram.h"

namespace tl::gl {

class SceneTarget {
 public:
  explicit SceneTarget(const Functions& gl) : gl_(gl) {}
  ~SceneTarget();
  bool Build(GlslDialect dialect, std::string* error);
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  // Binds a target of at least 1x1 pixels; true when its storage is new (its
  // depth is then unknown). False for `ok` when the driver refuses it.
  bool Bind(int width, int height, bool* ok);
  // Stretches the target over (x, y, w, h) of the default framebuffer, which
  // stays bound: pixel for pixel repeated when `smooth` is false (whole-number
  // ratios), else filtered. Leaves blending and depth tests off and the
  // vertex array unbound.
  void Present(int x, int y, int w, int h, bool smooth = false);
  // The same pass from any RGBA texture (the bench's floor).
  void DrawTexture(GLuint texture, int x, int y, int w, int h, bool smooth = false);
  // Frees the storage; the next Bind makes it anew.
  void Release();
  GLuint framebuffer() const { return framebuffer_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  const Functions& gl_;
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  GLuint vao_ = 0;
  Program copy_;
  GLint uTexture_ = -1;
  int width_ = 0, height_ = 0;
  bool smooth_ = false;  // the colour texture's filter
};

}  // namespace tl::gl
