#include "platform/gl/TextPainter.h"

namespace tl::gl {

void PaintText(QuadBatch& batch, uint32_t atlas, int atlasSize, const TextLayoutResult& layout,
               Color color, bool outline, float outlinePx, const TextPlacement& at) {
  float inv = 1.0f / static_cast<float>(atlasSize > 0 ? atlasSize : 1);
  auto glyph = [&](const PlacedGlyph& g, float dx, float dy, Color c) {
    auto p = [&](float x, float y) {
      return at.origin + at.xAxis * (x + dx) + at.yAxis * (y + dy);
    };
    float u0 = static_cast<float>(g.ax) * inv, v0 = static_cast<float>(g.ay) * inv;
    float u1 = static_cast<float>(g.ax + g.aw) * inv, v1 = static_cast<float>(g.ay + g.ah) * inv;
    batch.Quad(atlas, QuadMode::Glyph, p(g.x0, g.y0), p(g.x1, g.y0), p(g.x1, g.y1), p(g.x0, g.y1),
               c, u0, v0, u1, v1);
  };
  if (outline) {
    // Four diagonal copies: filtered, they reach round the glyph as eight
    // would, and each copy is another texture read for every glyph pixel.
    static const float kDirs[4][2] = {{0.8f, 0.8f}, {-0.8f, 0.8f}, {0.8f, -0.8f}, {-0.8f, -0.8f}};
    Color dark{0.02f, 0.05f, 0.1f, 0.62f * color.a};
    for (const PlacedGlyph& g : layout.glyphs)
      for (const auto& d : kDirs) glyph(g, d[0] * outlinePx, d[1] * outlinePx, dark);
  }
  for (const PlacedGlyph& g : layout.glyphs) glyph(g, 0, 0, color);
}

}  // namespace tl::gl
