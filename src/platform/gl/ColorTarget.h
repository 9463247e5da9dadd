#pragma once
// A colour-only RGBA8 texture and its framebuffer at one size, for pictures
// kept from one frame to the next. Copies in and out are plain pixel-for-pixel
// blits of the whole target.
#include "platform/gl/GlFunctions.h"

namespace tl::gl {

class ColorTarget {
 public:
  explicit ColorTarget(const Functions& gl) : gl_(gl) {}
  ~ColorTarget() { Release(); }
  ColorTarget(const ColorTarget&) = delete;
  ColorTarget& operator=(const ColorTarget&) = delete;

  // Storage of width x height, made anew when the size differs (the default
  // framebuffer is then left bound). False, holding nothing, when the driver
  // refuses it.
  bool Ensure(int width, int height);
  bool Holds(int width, int height) const {
    return framebuffer_ != 0 && width == width_ && height == height_;
  }
  // The whole target from / into the framebuffer `other`, at pixel (x, y) of
  // it; both leave the read and draw bindings on the two framebuffers.
  void CopyFrom(GLuint other, int x = 0, int y = 0);
  void CopyTo(GLuint other, int x = 0, int y = 0);
  void Release();

  GLuint framebuffer() const { return framebuffer_; }
  GLuint texture() const { return color_; }

 private:
  void Blit(GLuint from, int fromX, int fromY, GLuint to, int toX, int toY);
  const Functions& gl_;
  GLuint framebuffer_ = 0, color_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace tl::gl
