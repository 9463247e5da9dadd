#pragma once
// The OpenGL 3.3 core (and ES 3.0) renderer. Draws the scene from the main
// camera into the current context's default framebuffer: meshes, then
// sprites, effects and 3D text far to near, then the UI canvases, then the
// developer overlay. The caller owns the context and presents the frame.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Renderer.h"
#include "platform/ResolutionController.h"
#include "platform/gl/GlFunctions.h"
#include "platform/gl/GlProgram.h"

namespace tl {
class Camera;
class GlyphAtlas;
class MeshRenderer;
struct Engine;
}  // namespace tl

namespace tl::gl {

class MeshPass;
class QuadRenderer;
class QuadBatch;
class TextureCache;
class GlyphTexture;
class SceneTarget;
class ColorTarget;
class BackdropCache;
class UiLayer;
struct WorldItems;
struct UiModel;
struct FrameView;
struct PassContext;

struct RenderStats {
  int drawCalls = 0;  // of the last frame
  int meshDrawCalls = 0, worldDrawCalls = 0, uiDrawCalls = 0;
  size_t worldVertices = 0, uiVertices = 0;
  size_t meshTriangles = 0;  // submitted, before culling, world and UI
  size_t impostors = 0;      // fish drawn as baked pictures
};

class GlRenderer final : public Renderer {
 public:
  using ProcLoader = void* (*)(const char*);
  // Needs a current context. `atlas` may be nullptr (no font: no text).
  // nullptr with the reason in `error` when GL or the shaders fail.
  static std::unique_ptr<GlRenderer> Create(ProcLoader load, GlslDialect dialect,
                                            std::unique_ptr<GlyphAtlas> atlas, std::string* error);
  ~GlRenderer() override;

  void Draw(Engine& engine) override;
  bool Capture(Image& out) override;

  // Where sprite names are looked up (the scene's image provider). Results,
  // missing ones too, are kept for the renderer's life: as textures, the
  // pixels themselves are not kept.
  void SetSpriteSource(std::function<ImageRef(const std::string&)> source);
  // Lines shown over the frame while `visible` (the console overlay).
  void SetOverlay(std::vector<std::string> lines, bool visible);
  // Waits until the GPU has finished the frame (benchmarks).
  void Finish();
  // The floor under every frame on a software rasteriser: the median time
  // in milliseconds of `passes` bare full-screen textured passes at the
  // window's size (the world's copy onto the screen alone), each finished.
  // Leaves the screen's contents undefined; negative before the first frame
  // or without a world target.
  double MeasureFloorMs(int passes);

  const RenderStats& stats() const { return stats_; }
  // Seconds from process start until the first frame was drawn and finished;
  // negative before then.
  double firstFrameAge() const { return firstFrameAge_; }
  GlyphAtlas* atlas() { return atlas_.get(); }
  const Functions& gl() const { return gl_; }
  std::string rendererName() const;
  // The world's resolution, world pixels per screen pixel each way (the UI
  // is always drawn at full size). Chosen from the frame costs fed to
  // AddFrameCost unless pinned; TIDELORN_WORLD_SCALE=0.5 (or any share up to
  // 1) pins it from the start.
  float worldScale() const { return resolution_.scale(); }
  bool worldScalePinned() const { return resolution_.pinned(); }
  // 0 or less unpins.
  void PinWorldScale(float scale) { resolution_.Pin(scale); }
  // The cost of the last frame in milliseconds, from its start until the GPU
  // finished it; true when the world's scale changed because of it.
  bool AddFrameCost(double ms) { return resolution_.AddFrame(ms); }
  void SetFrameBudget(double ms) { resolution_.SetBudget(ms); }
  const ResolutionController& resolution() const { return resolution_; }
  // Small side-on fish as baked pictures; on by default on software
  // rasterisers (see MeshPass::SetImpostors).
  void SetImpostors(bool on);
  bool impostors() const;
  // At full size the world is drawn straight into the window (the default);
  // false draws it through its own target at every size, for comparisons.
  void SetStraightAtFullSize(bool on) { straightAtFullSize_ = on; }
  // Whether the last frame's world was drawn straight into the window.
  bool worldStraight() const { return drawn_ && !worldInTarget_; }

 private:
  GlRenderer();
  bool Init(ProcLoader load, GlslDialect dialect, std::string* error);
  ImageRef Sprite(const std::string& name);
  // The parts of a frame, in order. Collect sorts the world's drawables out
  // of the scene; BeginFrame prepares the window (`covered`: the world's
  // viewport fills it); DrawWorld draws them; DrawUi puts the canvases and
  // the overlay over it; Housekeep gathers the stats and frees what the
  // scene dropped.
  bool Covers(const FrameView& view) const;
  void Collect(const Engine& engine, const FrameView& view);
  void BeginFrame(bool covered);
  void DrawWorld(const Camera& camera, const FrameView& view, double time, const PassContext& ctx);
  void BuildUi(const Engine& engine, const PassContext& ctx);
  void DrawUi(const Engine& engine, const PassContext& ctx);
  void Housekeep();
  // Draws a model of the UI over what is drawn so far; returns draw calls.
  int DrawUiModel(const UiModel& model, double time, GLenum nearer);
  // Selects this frame's half of the depth range and its comparison.
  void SetDepthHalf(bool flipped);

  Functions gl_;
  std::unique_ptr<GlyphAtlas> atlas_;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<GlyphTexture> glyphs_;
  std::unique_ptr<MeshPass> meshes_;
  std::unique_ptr<QuadRenderer> quads_;
  std::unique_ptr<SceneTarget> scene_;
  std::unique_ptr<BackdropCache> backdrop_;
  std::unique_ptr<UiLayer> uiLayer_;
  std::unique_ptr<QuadBatch> back_, world_, ui_;
  std::unique_ptr<WorldItems> items_;
  std::vector<const MeshRenderer*> meshList_;  // this frame's world meshes
  std::vector<UiModel> uiModels_;
  std::function<ImageRef(const std::string&)> spriteSource_;
  std::unordered_map<std::string, ImageRef> sprites_;
  std::vector<std::string> overlay_;
  bool overlayVisible_ = false;
  int width_ = 0, height_ = 0;  // of the last frame drawn
  bool drawn_ = false;
  // The world's depth buffer is cleared only when its contents are unknown
  // (first frame, new size). Frames then alternate between the near and the far half
  // of the depth range with the comparison turned round, so every depth left
  // by the previous frame lies behind everything drawn in this one. Clearing
  // it costs a software rasteriser about as much as drawing 30 fish.
  bool depthKnown_ = false;
  // Where the world is drawn: its own target, or straight into the window
  // (at full size, or when the driver refuses the target).
  bool worldInTarget_ = true;
  bool straightAtFullSize_ = true;
  // The depth bits of the world's own target, which the window must match.
  static constexpr int kWorldDepthBits = 24;
  bool windowFitsWorld_ = false;
  bool software_ = false;               // a software rasteriser (llvmpipe and its kind)
  std::unique_ptr<ColorTarget> floor_;  // the floor's picture when there is no target
  ResolutionController resolution_;
  bool depthFlipped_ = false;
  bool flippableDepth_ = true;  // false on WebGL
  GLenum nearer_ = GL_LEQUAL;
  RenderStats stats_;
  uint64_t frames_ = 0;
  double firstFrameAge_ = -1;
};

}  // namespace tl::gl
