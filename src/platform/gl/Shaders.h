#pragma once
// GLSL sources of the renderer, without #version (see GlProgram.h). They use
// only what GLSL ES 3.00 also has.

namespace tl::gl {

// Lit, swimming meshes drawn instanced: one instance per scene object.
extern const char* const kMeshVertexShader;
extern const char* const kMeshFragmentShader;

// Coloured, textured or procedural quads: sprites, particles, glyphs and the
// UI. The per-vertex mode (QuadMode) selects how the texture is used or which
// shape is drawn; shapes have a program of their own.
extern const char* const kQuadVertexShader;
extern const char* const kImageFragmentShader;
extern const char* const kShapeFragmentShader;

}  // namespace tl::gl
