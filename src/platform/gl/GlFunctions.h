/*
 * Keeps a single list of entry points and expands it twice: here into the function pointer members
 * of Functions, and in Load into the lookups that fill them. ColorTarget, BackdropCache and
 * Program keep a reference or pointer to one Functions object, so it must be loaded before they
 * make GL objects and must outlive them. The two helpers add no state of their own: they act on
 * whichever texture, buffer and vertex array are bound when they are called.
 */
#pragma once
// The OpenGL entry points the renderer uses, loaded at run time through the
// platform's loader (SDL_GL_GetProcAddress on desktop and Android), so that
// nothing links libGL. Only functions that also exist in OpenGL ES 3.0 are
// listed, which keeps the Android port a header swap.
#include <GL/glcorearb.h>

#include <string>

namespace tl::gl {

// X is a macro that the user of the list supplies; it receives the pointer type and the function's
// name without its "gl" prefix. The name becomes both a member and, with "gl" put back, the string
// asked of the loader, so GetString is looked up as "glGetString" and a misspelt row makes Load
// fail. One new row is enough to declare and load another function. Rows are joined by trailing
// backslashes, so a line comment inside the list would swallow the rows after it.
#define TL_GL_FUNCTIONS(X)                                     \
  X(PFNGLGETSTRINGPROC, GetString)                             \
  X(PFNGLGETERRORPROC, GetError)                               \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                         \
  X(PFNGLVIEWPORTPROC, Viewport)                               \
  X(PFNGLSCISSORPROC, Scissor)                                 \
  X(PFNGLCLEARCOLORPROC, ClearColor)                           \
  X(PFNGLCLEARPROC, Clear)                                     \
  X(PFNGLENABLEPROC, Enable)                                   \
  X(PFNGLDISABLEPROC, Disable)                                 \
  X(PFNGLCULLFACEPROC, CullFace)                               \
  X(PFNGLFRONTFACEPROC, FrontFace)                             \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)             \
  X(PFNGLDEPTHMASKPROC, DepthMask)                             \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                             \
  X(PFNGLDEPTHRANGEFPROC, DepthRangef)                         \
  X(PFNGLCLEARDEPTHFPROC, ClearDepthf)                         \
  X(PFNGLREADPIXELSPROC, ReadPixels)                           \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                         \
  X(PFNGLFINISHPROC, Finish)                                   \
  X(PFNGLFLUSHPROC, Flush)                                     \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                           \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                     \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                           \
  X(PFNGLBUFFERDATAPROC, BufferData)                           \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                     \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                 \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)           \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                 \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)         \
  X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)         \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                           \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)     \
  X(PFNGLCREATESHADERPROC, CreateShader)                       \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                       \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                     \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                         \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)               \
  X(PFNGLDELETESHADERPROC, DeleteShader)                       \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                     \
  X(PFNGLATTACHSHADERPROC, AttachShader)                       \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                         \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                       \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)             \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                     \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                           \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)           \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                             \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                             \
  X(PFNGLUNIFORM2FPROC, Uniform2f)                             \
  X(PFNGLUNIFORM3FPROC, Uniform3f)                             \
  X(PFNGLUNIFORM4FVPROC, Uniform4fv)                           \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)               \
  X(PFNGLGENTEXTURESPROC, GenTextures)                         \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                   \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                         \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                     \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                           \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                     \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                     \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                   \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                 \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)           \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                 \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)       \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer) \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)   \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)               \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)         \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)               \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)         \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                 \
  X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC, GetFramebufferAttachmentParameteriv)

// One loaded set of entry points, valid for the context current while loading.
struct Functions {
// Each row becomes a member such as `PFNGLCLEARPROC Clear = nullptr;`. Starting at null means that
// a call made before Load has no function to go to. The helper macro is undefined right after use,
// so it does not leak into files that include this header.
#define TL_GL_DECLARE(type, name) type name = nullptr;
  TL_GL_FUNCTIONS(TL_GL_DECLARE)
#undef TL_GL_DECLARE

  // Loads every entry point; false with the first missing name in `missing`.
  bool Load(void* (*getProc)(const char*), std::string* missing);

  // Sets the filters of the bound 2D texture, clamping at its edges.
  void SampleClamped(GLint filter) const {
    // Replaces GL's default minifying filter, which reads mipmaps: a texture with only level 0
    // would count as incomplete under it and could not be sampled properly. The setting is stored
    // in the texture object, so it needs to be made once for each texture, while that one is
    // bound.
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    // Magnification accepts only GL_NEAREST or GL_LINEAR, and the same value goes to both filters,
    // so `filter` must be one of those two.
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // GL repeats textures by default; with linear filtering the texels of one edge would then
    // bleed into the opposite edge.
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  // Points vertex attribute `location` at `components` floats, `offset`
  // bytes into each `stride`-byte vertex of the bound array buffer.
  void FloatAttribute(GLuint location, GLint components, GLsizei stride, size_t offset) const {
    // The enabled flag and the layout below are recorded in the bound vertex array object, so that
    // object has to be bound first and brings both back when it is bound again.
    EnableVertexAttribArray(location);
    // The buffer bound to GL_ARRAY_BUFFER at this moment is recorded with the attribute; binding
    // another one later does not change it. The last parameter is a pointer only by its type: GL
    // reads it as a byte offset into that buffer. With a stride of 24 and an offset of 12, vertex
    // 2 is read from byte 2 * 24 + 12 = 60.
    VertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offset));
  }
};

}  // namespace tl::gl
