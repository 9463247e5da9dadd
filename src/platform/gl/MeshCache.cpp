/*
 * Uploads a mesh to the GPU when it is first asked for and hands back the same buffers afterwards,
 * keyed by the mesh's address. Each entry keeps a weak reference, which tells whether that address
 * still belongs to the mesh it was made for. Get replaces a stale entry it runs into and Prune
 * sweeps out the rest; like the destructor, both delete GL objects, so the GL context must be
 * current.
 */
#include "platform/gl/MeshCache.h"

#include <cstddef>

namespace tl::gl {

MeshCache::~MeshCache() {
  for (auto& [p, e] : entries_) Free(e.buffers);
}

void MeshCache::Free(Buffers& b) {
  gl_.DeleteVertexArrays(1, &b.vao);
  gl_.DeleteBuffers(1, &b.vbo);
  gl_.DeleteBuffers(1, &b.ibo);
}

const MeshCache::Buffers* MeshCache::Get(const MeshRef& mesh) {
  if (!mesh) return nullptr;
  auto it = entries_.find(mesh.get());
  if (it != entries_.end()) {
    // A new mesh may be allocated where a dead one lay. The old weak reference then fails to lock,
    // and its buffers are dropped rather than drawn for the wrong mesh.
    if (it->second.mesh.lock() == mesh) return it->second.valid ? &it->second.buffers : nullptr;
    Free(it->second.buffers);
    entries_.erase(it);
  }
  // An index past the vertices would make the GPU read outside the buffer.
  // Meshes do not change, so one check, remembered, covers every frame.
  bool valid = !mesh->vertices.empty() && mesh->indices.size() >= 3;
  for (size_t k = 0; valid && k < mesh->indices.size(); ++k)
    valid = mesh->indices[k] < mesh->vertices.size();
  if (!valid) {
    // The buffer names stay 0, which GL ignores on deletion, so Free can take this entry too.
    entries_.emplace(mesh.get(), Entry{mesh, Buffers{}, false});
    return nullptr;
  }
  Buffers b;
  // Whole triangles only: 8 indices give 8 / 3 * 3 = 6, and the last two are not uploaded.
  b.indexCount = static_cast<GLsizei>(mesh->indices.size() / 3 * 3);
  gl_.GenVertexArrays(1, &b.vao);
  gl_.BindVertexArray(b.vao);
  gl_.GenBuffers(1, &b.vbo);
  gl_.BindBuffer(GL_ARRAY_BUFFER, b.vbo);
  gl_.BufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(MeshVertex);
  auto attrib = [&](GLuint loc, GLint n, size_t offset) {
    gl_.FloatAttribute(loc, n, stride, offset);
  };
  attrib(0, 3, offsetof(MeshVertex, position));
  attrib(1, 3, offsetof(MeshVertex, normal));
  attrib(2, 4, offsetof(MeshVertex, color));
  attrib(3, 1, offsetof(MeshVertex, bend));
  gl_.GenBuffers(1, &b.ibo);
  // The vertex array records this binding, so it must be made before the array is unbound.
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.indexCount * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
  gl_.BindVertexArray(0);
  // Map elements do not move when the table grows, so the pointer holds until this entry is
  // erased.
  return &entries_.emplace(mesh.get(), Entry{mesh, b, true}).first->second.buffers;
}

void MeshCache::Prune() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second.buffers);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace tl::gl
