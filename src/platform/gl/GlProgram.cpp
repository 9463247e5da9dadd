/*
 * Builds a program in three steps, vertex shader, fragment shader and link, and on a failure at
 * any of them deletes what it made and reports the log. The program's name is kept only after a
 * successful link, so a nonzero id always means a usable program.
 */
#include "platform/gl/GlProgram.h"

#include <vector>

namespace tl::gl {

const char* GlslPrefix(GlslDialect dialect) {
  return dialect == GlslDialect::Es300 ? "#version 300 es\nprecision highp float;\n"
                                       : "#version 330 core\n";
}

namespace {

GLuint Compile(const Functions& gl, GLenum kind, const char* prefix, const char* source,
               std::string* error) {
  GLuint s = gl.CreateShader(kind);
  // GLSL wants #version ahead of all other code, so the prefix goes first. Null lengths mean both
  // strings end at their terminator.
  const char* parts[2] = {prefix, source};
  gl.ShaderSource(s, 2, parts, nullptr);
  gl.CompileShader(s);
  GLint ok = 0;
  gl.GetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok) return s;
  GLint len = 0;
  gl.GetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
  // The reported length may be 0; one zeroed byte still gives a valid empty string.
  std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
  gl.GetShaderInfoLog(s, static_cast<GLsizei>(log.size()), nullptr, log.data());
  if (error)
    *error =
        std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
  gl.DeleteShader(s);
  return 0;
}

}  // namespace

Program::~Program() {
  if (id_) gl_->DeleteProgram(id_);
}

bool Program::Build(const Functions& gl, GlslDialect dialect, const char* vertexSource,
                    const char* fragmentSource, std::string* error) {
  // Kept for Uniform and the destructor, so `gl` must outlive this program.
  gl_ = &gl;
  const char* prefix = GlslPrefix(dialect);
  GLuint vs = Compile(gl, GL_VERTEX_SHADER, prefix, vertexSource, error);
  if (!vs) return false;
  GLuint fs = Compile(gl, GL_FRAGMENT_SHADER, prefix, fragmentSource, error);
  if (!fs) {
    gl.DeleteShader(vs);
    return false;
  }
  id_ = gl.CreateProgram();
  gl.AttachShader(id_, vs);
  gl.AttachShader(id_, fs);
  gl.LinkProgram(id_);
  // An attached shader is only marked here; GL frees it together with the program.
  gl.DeleteShader(vs);
  gl.DeleteShader(fs);
  GLint ok = 0;
  gl.GetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (ok) return true;
  char log[2048] = {0};
  gl.GetProgramInfoLog(id_, sizeof log, nullptr, log);
  if (error) *error = std::string("link: ") + log;
  gl.DeleteProgram(id_);
  // Keeps the destructor from deleting the same name again.
  id_ = 0;
  return false;
}

}  // namespace tl::gl
