#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "art/Backdrops.h"
#include "art/Canvas.h"
#include "art/FishModels.h"
#include "art/Icons.h"

namespace {

using tl::Mesh;
using tl::MeshRef;
using tl::Vec3;

std::vector<MeshRef> AllFish() {
  std::vector<MeshRef> all;
  for (int level = 0; level < tl::art::kLevelFishCount; ++level)
    all.push_back(tl::art::MakeLevelFish(level));
  all.push_back(tl::art::MakeElectricFish());
  for (int c = 0; c < tl::art::kPassingFishColors; ++c) all.push_back(tl::art::MakePassingFish(c));
  return all;
}

const std::vector<MeshRef>& Fish() {
  static const std::vector<MeshRef> fish = AllFish();
  return fish;
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float MeanLuma(const Mesh& m) {
  double sum = 0;
  for (const auto& v : m.vertices) sum += 0.299 * v.color.r + 0.587 * v.color.g + 0.114 * v.color.b;
  return static_cast<float>(sum / m.vertices.size());
}

// Every model with the coarser stand-ins drawn for it at small sizes.
std::vector<MeshRef> FishWithStandIns() {
  std::vector<MeshRef> all;
  for (const MeshRef& m : Fish())
    for (MeshRef k = m; k; k = k->coarse) all.push_back(k);
  return all;
}

TEST(ArtFish, EveryModelIsWellFormed) {
  for (const MeshRef& mesh : FishWithStandIns()) {
    ASSERT_NE(mesh, nullptr);
    const Mesh& m = *mesh;
    SCOPED_TRACE(m.name);
    ASSERT_FALSE(m.vertices.empty());
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    EXPECT_LE(m.vertices.size(), 2500u);
    Vec3 lo = m.vertices[0].position, hi = lo;
    float minBend = 1, maxBend = 0;
    for (const auto& v : m.vertices) {
      ASSERT_TRUE(Finite(v.position) && Finite(v.normal));
      ASSERT_NEAR(v.normal.Length(), 1.0f, 1e-3f);
      for (float c : {v.color.r, v.color.g, v.color.b, v.color.a}) ASSERT_TRUE(c >= 0 && c <= 1);
      ASSERT_TRUE(v.bend >= 0 && v.bend <= 1);
      minBend = std::min(minBend, v.bend);
      maxBend = std::max(maxBend, v.bend);
      lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
            std::min(lo.z, v.position.z)};
      hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
            std::max(hi.z, v.position.z)};
    }
    // The bounds are the full-detail model's (the collider); the drawn model
    // stays within 1% of them and reaches them within 3%.
    Vec3 extent = m.boundsMax - m.boundsMin;
    for (int k = 0; k < 3; ++k) {
      float e = std::max({extent.x, extent.y, extent.z});
      auto at = [k](Vec3 v) { return k == 0 ? v.x : (k == 1 ? v.y : v.z); };
      EXPECT_GE(at(lo), at(m.boundsMin) - 0.01f * e) << "axis " << k;
      EXPECT_LE(at(hi), at(m.boundsMax) + 0.01f * e) << "axis " << k;
      EXPECT_LE(at(lo), at(m.boundsMin) + 0.03f * e) << "axis " << k;
      EXPECT_GE(at(hi), at(m.boundsMax) - 0.03f * e) << "axis " << k;
    }
    // The bend spans the reference model's length, which a coarser stand-in
    // may fall a hair short of at either end.
    EXPECT_LE(minBend, 0.01f);
    EXPECT_GE(maxBend, 0.99f);
    // About a unit long, nose forward: the longest horizontal extent is z.
    Vec3 size = m.BoundsSize();
    EXPECT_GT(size.z, 0.6f);
    EXPECT_LT(size.z, 1.6f);
    EXPECT_GT(size.z, size.x);
    // Counter-clockwise from outside: each face agrees with its vertex normals.
    for (size_t k = 0; k < m.indices.size(); k += 3) {
      ASSERT_LT(std::max({m.indices[k], m.indices[k + 1], m.indices[k + 2]}), m.vertices.size());
      const auto& a = m.vertices[m.indices[k]];
      const auto& b = m.vertices[m.indices[k + 1]];
      const auto& c = m.vertices[m.indices[k + 2]];
      Vec3 face = Vec3::Cross(b.position - a.position, c.position - a.position);
      Vec3 normals = a.normal + b.normal + c.normal;
      if (face.Length() < 1e-9f || normals.Length() < 1e-6f) continue;
      // Wound backwards would point it against its normals; a triangle seen
      // edge-on at a blunt nose may lean a hair past square, which is fine.
      float cosine = Vec3::Dot(face, normals) / (face.Length() * normals.Length());
      ASSERT_GT(cosine, -0.05f) << "triangle " << k / 3;
    }
  }
}

TEST(ArtFish, SmallFishHaveAFarModelOfFewerTriangles) {
  for (const MeshRef& mesh : Fish()) {
    SCOPED_TRACE(mesh->name);
    ASSERT_NE(mesh->coarse, nullptr);
    const Mesh& far = *mesh->coarse;
    EXPECT_GT(mesh->coarseBelowPixels, 50.0f);
    EXPECT_EQ(far.coarse, nullptr);
    // It stands in for the same fish: same bounds (so the same place on
    // screen), far fewer triangles for the rasteriser.
    EXPECT_EQ(far.boundsMin, mesh->boundsMin);
    EXPECT_EQ(far.boundsMax, mesh->boundsMax);
    EXPECT_LT(far.indices.size() * 5, mesh->indices.size() * 3);
    EXPECT_GT(far.indices.size(), 3u * 100);
  }
}

TEST(ArtFish, ModelsAreDeterministicAndOutOfRangeIsClamped) {
  MeshRef a = tl::art::MakeLevelFish(37), b = tl::art::MakeLevelFish(37);
  ASSERT_EQ(a->vertices.size(), b->vertices.size());
  for (size_t i = 0; i < a->vertices.size(); ++i) {
    ASSERT_EQ(a->vertices[i].position, b->vertices[i].position);
    ASSERT_EQ(a->vertices[i].color, b->vertices[i].color);
  }
  EXPECT_EQ(tl::art::MakeLevelFish(-3)->vertices.size(),
            tl::art::MakeLevelFish(0)->vertices.size());
  EXPECT_EQ(tl::art::MakeLevelFish(500)->name, tl::art::MakeLevelFish(79)->name);
  EXPECT_EQ(tl::art::MakePassingFish(9)->name, tl::art::MakePassingFish(2)->name);
}

TEST(ArtFish, EveryModelLooksDifferent) {
  // Signature: proportions and the mean colour. Any two models must differ
  // clearly in at least one of them.
  struct Sig {
    float tall, thick, r, g, b;
  };
  std::vector<Sig> sigs;
  for (const MeshRef& m : Fish()) {
    Vec3 s = m->BoundsSize();
    double r = 0, g = 0, b = 0;
    for (const auto& v : m->vertices) r += v.color.r, g += v.color.g, b += v.color.b;
    double n = static_cast<double>(m->vertices.size());
    sigs.push_back({s.y / s.z, s.x / s.z, float(r / n), float(g / n), float(b / n)});
  }
  for (size_t i = 0; i < sigs.size(); ++i) {
    for (size_t j = i + 1; j < sigs.size(); ++j) {
      const Sig &p = sigs[i], &q = sigs[j];
      float d = std::max({std::fabs(p.tall - q.tall) * 2, std::fabs(p.thick - q.thick) * 2,
                          std::fabs(p.r - q.r), std::fabs(p.g - q.g), std::fabs(p.b - q.b)});
      EXPECT_GT(d, 0.02f) << Fish()[i]->name << " vs " << Fish()[j]->name;
    }
  }
}

TEST(ArtFish, HigherLevelsLookMoreDangerous) {
  for (int level = 1; level < tl::art::kLevelFishCount; ++level)
    EXPECT_GT(tl::art::FishMenace(level), tl::art::FishMenace(level - 1));
  // Bright little fish at the bottom of the ladder, dark giants at the top.
  auto bandLuma = [](int from, int to) {
    float sum = 0;
    for (int l = from; l < to; ++l) sum += MeanLuma(*Fish()[l]);
    return sum / (to - from);
  };
  float low = bandLuma(0, 14), mid = bandLuma(38, 50), high = bandLuma(62, 80);
  EXPECT_GT(low, mid + 0.05f);
  EXPECT_GT(mid, high + 0.05f);
}

int Channel(const tl::Image& img, int x, int y, int k) { return img.Pixel(x, y)[k]; }

TEST(ArtBackdrops, SizesAndOpacity) {
  auto aq = tl::art::MakeAquariumBackdrop();
  ASSERT_NE(aq, nullptr);
  EXPECT_EQ(aq->width, tl::art::kAquariumBackdropWidth);
  EXPECT_EQ(aq->height, tl::art::kAquariumBackdropHeight);
  for (int index : {0, 1}) {
    auto tile = tl::art::MakeStageTile(index);
    EXPECT_EQ(tile->width, tl::art::kStageTileWidth);
    EXPECT_EQ(tile->height, tl::art::kStageTileHeight);
  }
  for (auto img : {aq, tl::art::MakeStageTile(0)}) {
    for (size_t i = 3; i < img->rgba.size(); i += 4) ASSERT_EQ(img->rgba[i], 255);
  }
}

TEST(ArtBackdrops, StageTilesJoinWithoutSeam) {
  auto t0 = tl::art::MakeStageTile(0), t1 = tl::art::MakeStageTile(1);
  const int w = t0->width, h = t0->height;
  // Mean and worst colour step across a join (left tile's last column, right
  // tile's first), in 0..255 units.
  auto seam = [&](const tl::Image& left, const tl::Image& right) {
    double sum = 0;
    int worst = 0;
    for (int y = 0; y < h; ++y) {
      for (int k = 0; k < 3; ++k) {
        int d = std::abs(Channel(left, w - 1, y, k) - Channel(right, 0, y, k));
        sum += d;
        worst = std::max(worst, d);
      }
    }
    return std::pair{sum / (3.0 * h), worst};
  };
  for (auto [left, right] : {std::pair{t0, t1}, std::pair{t1, t0}}) {
    auto [mean, worst] = seam(*left, *right);
    EXPECT_LT(mean, 3.0);
    EXPECT_LT(worst, 40);
  }
  // The two tiles are not copies of each other.
  EXPECT_NE(t0->rgba, t1->rgba);
}

// A picture drawn a band of rows at a time must match one drawn whole, byte
// for byte, whatever the band height: shapes that cross band edges, boxes that
// start off the block grid, and a distance that overstates itself tenfold, so
// the whole-block skip cuts pixels and any change to the blocks shows.
TEST(ArtCanvas, BandsDrawTheSamePictureAsAWholeCanvas) {
  using namespace tl::art::detail;
  const int w = 61, h = 47;
  auto paint = [&](Canvas& c) {
    for (int y = c.Y0(); y < c.Y1(); ++y)
      for (int x = 0; x < w; ++x) c.Set(x, y, {x / 60.0f, y / 46.0f, 0.5f, 1});
    c.Shape(
        3.3f, 5.7f, 40, 44, [](float x, float y) { return SdCircle(x, y, 21, 25, 15); },
        [](float, float, float) {
          return tl::Color{1, 0.2f, 0.1f, 0.7f};
        });
    c.Shape(
        -4, 11.2f, 70, 30, [](float x, float y) { return 10 * SdCircle(x, y, 35, 20, 9); },
        [](float x, float, float d) {
          return tl::Color{0.1f, x / 61, 0.9f, 0.5f + 0.01f * d};
        },
        2);
    c.Shape(
        0, 30, w, h,
        [](float x, float y) {
          return SdCapsule(x, y, {2, 45}, {58, 33}, 3);
        },
        [](float, float, float) {
          return tl::Color{0.9f, 0.9f, 0.2f, 1};
        });
  };
  const tl::ImageRef whole = PaintInStrips(w, h, "whole", paint, h);
  for (int rows : {1, 5, 8, 13, 64}) {
    SCOPED_TRACE(rows);
    EXPECT_EQ(PaintInStrips(w, h, "bands", paint, rows)->rgba, whole->rgba);
  }
}

TEST(ArtIcons, EveryIconHasShapeAndSurround) {
  ASSERT_GE(tl::art::IconNames().size(), 21u);
  for (const std::string& name : tl::art::IconNames()) {
    SCOPED_TRACE(name);
    auto img = tl::art::MakeIcon(name);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->width, 128);
    EXPECT_EQ(img->height, 128);
    int clear = 0, solid = 0;
    for (size_t i = 3; i < img->rgba.size(); i += 4) {
      clear += img->rgba[i] <= 5;
      solid += img->rgba[i] >= 250;
    }
    EXPECT_GT(clear, 100);
    EXPECT_GT(solid, 20);
  }
  EXPECT_EQ(tl::art::MakeIcon("no_such_icon"), nullptr);
}

TEST(ArtIcons, CoinBottlesGrow) {
  int previous = 0;
  for (int k = 0; k < 4; ++k) {
    auto img = tl::art::MakeIcon("bottle_" + std::to_string(k));
    int covered = 0;
    for (size_t i = 3; i < img->rgba.size(); i += 4) covered += img->rgba[i] > 40;
    EXPECT_GT(covered, previous) << k;
    previous = covered;
  }
}

}  // namespace
