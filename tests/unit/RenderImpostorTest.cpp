// Small side-on fish drawn as baked pictures look like their meshes, and
// fish a picture cannot stand for keep their meshes.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"

namespace tl {
namespace {

using test::RenderedGame;

// Fish pixels are far from the dark blue background; highlights included.
bool IsFish(const uint8_t* p, Color bg) {
  return std::abs(p[0] - bg.r * 255) + std::abs(p[1] - bg.g * 255) + std::abs(p[2] - bg.b * 255) >
         90;
}

// A test fish that stands in for itself below `belowPixels` on screen, as the
// fish models do with their far models.
MeshRef FishWithStandIn(float belowPixels, float height = 0.45f) {
  auto m = std::make_shared<Mesh>(*test::MakeTestFish({0.9f, 0.15f, 0.1f, 1}, 1.0f, height));
  m->coarse = test::MakeTestFish({0.9f, 0.15f, 0.1f, 1}, 1.0f, height);
  m->coarseBelowPixels = belowPixels;
  return m;
}

struct Drawn {
  std::vector<bool> fish;
  int fishCount = 0;
  size_t pictures = 0;
  int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;  // fish pixels' extent
};

Drawn Draw(bool impostors, Quat rotation, float alpha, float belowPixels = 1000,
           float height = 0.45f) {
  RenderedGame g;
  Drawn d;
  if (!g.ok()) {
    ADD_FAILURE() << "no offscreen GL renderer: " << g.error;
    return d;
  }
  g.gl->SetImpostors(impostors);
  SceneObject* fish = g.AddFish({300, 0, 0}, {1, 1, 1, 1}, 3);
  fish->localRotation = rotation;
  auto* r = fish->GetComponent<MeshRenderer>();
  r->mesh = FishWithStandIn(belowPixels, height);
  r->tint.a = alpha;
  g.Shot();  // pictures are baked from the second frame on
  Image img = g.Shot();
  d.pictures = g.gl->stats().impostors;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      bool on = IsFish(img.Pixel(x, y), g.camera().backgroundColor);
      d.fish.push_back(on);
      d.fishCount += on;
      if (on) {
        d.left = std::min(d.left, x);
        d.right = std::max(d.right, x);
        d.top = std::min(d.top, y);
        d.bottom = std::max(d.bottom, y);
      }
    }
  return d;
}

TEST(RenderImpostor, ASmallSideOnFishAsAPictureCoversWhatItsMeshCovers) {
  for (Quat q : {Quat::Identity(), Quat::Euler(0, 180, 0), Quat::Euler(0, 0, 25)}) {
    Drawn mesh = Draw(false, q, 1), picture = Draw(true, q, 1);
    EXPECT_EQ(mesh.pictures, 0u);
    EXPECT_EQ(picture.pictures, 1u);
    ASSERT_GT(mesh.fishCount, 200);
    int both = 0, either = 0;
    for (size_t i = 0; i < mesh.fish.size(); ++i) {
      both += mesh.fish[i] && picture.fish[i];
      either += mesh.fish[i] || picture.fish[i];
    }
    EXPECT_GT(static_cast<double>(both) / either, 0.8)
        << "overlap of the two silhouettes: " << mesh.fishCount << " and " << picture.fishCount;
  }
}

TEST(RenderImpostor, APictureReachesAsFarAsItsMeshFromTailToNoseAndFinToFin) {
  // Pictures are drawn over the mesh's bounds in their cell only: a long
  // flat fish and a tall one lose no rows or columns at their edges.
  for (float height : {0.15f, 0.45f, 1.2f}) {
    SCOPED_TRACE(height);
    Drawn mesh = Draw(false, Quat::Identity(), 1, 1000, height);
    Drawn picture = Draw(true, Quat::Identity(), 1, 1000, height);
    ASSERT_EQ(picture.pictures, 1u);
    ASSERT_GT(mesh.fishCount, 20);
    EXPECT_LE(std::abs(picture.left - mesh.left), 1);
    EXPECT_LE(std::abs(picture.right - mesh.right), 1);
    EXPECT_LE(std::abs(picture.top - mesh.top), 1);
    EXPECT_LE(std::abs(picture.bottom - mesh.bottom), 1);
  }
}

TEST(RenderImpostor, FishAPictureCannotStandForKeepTheirMeshes) {
  struct Case {
    const char* what;
    Quat rotation;
    float alpha, belowPixels;
  };
  const Case cases[] = {
      {"turned towards the viewer", Quat::Euler(0, 90, 0), 1, 1000},
      {"turned half way", Quat::Euler(0, 50, 0), 1, 1000},
      {"see-through", Quat::Identity(), 0.5f, 1000},
      {"large on screen", Quat::Identity(), 1, 10},
  };
  for (const Case& c : cases) {
    Drawn d = Draw(true, c.rotation, c.alpha, c.belowPixels);
    EXPECT_EQ(d.pictures, 0u) << c.what;
    if (c.alpha >= 1) {
      EXPECT_GT(d.fishCount, 50) << c.what;
    }
  }
}

}  // namespace
}  // namespace tl
