#pragma once
// Triangles of textured, coloured or procedural quads collected on the CPU
// and drawn with as few draw calls as textures allow: consecutive pieces that
// use the same texture, or none, share one draw call.
#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace tl::gl {

// How the fragment shader treats a vertex (see Shaders.cpp).
enum class QuadMode : uint8_t {
  Image = 0,
  Glyph = 1,
  Solid = 2,
  SoftDot = 3,  // this and the following are procedural shapes
  Ring = 4,
  Spark = 5,
  Bubble = 6
};
inline bool IsShape(QuadMode m) { return m >= QuadMode::SoftDot; }

struct QuadVertex {
  float x, y, z;
  float u, v;
  float r, g, b, a;
  float mode;
};

class QuadBatch {
 public:
  struct Run {
    uint32_t texture;       // 0: no texture needed
    bool shapes;            // drawn by the procedural shape program
    uint32_t first, count;  // vertices
  };

  void Clear() {
    vertices_.clear();
    runs_.clear();
  }
  // A quad from four corners given counter-clockwise from the bottom left,
  // with uv (u0, v0) at the top left and (u1, v1) at the bottom right.
  void Quad(uint32_t texture, QuadMode mode, Vec3 bl, Vec3 br, Vec3 tr, Vec3 tl, Color c,
            float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);
  // An axis-aligned rectangle in the z = `z` plane (screen space).
  void Rect(uint32_t texture, QuadMode mode, float x, float y, float w, float h, Color c,
            float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1, float z = 0) {
    Quad(texture, mode, {x, y, z}, {x + w, y, z}, {x + w, y + h, z}, {x, y + h, z}, c, u0, v0, u1,
         v1);
  }
  // One triangle, for shapes such as radial fills.
  void Triangle(uint32_t texture, QuadMode mode, const QuadVertex& a, const QuadVertex& b,
                const QuadVertex& c);

  const std::vector<QuadVertex>& vertices() const { return vertices_; }
  const std::vector<Run>& runs() const { return runs_; }

 private:
  void Begin(uint32_t texture, bool shapes, uint32_t vertexCount);
  std::vector<QuadVertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace tl::gl
