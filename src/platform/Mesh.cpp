/*
 * Computes a mesh's bounds, which go stale if the vertices change afterwards.
 */
#include "platform/Mesh.h"

#include <algorithm>

namespace tl {

void Mesh::ComputeBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vec3{};
    return;
  }
  // Starting from a real vertex, not zero, keeps the origin out of a distant mesh's box.
  boundsMin = boundsMax = vertices.front().position;
  for (const auto& v : vertices) {
    boundsMin = {std::min(boundsMin.x, v.position.x), std::min(boundsMin.y, v.position.y),
                 std::min(boundsMin.z, v.position.z)};
    boundsMax = {std::max(boundsMax.x, v.position.x), std::max(boundsMax.y, v.position.y),
                 std::max(boundsMax.z, v.position.z)};
  }
}

}  // namespace tl
