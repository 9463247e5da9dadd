/*
 * Draws meshes once, side-on, into cells of a shared texture and then shows them as textured
 * quads. Build comes first, since it makes the program and fills the list of free slots that Bake
 * takes from. Bake paints each new mesh into a one-cell framebuffer through the caller's painter,
 * copies the result into its slot and records the cell, which Find returns and the quads given to
 * Draw point to. Prune hands back the slots of meshes that have died.
 */
#include "platform/gl/ImpostorAtlas.h"

#include <algorithm>
#include <cmath>

namespace tl::gl {

namespace {

// Corners arrive already placed in the world, so there is no model matrix and quads of different
// fish share one draw call.
const char* const kImpostorVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aTint;
layout(location = 3) in float aHaze;

uniform mat4 uViewProjection;

out vec2 vUv;
out vec4 vTint;
out float vHaze;

void main() {
  vUv = aUv;
  vTint = aTint;
  vHaze = aHaze;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The picture's edge pixels are blends with the cleared, see-through black
// around it; dividing by coverage gives back the fish's own colour there.
const char* const kImpostorFragmentShader = R"(
in vec2 vUv;
in vec4 vTint;
in float vHaze;

uniform sampler2D uTexture;
uniform vec3 uFog;

out vec4 fragColor;

void main() {
  vec4 t = texture(uTexture, vUv);
  if (t.a < 0.5) discard;
  vec3 c = t.rgb / t.a * vTint.rgb;
  fragColor = vec4(mix(c, uFog, vHaze), 1.0);
}
)";

// Must match both the attribute offsets in Build and the order in which Draw appends the floats.
constexpr int kFloatsPerVertex = 10;  // position 3, uv 2, tint 4, haze 1

}  // namespace

ImpostorAtlas::~ImpostorAtlas() {
  if (vao_) gl_.DeleteVertexArrays(1, &vao_);
  if (vbo_) gl_.DeleteBuffers(1, &vbo_);
  if (atlasFramebuffer_) gl_.DeleteFramebuffers(1, &atlasFramebuffer_);
  if (bakeFramebuffer_) gl_.DeleteFramebuffers(1, &bakeFramebuffer_);
  if (bakeColor_) gl_.DeleteRenderbuffers(1, &bakeColor_);
  if (bakeDepth_) gl_.DeleteRenderbuffers(1, &bakeDepth_);
  if (texture_) gl_.DeleteTextures(1, &texture_);
}

bool ImpostorAtlas::Build(GlslDialect dialect, std::string* error) {
  if (!program_.Build(gl_, dialect, kImpostorVertexShader, kImpostorFragmentShader, error))
    return false;
  uViewProjection_ = program_.Uniform("uViewProjection");
  uTexture_ = program_.Uniform("uTexture");
  uFog_ = program_.Uniform("uFog");
  gl_.GenVertexArrays(1, &vao_);
  gl_.GenBuffers(1, &vbo_);
  gl_.BindVertexArray(vao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  auto attrib = [&](GLuint loc, GLint n, size_t offset) {
    gl_.FloatAttribute(loc, n, stride, offset * sizeof(float));
  };
  attrib(0, 3, 0);
  attrib(1, 2, 3);
  attrib(2, 4, 5);
  attrib(3, 1, 9);
  gl_.BindVertexArray(0);
  // Pushed from high to low because Bake pops from the back, so slot 0 is handed out first.
  for (int slot = kColumns * kRows - 1; slot >= 0; --slot) freeSlots_.push_back(slot);
  return true;
}

bool ImpostorAtlas::EnsureTargets() {
  if (texture_) return true;
  if (targetsFailed_) return false;
  const int w = kColumns * kCellPixels, h = kRows * kCellPixels;
  gl_.GenTextures(1, &texture_);
  gl_.BindTexture(GL_TEXTURE_2D, texture_);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // No mipmaps: pictures are drawn at 16 to 75 pixels from 64-pixel cells,
  // and building levels would compile the rasteriser's own shaders at the
  // moment the first fish are baked.
  gl_.SampleClamped(GL_LINEAR);
  gl_.GenFramebuffers(1, &atlasFramebuffer_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, atlasFramebuffer_);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  bool ok = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (ok) {
    // Cells not yet baked, and the margins between pictures, are see-through.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Viewport(0, 0, w, h);
    gl_.ClearColor(0, 0, 0, 0);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
  }
  gl_.GenRenderbuffers(1, &bakeColor_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, bakeColor_);
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kCellPixels, kCellPixels);
  gl_.GenRenderbuffers(1, &bakeDepth_);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, bakeDepth_);
  gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kCellPixels, kCellPixels);
  gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
  // Baking needs depth testing, and a separate one-cell framebuffer keeps that depth buffer to the
  // size of a single cell instead of the whole atlas.
  gl_.GenFramebuffers(1, &bakeFramebuffer_);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, bakeFramebuffer_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, bakeColor_);
  gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, bakeDepth_);
  ok = ok && gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    // No impostors then: every fish is drawn as its mesh.
    targetsFailed_ = true;
    return false;
  }
  return true;
}

// Entries are keyed by address, which a new mesh may reuse after the old one is freed. The expiry
// check keeps it from getting the dead mesh's picture. The returned pointer must not outlive its
// entry, which Bake and Prune can erase.
const ImpostorAtlas::Cell* ImpostorAtlas::Find(const Mesh* mesh) const {
  auto it = entries_.find(mesh);
  if (it == entries_.end() || it->second.mesh.expired()) return nullptr;
  return &it->second.cell;
}

// The limit counts new pictures only: null meshes, those already baked and those that find no free
// slot are passed over without using it up. Returns how many were baked. The viewport, depth and
// blend state set here are not restored, so the caller must set its own before drawing on.
int ImpostorAtlas::Bake(const std::vector<MeshRef>& meshes, const Painter& paint, int limit) {
  int baked = 0;
  for (const MeshRef& mesh : meshes) {
    if (baked >= limit) break;
    if (!mesh || Find(mesh.get()) || freeSlots_.empty()) continue;
    if (!EnsureTargets()) return baked;
    // Find returned nothing, so an entry at this address belongs to a dead mesh. Its slot goes
    // back on the list, or it would be lost when the entry is overwritten, and is popped again
    // just below.
    auto stale = entries_.find(mesh.get());
    if (stale != entries_.end()) {
      freeSlots_.push_back(stale->second.slot);
      entries_.erase(stale);
    }
    const int slot = freeSlots_.back();
    freeSlots_.pop_back();

    // The square the picture covers, with a margin so the fish never touches
    // its neighbours' texels under filtering.
    Vec3 lo = mesh->boundsMin, hi = mesh->boundsMax, c = mesh->BoundsCenter();
    // Half the longer side plus 8 percent: a fish 2 long and 1 high gives 0.5 * 2 * 1.08 = 1.08.
    float half = 0.5f * std::max(hi.z - lo.z, hi.y - lo.y) * 1.08f;
    // A mesh without extent in y and z would otherwise cause a division by zero below.
    if (!(half > 0)) half = 1;
    // Measured from x = 0 rather than from the centre, because the matrix doesn't shift x. The
    // factor keeps both flanks well inside the clip range.
    float depth = std::max({std::fabs(lo.x), std::fabs(hi.x), half}) * 1.5f + 0.01f;
    // Model z to the right, y up, and depth growing towards -x, so the +x
    // flank is nearest.
    Mat4 m{};
    // Column-major and orthographic: w stays 1, so the picture has no perspective. With half =
    // 1.08, a point 1 beyond the centre in z lands at 1 / 1.08 = 0.93.
    m[2 * 4 + 0] = 1 / half;
    m[3 * 4 + 0] = -c.z / half;
    m[1 * 4 + 1] = 1 / half;
    m[3 * 4 + 1] = -c.y / half;
    m[0 * 4 + 2] = -1 / depth;
    m[15] = 1;

    gl_.BindFramebuffer(GL_FRAMEBUFFER, bakeFramebuffer_);
    // Scissor and depth mask also govern clears, so they are set before the clear. The frame's own
    // passes may use half the depth range with a turned comparison, hence the full range and
    // GL_LEQUAL here.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Viewport(0, 0, kCellPixels, kCellPixels);
    gl_.DepthRangef(0, 1);
    gl_.DepthMask(GL_TRUE);
    gl_.ClearColor(0, 0, 0, 0);
    gl_.ClearDepthf(1);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.Disable(GL_BLEND);
    paint(mesh, m, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});

    // Slots run along the rows: slot kColumns starts the second row, at x = 0 and y = kCellPixels.
    const int x = (slot % kColumns) * kCellPixels, y = (slot / kColumns) * kCellPixels;
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, bakeFramebuffer_);
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, atlasFramebuffer_);
    gl_.BlitFramebuffer(0, 0, kCellPixels, kCellPixels, x, y, x + kCellPixels, y + kCellPixels,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);

    const float w = kColumns * kCellPixels, h = kRows * kCellPixels;
    Cell cell{c.y, c.z, half, x / w, y / h, (x + kCellPixels) / w, (y + kCellPixels) / h};
    // Two texels beyond the bounds: filtering reads one texel around.
    const float margin = 2.0f * 2.0f / kCellPixels;
    auto share = [&](float v) { return std::clamp(v / half, -1.0f, 1.0f); };
    // Trims the quad to the fish so that fewer empty pixels are shaded. An edge 0.5 above the
    // centre with half = 1.08 gives 0.463, and 0.5255 with the margin. The clamps below keep the
    // quad inside its own cell.
    cell.y0 = share(lo.y - c.y) - margin;
    cell.y1 = share(hi.y - c.y) + margin;
    cell.z0 = share(lo.z - c.z) - margin;
    cell.z1 = share(hi.z - c.z) + margin;
    cell.y0 = std::max(cell.y0, -1.0f);
    cell.y1 = std::min(cell.y1, 1.0f);
    cell.z0 = std::max(cell.z0, -1.0f);
    cell.z1 = std::min(cell.z1, 1.0f);
    // The entry doesn't keep the mesh alive; its expiry is what marks the slot as reusable.
    entries_[mesh.get()] = Entry{mesh, cell, slot};
    ++baked;
  }
  return baked;
}

// The freed cell's pixels stay in the texture until a later bake copies a whole cell over them.
void ImpostorAtlas::Prune() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.mesh.expired()) {
      freeSlots_.push_back(it->second.slot);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

// Each quad's cell must still be in the atlas. Depth and blend state are left as the caller set
// them.
void ImpostorAtlas::Draw(const std::vector<Quad>& quads, const Mat4& viewProjection, Color fog) {
  if (quads.empty() || !texture_) return;
  vertices_.clear();
  vertices_.reserve(quads.size() * 6 * kFloatsPerVertex);
  for (const Quad& q : quads) {
    const Cell& c = *q.cell;
    // The corners' place in the cell, as MeshPass puts them.
    auto u = [&](float z) { return c.u0 + (z + 1) * 0.5f * (c.u1 - c.u0); };
    // Maps -1 to the cell's lower edge, 0 to its middle and 1 to its upper edge.
    auto v = [&](float y) { return c.v0 + (y + 1) * 0.5f * (c.v1 - c.v0); };
    // Corners must come in this order: (z0, y0), (z1, y0), (z1, y1), (z0, y1). Another order would
    // twist or mirror the picture.
    const float uv[4][2] = {
        {u(c.z0), v(c.y0)}, {u(c.z1), v(c.y0)}, {u(c.z1), v(c.y1)}, {u(c.z0), v(c.y1)}};
    // Two triangles sharing the diagonal from corner 0 to 2, so a quad takes 6 vertices or 60
    // floats.
    for (int k : {0, 1, 2, 0, 2, 3}) {
      const Vec3& p = q.corners[k];
      vertices_.insert(vertices_.end(), {p.x, p.y, p.z, uv[k][0], uv[k][1], q.tint.r, q.tint.g,
                                         q.tint.b, q.tint.a, q.haze});
    }
  }
  gl_.UseProgram(program_.id());
  gl_.UniformMatrix4fv(uViewProjection_, 1, GL_FALSE, viewProjection.data());
  gl_.Uniform3f(uFog_, fog.r, fog.g, fog.b);
  gl_.Uniform1i(uTexture_, 0);
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, texture_);
  gl_.BindVertexArray(vao_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Respecifying the whole buffer lets the driver supply fresh storage instead of waiting for
  // draws that still read the old contents.
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                 vertices_.data(), GL_STREAM_DRAW);
  gl_.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / kFloatsPerVertex));
  gl_.BindVertexArray(0);
}

}  // namespace tl::gl
