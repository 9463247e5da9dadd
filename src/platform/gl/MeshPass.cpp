#include "platform/gl/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/gl/Shaders.h"

namespace tl::gl {

MeshPass::MeshPass(const Functions& gl) : gl_(gl) {
  gl_.GenBuffers(1, &instanceBuffer_);
  meshes_ = std::make_unique<MeshCache>(gl_, instanceBuffer_);
}

MeshPass::~MeshPass() {
  meshes_.reset();
  gl_.DeleteBuffers(1, &instanceBuffer_);
}

bool MeshPass::Build(GlslDialect dialect, std::string* error) {
  if (!program_.Build(gl_, dialect, kMeshVertexShader, kMeshFragmentShader, error)) return false;
  uViewProjection_ = program_.Uniform("uViewProjection");
  uCameraPosition_ = program_.Uniform("uCameraPosition");
  uCameraForward_ = program_.Uniform("uCameraForward");
  uTime_ = program_.Uniform("uTime");
  uLight_ = program_.Uniform("uLightDirection");
  uView_ = program_.Uniform("uViewDirection");
  uFogColor_ = program_.Uniform("uFogColor");
  uFog_ = program_.Uniform("uFog");
  return true;
}

int MeshPass::Draw(const FrameView& view, const std::vector<const MeshRenderer*>& renderers,
                   double time, Color fog) {
  struct Item {
    const MeshRenderer* r;
    const MeshCache::Buffers* buffers;
    bool translucent;
    float depth;
  };
  std::vector<Item> items;
  items.reserve(renderers.size());
  for (const MeshRenderer* r : renderers) {
    const MeshCache::Buffers* b = meshes_->Get(r->mesh);
    if (!b || r->tint.a <= 0) continue;
    Vec3 s = r->gameObject().lossyScale();
    if (s.x == 0 || s.y == 0 || s.z == 0) continue;  // flattened to nothing
    items.push_back({r, b, r->tint.a < 1, view.Depth(r->gameObject().position())});
  }
  if (items.empty()) return 0;
  // Opaque meshes grouped by mesh; see-through ones after them, far first.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.translucent != b.translucent) return !a.translucent;
    if (a.translucent) return a.depth > b.depth;
    return a.buffers < b.buffers;
  });

  instances_.clear();
  std::vector<Group> opaque, translucent;
  for (const Item& it : items) {
    const SceneObject& o = it.r->gameObject();
    Vec3 p = o.position(), s = o.lossyScale();
    Quat q = o.rotation();
    Color t = it.r->tint;
    instances_.push_back({{p.x, p.y, p.z},
                          {s.x, s.y, s.z},
                          {q.x, q.y, q.z, q.w},
                          {t.r, t.g, t.b, t.a},
                          {it.r->swimAmplitude, it.r->swimRate, it.r->swimPhase}});
    auto& groups = it.translucent ? translucent : opaque;
    // Translucent ones keep their depth order, so they group only when adjacent.
    if (!groups.empty() && groups.back().buffers == it.buffers)
      ++groups.back().count;
    else
      groups.push_back({it.buffers, instances_.size() - 1, 1});
  }

  gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  size_t bytes = instances_.size() * sizeof(Instance);
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                   GL_DYNAMIC_DRAW);
  }
  gl_.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());

  gl_.UseProgram(program_.id());
  gl_.UniformMatrix4fv(uViewProjection_, 1, GL_FALSE, view.viewProjection.data());
  gl_.Uniform3f(uCameraPosition_, view.position.x, view.position.y, view.position.z);
  gl_.Uniform3f(uCameraForward_, view.forward.x, view.forward.y, view.forward.z);
  // Game time wraps every hour so the float keeps its precision.
  gl_.Uniform1f(uTime_, static_cast<float>(std::fmod(time, 3600.0)));
  // Key light from above, towards the viewer and a little from the left.
  Vec3 toViewer = -view.forward;
  Vec3 light = (view.up * 0.75f + toViewer * 0.55f - view.right * 0.3f).Normalized();
  gl_.Uniform3f(uLight_, light.x, light.y, light.z);
  gl_.Uniform3f(uView_, toViewer.x, toViewer.y, toViewer.z);
  gl_.Uniform3f(uFogColor_, fog.r, fog.g, fog.b);
  // Fish live from just in front of the camera to 910 units deep; the deepest
  // take on a light haze of the water colour.
  gl_.Uniform3f(uFog_, 200.0f, 990.0f, 0.28f);

  int calls = DrawGroups(opaque);
  if (!translucent.empty()) {
    gl_.Enable(GL_BLEND);
    gl_.DepthMask(GL_FALSE);
    calls += DrawGroups(translucent);
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
  }
  gl_.BindVertexArray(0);
  return calls;
}

int MeshPass::DrawGroups(const std::vector<Group>& groups) {
  const GLsizei stride = sizeof(Instance);
  int calls = 0;
  for (const Group& g : groups) {
    gl_.BindVertexArray(g.buffers->vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    size_t base = g.first * sizeof(Instance);
    auto attrib = [&](GLuint loc, GLint n, size_t offset) {
      gl_.VertexAttribPointer(loc, n, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offset));
    };
    attrib(4, 3, offsetof(Instance, position));
    attrib(5, 3, offsetof(Instance, scale));
    attrib(6, 4, offsetof(Instance, rotation));
    attrib(7, 4, offsetof(Instance, tint));
    attrib(8, 3, offsetof(Instance, swim));
    gl_.DrawElementsInstanced(GL_TRIANGLES, g.buffers->indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(g.count));
    ++calls;
  }
  return calls;
}

}  // namespace tl::gl
