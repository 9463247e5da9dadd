#pragma once
// Draws every MeshRenderer: lit, vertex-coloured and bent to swim. Objects
// that share a mesh are drawn with one instanced draw call; opaque ones
// first, then those whose tint is see-through, far to near.
#include <memory>
#include <utility>
#include <vector>

#include "platform/Renderables.h"
#include "platform/gl/FrameView.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/ImpostorAtlas.h"
#include "platform/gl/MeshCache.h"

namespace tl::gl {

class MeshPass {
 public:
  explicit MeshPass(const Functions& gl);
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  // A renderer with the transform to draw it at, in the space that the
  // view-projection of DrawPlaced maps.
  struct Placed {
    const MeshRenderer* renderer;
    Vec3 position, scale;
    Quat rotation;
    const MeshRef* mesh = nullptr;  // what to draw; null for the renderer's own mesh
  };
  // The renderer's mesh, or the coarser stand-in its size on screen calls
  // for: `pixelsPerUnit` maps the placed space to screen pixels.
  static const MeshRef& ChooseDetail(const MeshRenderer& r, Vec3 scale, float pixelsPerUnit);
  // How DrawPlaced lights and hazes: unit vectors in the placed space.
  struct Lighting {
    Vec3 toViewer, right, up;
    Vec3 cameraPosition, cameraForward;  // haze grows with depth along cameraForward
    Color fog;
    float fogStrength = 0;
  };

  bool Build(GlslDialect dialect, std::string* error);
  // With impostors on, fish small on screen and seen side-on are drawn as
  // baked pictures (see ImpostorAtlas) instead of their meshes.
  void SetImpostors(bool on) { impostorsOn_ = on; }
  bool impostors() const { return impostorsOn_; }
  // Bakes the pictures `renderers` may need this frame. Call it before the
  // frame's target is bound: it changes the framebuffer binding, viewport and
  // depth state.
  int PrepareImpostors(const FrameView& view, const std::vector<const MeshRenderer*>& renderers);
  // Draws `renderers` (all active) at game time `time` seconds; returns the
  // number of draw calls. `fog` is the colour distant fish fade towards.
  int Draw(const FrameView& view, const std::vector<const MeshRenderer*>& renderers, double time,
           Color fog);
  // Draws `items` with `viewProjection` (depth testing as set by the caller).
  int DrawPlaced(const std::vector<Placed>& items, const Mat4& viewProjection,
                 const Lighting& lighting, double time);
  void Prune() {
    meshes_->Prune();
    impostors_->Prune();
  }
  // Triangles submitted since the last call, before culling.
  size_t TakeTriangles() { return std::exchange(triangles_, 0); }
  // Fish drawn as pictures since the last call.
  size_t TakeImpostors() { return std::exchange(impostorCount_, 0); }
  // Depth of the farthest of `renderers`, by object position, less its
  // largest extent; -infinity when there are none.
  static float FarthestDepth(const FrameView& view,
                             const std::vector<const MeshRenderer*>& renderers);

 private:
  // Laid out as the shader's five vec4 per instance.
  struct Instance {
    float position[4];
    float scale[4];
    float rotation[4];  // x, y, z, w
    float tint[4];
    float swim[4];
  };
  static constexpr size_t kMaxInstances = 40;  // per draw call: 200 vec4 uniforms
  struct Group {
    const MeshCache::Buffers* buffers;
    size_t first, count;
    bool mirrored;  // an odd number of negative scale axes turns the winding round
  };
  int DrawGroups(const std::vector<Group>& groups);

  const Functions& gl_;
  Program program_;
  std::unique_ptr<MeshCache> meshes_;
  std::unique_ptr<ImpostorAtlas> impostors_;
  bool impostorsOn_ = false;
  std::vector<ImpostorAtlas::Quad> quads_;
  std::vector<Placed> placed_;  // this frame's world meshes, kept for its capacity
  std::vector<MeshRef> toBake_;
  size_t impostorCount_ = 0;
  std::vector<Instance> instances_;
  size_t triangles_ = 0;
  GLint uViewProjection_ = -1, uCameraPosition_ = -1, uCameraForward_ = -1, uTime_ = -1,
        uLight_ = -1, uView_ = -1, uHalfway_ = -1, uFogColor_ = -1, uFog_ = -1, uInstances_ = -1;
};

}  // namespace tl::gl
