/*
 * Copies a batch's vertices into one GL buffer and draws its runs, switching between an image
 * program and a shape program. Build must succeed first; then Upload takes a batch, and DrawRange
 * can draw it whole or in parts. DrawRange reads the vertices left by the last Upload and takes
 * only the runs from its argument, so both must be given the same unchanged batch.
 */
#include "platform/gl/QuadRenderer.h"

#include <algorithm>
#include <cstddef>

#include "platform/gl/Shaders.h"

namespace tl::gl {

QuadRenderer::~QuadRenderer() {
  if (vao_) gl_.DeleteVertexArrays(1, &vao_);
  if (vbo_) gl_.DeleteBuffers(1, &vbo_);
  if (white_) gl_.DeleteTextures(1, &white_);
}

bool QuadRenderer::Build(GlslDialect dialect, std::string* error) {
  if (!image_.Build(gl_, dialect, kQuadVertexShader, kImageFragmentShader, error) ||
      !shapes_.Build(gl_, dialect, kQuadVertexShader, kShapeFragmentShader, error))
    return false;
  uImageViewProjection_ = image_.Uniform("uViewProjection");
  uShapesViewProjection_ = shapes_.Uniform("uViewProjection");
  uTexture_ = image_.Uniform("uTexture");
  gl_.GenVertexArrays(1, &vao_);
  gl_.GenBuffers(1, &vbo_);
  gl_.BindVertexArray(vao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The layout is recorded in the vertex array once; Upload refills the same buffer object, so it
  // need not be set again.
  const GLsizei stride = sizeof(QuadVertex);
  auto attrib = [&](GLuint loc, GLint n, size_t offset) {
    gl_.FloatAttribute(loc, n, stride, offset);
  };
  attrib(0, 3, offsetof(QuadVertex, x));
  attrib(1, 2, offsetof(QuadVertex, u));
  attrib(2, 4, offsetof(QuadVertex, r));
  attrib(3, 1, offsetof(QuadVertex, mode));
  gl_.BindVertexArray(0);
  // Runs that need no texture still sample one.
  const uint8_t white[4] = {255, 255, 255, 255};
  gl_.GenTextures(1, &white_);
  gl_.BindTexture(GL_TEXTURE_2D, white_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

void QuadRenderer::Upload(const QuadBatch& batch) {
  const auto& v = batch.vertices();
  if (v.empty()) return;
  gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  size_t bytes = v.size() * sizeof(QuadVertex);
  // A fresh store each draw (orphaning), so the GPU never waits for the
  // previous draw to finish reading the old one.
  capacity_ = std::max(bytes, capacity_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
  gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), v.data());
}

// `first` and `end` count vertices, with `end` excluded. They should fall between triangles, or
// the pieces drawn would be assembled from the wrong corners.
int QuadRenderer::DrawRange(const QuadBatch& batch, const Mat4& viewProjection, size_t first,
                            size_t end) {
  end = std::min(end, batch.vertices().size());
  if (first >= end) return 0;
  gl_.BindVertexArray(vao_);
  // Uniforms belong to a program, so each one is set while its own program is in use. The image
  // program comes last because the loop starts from it.
  gl_.UseProgram(shapes_.id());
  gl_.UniformMatrix4fv(uShapesViewProjection_, 1, GL_FALSE, viewProjection.data());
  gl_.UseProgram(image_.id());
  gl_.UniformMatrix4fv(uImageViewProjection_, 1, GL_FALSE, viewProjection.data());
  gl_.Uniform1i(uTexture_, 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  int calls = 0;
  // Must agree with the program bound just above, since the loop switches only when this value
  // changes.
  bool shapes = false;
  for (const QuadBatch::Run& r : batch.runs()) {
    // The part of the run inside the range: a run of 12 vertices from 6, drawn for 12 to 30, gives
    // 12 to 18.
    size_t from = std::max<size_t>(r.first, first), to = std::min<size_t>(r.first + r.count, end);
    if (from >= to) continue;
    if (r.shapes != shapes) {
      shapes = r.shapes;
      gl_.UseProgram(shapes ? shapes_.id() : image_.id());
    }
    if (!shapes) gl_.BindTexture(GL_TEXTURE_2D, r.texture ? r.texture : white_);
    gl_.DrawArrays(GL_TRIANGLES, static_cast<GLint>(from), static_cast<GLsizei>(to - from));
    ++calls;
  }
  gl_.BindVertexArray(0);
  return calls;
}

}  // namespace tl::gl
