/*
 * Turns quads and triangles into one vertex list plus runs, each run a stretch of vertices that
 * one draw call can cover. A piece is first clipped, then stripped of its texture if it reads
 * none, then given a place in a run by Begin, and its vertices are appended last.
 */
#include "platform/gl/QuadBatch.h"

#include <algorithm>

namespace tl::gl {

// Call this before appending exactly `vertexCount` vertices, because a new run starts at the
// current end of the list.
void QuadBatch::Begin(uint32_t texture, bool shapes, uint32_t vertexCount) {
  uint32_t first = static_cast<uint32_t>(vertices_.size());
  if (!runs_.empty()) {
    Run& last = runs_.back();
    // Texture 0 fits any run, and a run still at 0 takes the first real texture that joins it.
    // Image pieces with textures 0, 5, 0, 7 thus make two runs: three pieces with 5, one with 7.
    if (last.shapes == shapes && (texture == 0 || last.texture == texture || last.texture == 0)) {
      if (last.texture == 0) last.texture = texture;
      last.count += vertexCount;
      return;
    }
  }
  runs_.push_back({texture, shapes, first, vertexCount});
}

void QuadBatch::Quad(uint32_t texture, QuadMode mode, Vec3 bl, Vec3 br, Vec3 tr, Vec3 tl, Color c,
                     float u0, float v0, float u1, float v1) {
  if (clipped_) {
    const float x0 = std::min({bl.x, br.x, tr.x, tl.x}), x1 = std::max({bl.x, br.x, tr.x, tl.x});
    const float y0 = std::min({bl.y, br.y, tr.y, tl.y}), y1 = std::max({bl.y, br.y, tr.y, tl.y});
    if (Outside(x0, y0, x1, y1)) return;
    // The strict comparisons rule out mirrored and zero-sized quads, so the divisions below never
    // divide by zero.
    const bool aligned =
        bl.y == br.y && tl.y == tr.y && bl.x == tl.x && br.x == tr.x && bl.x < br.x && bl.y < tl.y;
    if (aligned && (x0 < clip_[0] || x1 > clip_[2] || y0 < clip_[1] || y1 > clip_[3])) {
      // uv runs linearly across the quad, u0 at the left, v0 at the top.
      const float nx0 = std::max(x0, clip_[0]), nx1 = std::min(x1, clip_[2]);
      const float ny0 = std::max(y0, clip_[1]), ny1 = std::min(y1, clip_[3]);
      const float nu0 = u0 + (u1 - u0) * (nx0 - x0) / (x1 - x0);
      const float nu1 = u0 + (u1 - u0) * (nx1 - x0) / (x1 - x0);
      // v falls as y rises: for y 0 to 10 with v0 = 0 and v1 = 1, a clip starting at y = 4 gives
      // nv1 = 1 - 4 / 10 = 0.6.
      const float nv1 = v1 + (v0 - v1) * (ny0 - y0) / (y1 - y0);
      const float nv0 = v1 + (v0 - v1) * (ny1 - y0) / (y1 - y0);
      const float z = bl.z;
      bl = {nx0, ny0, z};
      br = {nx1, ny0, z};
      tr = {nx1, ny1, z};
      tl = {nx0, ny1, z};
      u0 = nu0;
      u1 = nu1;
      v0 = nv0;
      v1 = nv1;
    }
  }
  // Shapes and plain colours read no texture.
  if (IsShape(mode) || mode == QuadMode::Solid) texture = 0;
  Begin(texture, IsShape(mode), 6);
  float m = static_cast<float>(mode);
  QuadVertex a{bl.x, bl.y, bl.z, u0, v1, c.r, c.g, c.b, c.a, m};
  QuadVertex b{br.x, br.y, br.z, u1, v1, c.r, c.g, c.b, c.a, m};
  QuadVertex d{tr.x, tr.y, tr.z, u1, v0, c.r, c.g, c.b, c.a, m};
  QuadVertex e{tl.x, tl.y, tl.z, u0, v0, c.r, c.g, c.b, c.a, m};
  // Both triangles share the diagonal from bottom left to top right and keep the winding of the
  // corners.
  vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void QuadBatch::Triangle(uint32_t texture, QuadMode mode, const QuadVertex& a, const QuadVertex& b,
                         const QuadVertex& c) {
  if (Outside(std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
              std::max({a.y, b.y, c.y})))
    return;
  if (IsShape(mode) || mode == QuadMode::Solid) texture = 0;
  Begin(texture, IsShape(mode), 3);
  float m = static_cast<float>(mode);
  // Works on copies, so `mode` overrides whatever mode the caller's vertices carry.
  for (QuadVertex v : {a, b, c}) {
    v.mode = m;
    vertices_.push_back(v);
  }
}

}  // namespace tl::gl
