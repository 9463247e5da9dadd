#include "platform/gl/QuadBatch.h"

namespace tl::gl {

void QuadBatch::Begin(uint32_t texture, bool shapes, uint32_t vertexCount) {
  uint32_t first = static_cast<uint32_t>(vertices_.size());
  if (!runs_.empty()) {
    Run& last = runs_.back();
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
  // Shapes and plain colours read no texture.
  if (IsShape(mode) || mode == QuadMode::Solid) texture = 0;
  Begin(texture, IsShape(mode), 6);
  float m = static_cast<float>(mode);
  QuadVertex a{bl.x, bl.y, bl.z, u0, v1, c.r, c.g, c.b, c.a, m};
  QuadVertex b{br.x, br.y, br.z, u1, v1, c.r, c.g, c.b, c.a, m};
  QuadVertex d{tr.x, tr.y, tr.z, u1, v0, c.r, c.g, c.b, c.a, m};
  QuadVertex e{tl.x, tl.y, tl.z, u0, v0, c.r, c.g, c.b, c.a, m};
  vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void QuadBatch::Triangle(uint32_t texture, QuadMode mode, const QuadVertex& a, const QuadVertex& b,
                         const QuadVertex& c) {
  if (IsShape(mode) || mode == QuadMode::Solid) texture = 0;
  Begin(texture, IsShape(mode), 3);
  float m = static_cast<float>(mode);
  for (QuadVertex v : {a, b, c}) {
    v.mode = m;
    vertices_.push_back(v);
  }
}

}  // namespace tl::gl
