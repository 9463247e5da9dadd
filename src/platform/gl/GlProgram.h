#pragma once
// A linked GLSL program. Sources carry no #version line: the prefix is added
// here, so the same text compiles as GLSL 3.30 core on desktop and as GLSL ES
// 3.00 on Android.
#include <string>

#include "platform/gl/GlFunctions.h"

namespace tl::gl {

enum class GlslDialect { Desktop330, Es300 };

// The lines put before every shader source of `dialect`.
const char* GlslPrefix(GlslDialect dialect);

class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Compiles and links; false with the compiler's log in `error`.
  bool Build(const Functions& gl, GlslDialect dialect, const char* vertexSource,
             const char* fragmentSource, std::string* error);
  GLuint id() const { return id_; }
  GLint Uniform(const char* name) const { return gl_->GetUniformLocation(id_, name); }

 private:
  const Functions* gl_ = nullptr;
  GLuint id_ = 0;
};

}  // namespace tl::gl
