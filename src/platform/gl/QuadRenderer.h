#pragma once
// Draws a QuadBatch: one upload of its vertices into a streaming buffer, then
// one draw call per run of a texture.
#include "platform/gl/FrameView.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/QuadBatch.h"

namespace tl::gl {

class QuadRenderer {
 public:
  explicit QuadRenderer(const Functions& gl) : gl_(gl) {}
  ~QuadRenderer();
  QuadRenderer(const QuadRenderer&) = delete;
  QuadRenderer& operator=(const QuadRenderer&) = delete;

  bool Build(GlslDialect dialect, std::string* error);
  // Draws with blending as set by the caller; returns the draw calls made.
  int Draw(const QuadBatch& batch, const Mat4& viewProjection) {
    Upload(batch);
    return DrawRange(batch, viewProjection, 0, batch.vertices().size());
  }
  // Uploads the vertices of `batch`, then draws the part of it from vertex
  // `first` up to `end` (exclusive); other GL work may come between the two
  // and between ranges.
  void Upload(const QuadBatch& batch);
  int DrawRange(const QuadBatch& batch, const Mat4& viewProjection, size_t first, size_t end);

 private:
  const Functions& gl_;
  Program image_, shapes_;
  GLuint vao_ = 0, vbo_ = 0, white_ = 0;
  size_t capacity_ = 0;
  GLint uImageViewProjection_ = -1, uShapesViewProjection_ = -1, uTexture_ = -1;
};

}  // namespace tl::gl
