#include "platform/gl/MeshPass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "platform/gl/Shaders.h"

namespace tl::gl {

namespace {
constexpr int kDrawsPerFlush = 10;
// Haze of the water over deep fish: starts at this depth, full at that one,
// and never hides more than this share of a fish.
constexpr float kFogStart = 200, kFogFull = 990, kFogStrength = 0.28f;
}  // namespace

namespace {
// A fish turned further than this from side-on shows its depth, which a flat
// picture cannot: it is drawn as its mesh. Cosine of about 37 degrees; the
// picture foreshortens with the fish up to there.
constexpr float kImpostorSideOn = 0.8f;
// Baking a picture costs about a millisecond; a full aquarium coming into view
// is spread over a few frames, drawn as meshes meanwhile.
constexpr int kBakesPerFrame = 8;

// Its size on screen in pixels: the longest side of its bounds.
float ScreenSize(const Mesh& mesh, Vec3 scale, float pixelsPerUnit) {
  Vec3 b = mesh.BoundsSize();
  return std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)}) *
         std::max({b.x, b.y, b.z}) * pixelsPerUnit;
}

// Meshes with a far model stand for fish; their pictures replace the far
// model where it would be drawn.
bool ImpostorSized(const Mesh& mesh, Vec3 scale, float pixelsPerUnit) {
  return mesh.coarse && ScreenSize(mesh, scale, pixelsPerUnit) < mesh.coarseBelowPixels;
}
}  // namespace

MeshPass::MeshPass(const Functions& gl)
    : gl_(gl),
      meshes_(std::make_unique<MeshCache>(gl)),
      impostors_(std::make_unique<ImpostorAtlas>(gl)) {}

MeshPass::~MeshPass() = default;

bool MeshPass::Build(GlslDialect dialect, std::string* error) {
  if (!program_.Build(gl_, dialect, kMeshVertexShader, kMeshFragmentShader, error)) return false;
  if (!impostors_->Build(dialect, error)) return false;
  uViewProjection_ = program_.Uniform("uViewProjection");
  uCameraPosition_ = program_.Uniform("uCameraPosition");
  uCameraForward_ = program_.Uniform("uCameraForward");
  uTime_ = program_.Uniform("uTime");
  uLight_ = program_.Uniform("uLightDirection");
  uView_ = program_.Uniform("uViewDirection");
  uHalfway_ = program_.Uniform("uHalfway");
  uFogColor_ = program_.Uniform("uFogColor");
  uFog_ = program_.Uniform("uFog");
  uInstances_ = program_.Uniform("uInstances");
  return true;
}

float MeshPass::FarthestDepth(const FrameView& view,
                              const std::vector<const MeshRenderer*>& renderers) {
  float far = -std::numeric_limits<float>::infinity();
  for (const MeshRenderer* r : renderers) {
    if (!r->mesh) continue;
    const SceneObject& o = r->gameObject();
    Vec3 s = o.lossyScale(), b = r->mesh->BoundsSize();
    float extent = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) *
                       std::max({b.x, b.y, b.z, 0.0f}) +
                   r->swimAmplitude;
    far = std::max(far, view.Depth(o.position()) + extent);
  }
  return far;
}

int MeshPass::PrepareImpostors(const FrameView& view,
                               const std::vector<const MeshRenderer*>& renderers) {
  if (!impostorsOn_) return 0;
  toBake_.clear();
  const float ppu = view.pixelsPerUnit();
  for (const MeshRenderer* r : renderers) {
    // Baked whichever way the fish faces, so it is ready when it turns.
    if (r->mesh && ImpostorSized(*r->mesh, r->gameObject().lossyScale(), ppu) &&
        !impostors_->Find(r->mesh.get()) &&
        std::find(toBake_.begin(), toBake_.end(), r->mesh) == toBake_.end())
      toBake_.push_back(r->mesh);
  }
  if (toBake_.empty()) return 0;
  return impostors_->Bake(
      toBake_,
      [this](const MeshRef& mesh, const Mat4& vp, Vec3 toViewer, Vec3 up, Vec3 right) {
        MeshRenderer still;
        still.mesh = mesh;
        still.swimAmplitude = 0;
        Placed p{&still, {0, 0, 0}, {1, 1, 1}, Quat::Identity(), &still.mesh};
        Lighting l;
        l.toViewer = toViewer;
        l.up = up;
        l.right = right;
        l.cameraPosition = toViewer * 1000.0f;
        l.cameraForward = -toViewer;
        DrawPlaced({p}, vp, l, 0);
        triangles_ = 0;  // baking is not part of the frame's figures
      },
      kBakesPerFrame);
}

int MeshPass::Draw(const FrameView& view, const std::vector<const MeshRenderer*>& renderers,
                   double time, Color fog) {
  std::vector<Placed>& placed = placed_;
  placed.clear();
  quads_.clear();
  const float ppu = view.pixelsPerUnit();
  for (const MeshRenderer* r : renderers) {
    const SceneObject& o = r->gameObject();
    Vec3 s = o.lossyScale();
    Quat q = o.rotation();
    if (impostorsOn_ && r->mesh && r->tint.a >= 1 && r->greyed <= 0 &&
        ImpostorSized(*r->mesh, s, ppu) &&
        std::fabs(Vec3::Dot(q * Vec3{1, 0, 0}, view.forward)) >= kImpostorSideOn) {
      if (const ImpostorAtlas::Cell* c = impostors_->Find(r->mesh.get())) {
        ImpostorAtlas::Quad quad;
        Vec3 p = o.position();
        const float ys[4] = {c->y0, c->y0, c->y1, c->y1}, zs[4] = {c->z0, c->z1, c->z1, c->z0};
        for (int k = 0; k < 4; ++k) {
          Vec3 m{0, c->centreY + ys[k] * c->half, c->centreZ + zs[k] * c->half};
          quad.corners[k] = p + q * Vec3{m.x * s.x, m.y * s.y, m.z * s.z};
        }
        quad.cell = c;
        quad.tint = r->tint;
        // The mesh shader's haze, at the fish's centre.
        float depth = view.Depth(p);
        quad.haze =
            std::clamp((depth - kFogStart) / (kFogFull - kFogStart), 0.0f, 1.0f) * kFogStrength;
        quads_.push_back(quad);
        continue;
      }
    }
    placed.push_back({r, o.position(), s, q, &ChooseDetail(*r, s, ppu)});
  }
  impostorCount_ += quads_.size();
  int calls = 0;
  if (!quads_.empty()) {
    gl_.Disable(GL_CULL_FACE);
    impostors_->Draw(quads_, view.viewProjection, fog);
    calls = 1;
  }
  Lighting l;
  l.toViewer = -view.forward;
  l.right = view.right;
  l.up = view.up;
  l.cameraPosition = view.position;
  l.cameraForward = view.forward;
  l.fog = fog;
  // Fish live from just in front of the camera to 910 units deep; the deepest
  // take on a light haze of the water colour.
  l.fogStrength = kFogStrength;
  return calls + DrawPlaced(placed, view.viewProjection, l, time);
}

const MeshRef& MeshPass::ChooseDetail(const MeshRenderer& r, Vec3 scale, float pixelsPerUnit) {
  const MeshRef* m = &r.mesh;
  // Each step down the chain is taken while the model is smaller than its
  // own limit; a chain is two or three long.
  while (*m && (*m)->coarse && ScreenSize(**m, scale, pixelsPerUnit) < (*m)->coarseBelowPixels)
    m = &(*m)->coarse;
  return *m;
}

int MeshPass::DrawPlaced(const std::vector<Placed>& placed, const Mat4& viewProjection,
                         const Lighting& lighting, double time) {
  struct Item {
    const Placed* p;
    const MeshCache::Buffers* buffers;
    bool translucent;
    bool mirrored;
    float depth;
  };
  std::vector<Item> items;
  items.reserve(placed.size());
  for (const Placed& p : placed) {
    const MeshRenderer* r = p.renderer;
    const MeshCache::Buffers* b = meshes_->Get(p.mesh ? *p.mesh : r->mesh);
    if (!b || r->tint.a <= 0) continue;
    Vec3 s = p.scale;
    if (s.x == 0 || s.y == 0 || s.z == 0) continue;  // flattened to nothing
    items.push_back({&p, b, r->tint.a < 1, s.x * s.y * s.z < 0,
                     Vec3::Dot(p.position - lighting.cameraPosition, lighting.cameraForward)});
  }
  if (items.empty()) return 0;
  // Opaque meshes grouped by mesh; see-through ones after them, far first.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.translucent != b.translucent) return !a.translucent;
    if (a.translucent) return a.depth > b.depth;
    if (a.buffers != b.buffers) return a.buffers < b.buffers;
    return a.mirrored < b.mirrored;
  });

  instances_.clear();
  std::vector<Group> opaque, translucent;
  for (const Item& it : items) {
    const MeshRenderer* r = it.p->renderer;
    Vec3 p = it.p->position, s = it.p->scale;
    Quat q = it.p->rotation;
    Color t = r->tint;
    instances_.push_back({{p.x, p.y, p.z, 0},
                          {s.x, s.y, s.z, 0},
                          {q.x, q.y, q.z, q.w},
                          {t.r, t.g, t.b, t.a},
                          {r->swimAmplitude, r->swimRate, r->swimPhase, r->greyed}});
    auto& groups = it.translucent ? translucent : opaque;
    // Translucent ones keep their depth order, so they group only when adjacent.
    if (!groups.empty() && groups.back().buffers == it.buffers &&
        groups.back().mirrored == it.mirrored && groups.back().count < kMaxInstances)
      ++groups.back().count;
    else
      groups.push_back({it.buffers, instances_.size() - 1, 1, it.mirrored});
  }

  const Lighting& l = lighting;
  gl_.UseProgram(program_.id());
  gl_.UniformMatrix4fv(uViewProjection_, 1, GL_FALSE, viewProjection.data());
  gl_.Uniform3f(uCameraPosition_, l.cameraPosition.x, l.cameraPosition.y, l.cameraPosition.z);
  gl_.Uniform3f(uCameraForward_, l.cameraForward.x, l.cameraForward.y, l.cameraForward.z);
  // Game time wraps every hour so the float keeps its precision.
  gl_.Uniform1f(uTime_, static_cast<float>(std::fmod(time, 3600.0)));
  // Key light from above, towards the viewer and a little from the left.
  Vec3 light = (l.up * 0.75f + l.toViewer * 0.55f - l.right * 0.3f).Normalized();
  gl_.Uniform3f(uLight_, light.x, light.y, light.z);
  gl_.Uniform3f(uView_, l.toViewer.x, l.toViewer.y, l.toViewer.z);
  Vec3 halfway = (light + l.toViewer).Normalized();
  gl_.Uniform3f(uHalfway_, halfway.x, halfway.y, halfway.z);
  gl_.Uniform3f(uFogColor_, l.fog.r, l.fog.g, l.fog.b);
  gl_.Uniform3f(uFog_, kFogStart, kFogFull, l.fogStrength);

  // Meshes are closed or two-layered, wound counter-clockwise seen from
  // outside, so the faces turned away are never seen: culling them halves the
  // triangles a software rasteriser sets up.
  gl_.Enable(GL_CULL_FACE);
  gl_.CullFace(GL_BACK);
  int calls = DrawGroups(opaque);
  if (!translucent.empty()) {
    gl_.Enable(GL_BLEND);
    gl_.DepthMask(GL_FALSE);
    calls += DrawGroups(translucent);
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
  }
  gl_.Disable(GL_CULL_FACE);
  gl_.FrontFace(GL_CCW);
  gl_.BindVertexArray(0);
  return calls;
}

int MeshPass::DrawGroups(const std::vector<Group>& groups) {
  int calls = 0;
  for (const Group& g : groups) {
    // The world and the UI are left-handed (right x up points away from the
    // viewer) and their projections keep that, so outward faces of an
    // unmirrored mesh arrive clockwise in GL's window space.
    gl_.FrontFace(g.mirrored ? GL_CCW : GL_CW);
    gl_.BindVertexArray(g.buffers->vao);
    gl_.Uniform4fv(uInstances_, static_cast<GLsizei>(g.count * 5), instances_[g.first].position);
    gl_.DrawElementsInstanced(GL_TRIANGLES, g.buffers->indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(g.count));
    ++calls;
    triangles_ += g.buffers->indexCount / 3 * g.count;
    // Hand finished draws to the rasteriser now and then, so that filling
    // them overlaps with the vertex work of the next ones.
    if (calls % kDrawsPerFlush == 0) gl_.Flush();
  }
  return calls;
}

}  // namespace tl::gl
