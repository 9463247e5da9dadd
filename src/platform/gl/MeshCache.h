#pragma once
// One vertex and index buffer per mesh, uploaded on first draw and freed once
// the mesh itself is gone. Meshes are immutable after creation.
#include <memory>
#include <unordered_map>

#include "platform/Mesh.h"
#include "platform/gl/GlFunctions.h"

namespace tl::gl {

class MeshCache {
 public:
  struct Buffers {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
  };
  explicit MeshCache(const Functions& gl) : gl_(gl) {}
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // Buffers of `mesh`, bound to its vertex array; nullptr for an empty mesh.
  const Buffers* Get(const MeshRef& mesh);
  void Prune();

 private:
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    Buffers buffers;
    bool valid;  // false: unusable, nothing uploaded
  };
  void Free(Buffers& b);
  const Functions& gl_;
  std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace tl::gl
