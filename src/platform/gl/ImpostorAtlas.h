#pragma once
// Side views of meshes baked once into one texture, for drawing small fish
// seen side-on as one textured quad each. A software rasteriser pays about a
// tenth of a millisecond for each fish model of a few hundred triangles; the
// quad costs it only its texture reads, a quarter less in a full aquarium.
//
// A cell holds the mesh as seen from its +x flank, with the mesh's z to the
// right and y up, lit as the mesh pass lights a fish seen side-on. A quad in
// the mesh's x = 0 plane, with texture coordinates from its model z and y,
// shows the right picture from either flank of a mirror-symmetric fish.
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/Mesh.h"
#include "platform/gl/FrameView.h"
#include "platform/gl/GlFunctions.h"
#include "platform/gl/GlProgram.h"

namespace tl::gl {

class ImpostorAtlas {
 public:
  // Where a mesh's picture lies: the model-space square it shows (in the
  // x = 0 plane) and its texture rectangle.
  struct Cell {
    float centreY, centreZ, half;  // model units
    float u0, v0, u1, v1;
    // The part of the square that can show the fish, in shares of `half`
    // from the centre (-1 to 1 each way): the mesh's bounds and a margin for
    // filtering. Quads cover only this part, so long, flat fish do not pay
    // for the see-through texels above and below them.
    float y0 = -1, y1 = 1, z0 = -1, z1 = 1;
  };
  // Draws `mesh` into the bound framebuffer with `viewProjection` (model space
  // to clip space) lit as seen from `toViewer`, `up` and `right` (model space).
  using Painter = std::function<void(const MeshRef& mesh, const Mat4& viewProjection, Vec3 toViewer,
                                     Vec3 up, Vec3 right)>;

  explicit ImpostorAtlas(const Functions& gl) : gl_(gl) {}
  ~ImpostorAtlas();
  ImpostorAtlas(const ImpostorAtlas&) = delete;
  ImpostorAtlas& operator=(const ImpostorAtlas&) = delete;

  bool Build(GlslDialect dialect, std::string* error);
  // The cell of `mesh`, or nullptr when it has none yet.
  const Cell* Find(const Mesh* mesh) const;
  // Bakes up to `limit` of `meshes` that have no cell, while there is room.
  // Changes the framebuffer binding, viewport, depth and blend state; the
  // caller sets them again. Returns the number baked.
  int Bake(const std::vector<MeshRef>& meshes, const Painter& paint, int limit);
  // Forgets meshes that are gone, so their cells can be reused.
  void Prune();

  // One quad to draw: corners in the world, counter-clockwise from the cell's
  // bottom left; tint multiplies the picture; haze (0..1) mixes in the fog.
  struct Quad {
    Vec3 corners[4];
    const Cell* cell;
    Color tint;
    float haze;
  };
  // Draws `quads` with depth testing as the caller set it, writing depth.
  void Draw(const std::vector<Quad>& quads, const Mat4& viewProjection, Color fog);

  static constexpr int kCellPixels = 64;

 private:
  static constexpr int kColumns = 16, kRows = 8;
  bool EnsureTargets();
  struct Entry {
    std::weak_ptr<const Mesh> mesh;
    Cell cell;
    int slot;
  };
  const Functions& gl_;
  Program program_;
  GLint uViewProjection_ = -1, uTexture_ = -1, uFog_ = -1;
  GLuint texture_ = 0, atlasFramebuffer_ = 0;
  GLuint bakeFramebuffer_ = 0, bakeColor_ = 0, bakeDepth_ = 0;
  GLuint vao_ = 0, vbo_ = 0;
  bool targetsFailed_ = false;
  std::unordered_map<const Mesh*, Entry> entries_;
  std::vector<int> freeSlots_;
  std::vector<float> vertices_;
};

}  // namespace tl::gl
