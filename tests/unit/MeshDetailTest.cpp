/*
 * Checks which mesh of a coarse chain MeshPass::ChooseDetail picks for a renderer, given its scale
 * and the pixels one unit covers. Chain links three meshes, a table walks sizes across both
 * thresholds, and a last test covers a mesh with nothing coarser and a renderer with no mesh.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/Renderables.h"
#include "platform/gl/MeshPass.h"

namespace {

using tl::Mesh;
using tl::MeshRef;
using tl::Vec3;

// A two-step chain: a unit-long model that gives way below 100 pixels to one
// that gives way below 40 pixels.
MeshRef Chain() {
  auto far2 = std::make_shared<Mesh>();
  far2->name = "far2";
  far2->boundsMin = {-0.5f, -0.5f, -0.5f};
  far2->boundsMax = {0.5f, 0.5f, 0.5f};
  // The copies keep far2's bounds, so every level measures the same size on screen.
  auto far1 = std::make_shared<Mesh>(*far2);
  far1->name = "far1";
  far1->coarse = far2;
  far1->coarseBelowPixels = 40;
  auto full = std::make_shared<Mesh>(*far2);
  full->name = "full";
  full->coarse = far1;
  full->coarseBelowPixels = 100;
  return full;
}

TEST(MeshDetail, TheModelGivesWayToCoarserOnesAsItShrinksOnScreen) {
  tl::MeshRenderer r;
  r.mesh = Chain();
  struct Case {
    Vec3 scale;
    float pixelsPerUnit;
    const char* expected;
  };
  // The largest scaled side counts, by magnitude: -2 at 60 gives 120 pixels and keeps full, 0.5 at
  // 150 gives 75 and picks far1. A size equal to a threshold keeps the finer mesh.
  const Case cases[] = {
      {{1, 1, 1}, 150, "full"}, {{1, 1, 1}, 100, "full"},          {{1, 1, 1}, 99, "far1"},
      {{1, 1, 1}, 40, "far1"},  {{1, 1, 1}, 39, "far2"},           {{1, 1, 1}, 0, "far2"},
      {{-2, 1, 1}, 60, "full"}, {{0.1f, 0.5f, 0.2f}, 150, "far1"},
  };
  for (const Case& c : cases) {
    const MeshRef& m = tl::gl::MeshPass::ChooseDetail(r, c.scale, c.pixelsPerUnit);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, c.expected) << "scale " << c.scale.x << " at " << c.pixelsPerUnit;
  }
}

TEST(MeshDetail, AModelWithoutStandInsOrNoneAtAllIsKept) {
  tl::MeshRenderer r;
  EXPECT_EQ(tl::gl::MeshPass::ChooseDetail(r, {1, 1, 1}, 1), nullptr);
  auto plain = std::make_shared<Mesh>();
  r.mesh = plain;
  EXPECT_EQ(tl::gl::MeshPass::ChooseDetail(r, {1, 1, 1}, 0.01f), plain);
}

}  // namespace
