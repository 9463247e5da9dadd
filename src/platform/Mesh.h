#pragma once
// Triangle meshes made by the procedural art and drawn by the renderer.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace tl {

struct MeshVertex {
  Vec3 position;  // model space, same axes as the world (+z is the fish's forward)
  Vec3 normal;
  Color color;
  // How far along the body this vertex lies, 0 at the nose and 1 at the tail
  // tip. The renderer bends the body sideways by this weight to swim.
  float bend = 0;
};

struct Mesh {
  std::string name;
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;  // triangles, counter-clockwise seen from outside
  Vec3 boundsMin, boundsMax;      // axis-aligned bounds of `vertices`
  // A simpler model of the same thing, in the same space and bounds, drawn
  // instead while this one's longest side covers fewer than
  // `coarseBelowPixels` pixels on screen. Null when there is none.
  std::shared_ptr<const Mesh> coarse;
  float coarseBelowPixels = 0;

  void ComputeBounds();
  Vec3 BoundsSize() const { return boundsMax - boundsMin; }
  Vec3 BoundsCenter() const { return (boundsMin + boundsMax) * 0.5f; }
};

using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace tl
