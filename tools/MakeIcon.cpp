// tidelorn-icon: renders the desktop icon from the game's own fish model.
// Usage: tidelorn-icon OUTPUT_DIR SIZE...  writes OUTPUT_DIR/SIZExSIZE/tidelorn.png
// for each size: a rounded water-blue tile with a level fish seen from the
// side, as the game's camera sees it (looking along -x, +z to the right).
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "art/FishModels.h"

namespace {

constexpr int kIconLevel = 0;  // the round, friendly first fish reads best at small sizes
constexpr int kSupersample = 4;

struct Pixel {
  float r = 0, g = 0, b = 0, a = 0;
};

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// The tile behind the fish: a rounded square, deep blue at the bottom, lighter
// at the top; coverage is the signed distance to the rounded edge.
Pixel Tile(float u, float v, float px) {
  float half = 0.5f - px, r = 0.2f;
  float dx = std::max(std::fabs(u - 0.5f) - (half - r), 0.0f);
  float dy = std::max(std::fabs(v - 0.5f) - (half - r), 0.0f);
  float d = std::sqrt(dx * dx + dy * dy) - r;
  float cover = Clamp01(0.5f - d / px);
  float t = v;  // 0 at the top
  return {0.20f + 0.10f * (1 - t), 0.55f - 0.25f * t, 0.85f - 0.30f * t, cover};
}

// Draws the model into a square RGBA buffer of `n` pixels (supersampled),
// with a depth buffer; returns premultiplied colour and coverage.
std::vector<Pixel> RenderFish(const tl::Mesh& m, int n) {
  std::vector<Pixel> img(static_cast<size_t>(n) * n);
  std::vector<float> depth(img.size(), -1e30f);
  tl::Vec3 c = m.BoundsCenter(), s = m.BoundsSize();
  float extent = std::max(s.z, s.y);
  float scale = 0.78f * n / extent;
  auto project = [&](const tl::Vec3& p, float& x, float& y) {
    x = n * 0.5f + (p.z - c.z) * scale;
    y = n * 0.5f - (p.y - c.y) * scale;
  };
  const float lx = 0.55f, ly = 0.70f, lz = -0.20f;  // towards the light, camera side
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const tl::MeshVertex* v[3] = {&m.vertices[m.indices[t]], &m.vertices[m.indices[t + 1]],
                                  &m.vertices[m.indices[t + 2]]};
    float x[3], y[3];
    for (int i = 0; i < 3; ++i) project(v[i]->position, x[i], y[i]);
    float area = (x[1] - x[0]) * (y[2] - y[0]) - (x[2] - x[0]) * (y[1] - y[0]);
    if (std::fabs(area) < 1e-9f) continue;
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({x[0], x[1], x[2]}))));
    int x1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({x[0], x[1], x[2]}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({y[0], y[1], y[2]}))));
    int y1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({y[0], y[1], y[2]}))));
    for (int py = y0; py <= y1; ++py)
      for (int px = x0; px <= x1; ++px) {
        float sx = px + 0.5f, sy = py + 0.5f;
        float w0 = ((x[1] - sx) * (y[2] - sy) - (x[2] - sx) * (y[1] - sy)) / area;
        float w1 = ((x[2] - sx) * (y[0] - sy) - (x[0] - sx) * (y[2] - sy)) / area;
        float w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        float d = w0 * v[0]->position.x + w1 * v[1]->position.x + w2 * v[2]->position.x;
        size_t k = static_cast<size_t>(py) * n + px;
        if (d <= depth[k]) continue;
        depth[k] = d;
        tl::Vec3 nr = v[0]->normal * w0 + v[1]->normal * w1 + v[2]->normal * w2;
        float len = std::sqrt(nr.x * nr.x + nr.y * nr.y + nr.z * nr.z);
        float lambert = len > 0 ? std::fabs(nr.x * lx + nr.y * ly + nr.z * lz) / len : 1;
        float light = 0.45f + 0.65f * lambert;
        tl::Color col{v[0]->color.r * w0 + v[1]->color.r * w1 + v[2]->color.r * w2,
                      v[0]->color.g * w0 + v[1]->color.g * w1 + v[2]->color.g * w2,
                      v[0]->color.b * w0 + v[1]->color.b * w1 + v[2]->color.b * w2};
        img[k] = {Clamp01(col.r * light), Clamp01(col.g * light), Clamp01(col.b * light), 1};
      }
  }
  return img;
}

bool WriteIcon(const tl::Mesh& fish, int size, const std::filesystem::path& file) {
  int n = size * kSupersample;
  std::vector<Pixel> hi = RenderFish(fish, n);
  std::vector<unsigned char> out(static_cast<size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Pixel fishSum;
      for (int j = 0; j < kSupersample; ++j)
        for (int i = 0; i < kSupersample; ++i) {
          const Pixel& p = hi[static_cast<size_t>(y * kSupersample + j) * n + x * kSupersample + i];
          fishSum.r += p.r * p.a, fishSum.g += p.g * p.a, fishSum.b += p.b * p.a;
          fishSum.a += p.a;
        }
      float k = 1.0f / (kSupersample * kSupersample);
      float fa = fishSum.a * k;
      Pixel tile = Tile((x + 0.5f) / size, (y + 0.5f) / size, 1.0f / size);
      // The fish over the tile ("over" with the fish premultiplied).
      float a = fa + tile.a * (1 - fa);
      float r = fishSum.r * k + tile.r * tile.a * (1 - fa);
      float g = fishSum.g * k + tile.g * tile.a * (1 - fa);
      float b = fishSum.b * k + tile.b * tile.a * (1 - fa);
      unsigned char* o = &out[(static_cast<size_t>(y) * size + x) * 4];
      o[0] = static_cast<unsigned char>(std::lround(255 * (a > 0 ? r / a : 0)));
      o[1] = static_cast<unsigned char>(std::lround(255 * (a > 0 ? g / a : 0)));
      o[2] = static_cast<unsigned char>(std::lround(255 * (a > 0 ? b / a : 0)));
      o[3] = static_cast<unsigned char>(std::lround(255 * a));
    }
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  return stbi_write_png(file.c_str(), size, size, 4, out.data(), size * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: tidelorn-icon OUTPUT_DIR SIZE...\n");
    return 64;
  }
  tl::MeshRef fish = tl::art::MakeLevelFish(kIconLevel);
  for (int i = 2; i < argc; ++i) {
    char* end = nullptr;
    long size = std::strtol(argv[i], &end, 10);
    if (*end != '\0' || size < 8 || size > 1024) {
      std::fprintf(stderr, "tidelorn-icon: bad size %s (8..1024)\n", argv[i]);
      return 64;
    }
    std::string dim = std::to_string(size) + "x" + std::to_string(size);
    std::filesystem::path file = std::filesystem::path(argv[1]) / dim / "tidelorn.png";
    if (!WriteIcon(*fish, static_cast<int>(size), file)) {
      std::fprintf(stderr, "tidelorn-icon: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
