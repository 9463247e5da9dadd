#pragma once
// A float RGBA drawing surface for the procedural pictures, with shapes given
// as signed distance functions in pixels (negative inside) so every edge is
// anti-aliased. Colours are composited "over" in premultiplied form. Internal
// to src/art.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "art/ArtUtil.h"
#include "platform/Image.h"

namespace tl::art::detail {

struct V2 {
  float x, y;
};

inline float Len(float x, float y) { return std::sqrt(x * x + y * y); }
inline float SdCircle(float x, float y, float cx, float cy, float r) {
  return Len(x - cx, y - cy) - r;
}
// Rounded box centred at (cx, cy) with half sizes (hx, hy) and corner radius r.
inline float SdRoundBox(float x, float y, float cx, float cy, float hx, float hy, float r) {
  float qx = std::fabs(x - cx) - hx + r, qy = std::fabs(y - cy) - hy + r;
  return Len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}
// Segment a-b thickened to radius r.
inline float SdCapsule(float x, float y, V2 a, V2 b, float r) {
  float px = x - a.x, py = y - a.y, bx = b.x - a.x, by = b.y - a.y;
  float h = Clamp01((px * bx + py * by) / std::max(1e-6f, bx * bx + by * by));
  return Len(px - bx * h, py - by * h) - r;
}
// Any simple polygon.
float SdPolygon(float x, float y, const std::vector<V2>& v);

class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h * 4, 0.0f) {}
  int W() const { return w_; }
  int H() const { return h_; }

  // Straight colour c with opacity a (0..1) over the pixel.
  void Over(int x, int y, Color c, float a) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_ || a <= 0) return;
    float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    a = std::min(a, 1.0f);
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
  }
  void Set(int x, int y, Color c) {
    float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    p[0] = c.r * c.a, p[1] = c.g * c.a, p[2] = c.b * c.a, p[3] = c.a;
  }
  // Adds light to an opaque pixel.
  void Add(int x, int y, float r, float g, float b) {
    float* p = &px_[(static_cast<size_t>(y) * w_ + x) * 4];
    p[0] += r, p[1] += g, p[2] += b;
  }

  // Fills where sdf(x, y) < 0 inside the box [x0, x1) x [y0, y1), colour from
  // shade(x, y, d) (its alpha is the opacity). `feather` widens the edge.
  template <class Sdf, class Shade>
  void Shape(float x0, float y0, float x1, float y1, Sdf sdf, Shade shade, float feather = 1.0f) {
    int ix0 = std::max(0, static_cast<int>(std::floor(x0))),
        iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    int ix1 = std::min(w_, static_cast<int>(std::ceil(x1))),
        iy1 = std::min(h_, static_cast<int>(std::ceil(y1)));
    // Blocks whose centre lies well outside the shape are skipped whole; the
    // margin allows for distance functions that are only roughly Euclidean.
    constexpr int kBlock = 8;
    const float skip = kBlock * 0.7071f * 1.5f + feather + 2;
    for (int by = iy0; by < iy1; by += kBlock) {
      for (int bx = ix0; bx < ix1; bx += kBlock) {
        int ex = std::min(ix1, bx + kBlock), ey = std::min(iy1, by + kBlock);
        if (sdf(0.5f * (bx + ex), 0.5f * (by + ey)) > skip) continue;
        for (int y = by; y < ey; ++y) {
          for (int x = bx; x < ex; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f, d = sdf(fx, fy);
            float cov = Clamp01(0.5f - d / feather);
            if (cov <= 0) continue;
            Color c = shade(fx, fy, d);
            Over(x, y, c, c.a * cov);
          }
        }
      }
    }
  }

  ImageRef ToImage(const std::string& name) const;

 private:
  int w_, h_;
  std::vector<float> px_;
};

}  // namespace tl::art::detail
