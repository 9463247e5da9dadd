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
    clipped_ = false;
  }
  // Pieces added from now on are cut to the rectangle x0..x1, y0..y1 (same
  // units as the pieces): an axis-aligned quad keeps only its part inside,
  // its uv following; any other piece is dropped when wholly outside.
  void SetClip(float x0, float y0, float x1, float y1) {
    clipped_ = true;
    clip_[0] = x0;
    clip_[1] = y0;
    clip_[2] = x1;
    clip_[3] = y1;
  }
  void ClearClip() { clipped_ = false; }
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
  // Whether a piece spanning x0..x1, y0..y1 lies wholly outside the clip.
  bool Outside(float x0, float y0, float x1, float y1) const {
    return clipped_ && (x1 <= clip_[0] || x0 >= clip_[2] || y1 <= clip_[1] || y0 >= clip_[3]);
  }
  std::vector<QuadVertex> vertices_;
  std::vector<Run> runs_;
  bool clipped_ = false;
  float clip_[4] = {0, 0, 0, 0};  // x0, y0, x1, y1
};

}  // namespace tl::gl
