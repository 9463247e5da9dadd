/*
 * Measures signed distance to a polygon and turns a band of premultiplied float pixels into the
 * image's straight 8-bit rows.
 */
#include "art/Canvas.h"

namespace tl::art::detail {

// Keeps the smallest squared distance to an edge and flips the sign for each edge crossed at
// height y, so either winding works; v must not be empty.
float SdPolygon(float x, float y, const std::vector<V2>& v) {
  float d = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y), s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y, wx = x - v[i].x, wy = y - v[i].y;
    float h = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
    float bx = wx - ex * h, by = wy - ey * h;
    d = std::min(d, bx * bx + by * by);
    bool c1 = y >= v[i].y, c2 = y<v[j].y, c3 = ex * wy> ey * wx;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

void Canvas::WriteRows(Image& img) const {
  const size_t first = static_cast<size_t>(y0_) * w_, count = static_cast<size_t>(y1_ - y0_) * w_;
  for (size_t i = 0; i < count; ++i) {
    const float* p = &px_[i * 4];
    // Divides the opacity back out; a nearly clear pixel gets black instead of a division by zero.
    float a = Clamp01(p[3]), inv = a > 1e-6f ? 1.0f / a : 0.0f;
    uint8_t* o = &img.rgba[(first + i) * 4];
    for (int k = 0; k < 3; ++k) o[k] = static_cast<uint8_t>(Clamp01(p[k] * inv) * 255.0f + 0.5f);
    o[3] = static_cast<uint8_t>(a * 255.0f + 0.5f);
  }
}

}  // namespace tl::art::detail
