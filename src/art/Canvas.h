#pragma once
// A float RGBA drawing surface for the procedural pictures, with shapes given
// as signed distance functions in pixels (negative inside) so every edge is
// anti-aliased. Colours are composited "over" in premultiplied form. A canvas
// may hold only a band of rows of its picture (see PaintInStrips), since at 16
// bytes a pixel a whole backdrop is several times the size of the image it
// becomes. Internal to src/art.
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
  // The whole w x h picture.
  Canvas(int w, int h) : Canvas(w, h, 0, h) {}
  // Rows [y0, y1) of a w x h picture. Coordinates are the whole picture's;
  // what is drawn outside the rows is dropped.
  Canvas(int w, int h, int y0, int y1)
      : w_(w), h_(h), y0_(y0), y1_(y1), px_(static_cast<size_t>(w) * (y1 - y0) * 4, 0.0f) {}
  int W() const { return w_; }
  int H() const { return h_; }
  int Y0() const { return y0_; }  // first row held
  int Y1() const { return y1_; }  // one past the last row held

  // Straight colour c with opacity a (0..1) over the pixel.
  void Over(int x, int y, Color c, float a) {
    if (x < 0 || y < y0_ || x >= w_ || y >= y1_ || a <= 0) return;
    float* p = At(x, y);
    a = std::min(a, 1.0f);
    p[0] = c.r * a + p[0] * (1 - a);
    p[1] = c.g * a + p[1] * (1 - a);
    p[2] = c.b * a + p[2] * (1 - a);
    p[3] = a + p[3] * (1 - a);
  }
  // Set and Add take a pixel of a held row.
  void Set(int x, int y, Color c) {
    float* p = At(x, y);
    p[0] = c.r * c.a, p[1] = c.g * c.a, p[2] = c.b * c.a, p[3] = c.a;
  }
  // Adds light to an opaque pixel.
  void Add(int x, int y, float r, float g, float b) {
    float* p = At(x, y);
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
    // The blocks are laid from the box's corner whatever rows are held, so a
    // picture drawn in bands skips exactly the pixels a whole one does.
    constexpr int kBlock = 8;
    const float skip = kBlock * 0.7071f * 1.5f + feather + 2;
    const int firstBlock = iy0 + std::max(0, (y0_ - iy0) / kBlock) * kBlock;
    const int rowEnd = std::min(iy1, y1_);
    for (int by = firstBlock; by < rowEnd; by += kBlock) {
      const int ey = std::min(iy1, by + kBlock);
      const int ry0 = std::max(by, y0_), ry1 = std::min(ey, y1_);
      for (int bx = ix0; bx < ix1; bx += kBlock) {
        int ex = std::min(ix1, bx + kBlock);
        if (sdf(0.5f * (bx + ex), 0.5f * (by + ey)) > skip) continue;
        for (int y = ry0; y < ry1; ++y) {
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

  // Converts the held rows into the same rows of `img` (W() x H()).
  void WriteRows(Image& img) const;

 private:
  float* At(int x, int y) { return &px_[(static_cast<size_t>(y - y0_) * w_ + x) * 4]; }

  int w_, h_, y0_, y1_;
  std::vector<float> px_;
};

// Makes a w x h picture a band of `rows` rows at a time: paint(Canvas&) is
// called once for each band and draws the whole picture, of which the canvas
// keeps its band. Each pixel sees the same operations in the same order as on
// a whole canvas, so the image is the same; the working memory is one band.
template <class Paint>
std::shared_ptr<Image> PaintInStrips(int w, int h, const std::string& name, Paint&& paint,
                                     int rows = 64) {
  auto img = std::make_shared<Image>(w, h);
  img->name = name;
  for (int y0 = 0; y0 < h; y0 += rows) {
    Canvas band(w, h, y0, std::min(h, y0 + rows));
    paint(band);
    band.WriteRows(*img);
  }
  return img;
}

}  // namespace tl::art::detail
