#include "platform/gl/GlRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ProcessStats.h"
#include "platform/gl/BackdropCache.h"
#include "platform/gl/ColorTarget.h"
#include "platform/gl/FrameView.h"
#include "platform/gl/GlyphTexture.h"
#include "platform/gl/MeshPass.h"
#include "platform/gl/QuadBatch.h"
#include "platform/gl/QuadRenderer.h"
#include "platform/gl/SceneTarget.h"
#include "platform/gl/TextureCache.h"
#include "platform/gl/UiLayer.h"
#include "platform/gl/UiPass.h"
#include "platform/gl/WorldPass.h"
#include "platform/text/GlyphAtlas.h"

namespace tl::gl {

namespace {
constexpr float kUiModelDepth = 4096;  // pixels either side of the screen plane
bool Software(const std::string& renderer) {
  for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software"})
    if (renderer.find(soft) != std::string::npos) return true;
  return false;
}
// TIDELORN_WORLD_SCALE pins the world's resolution to a share of full size
// (0 < scale <= 1); otherwise 0, measured frames choose.
float PinnedWorldScale() {
  const char* v = std::getenv("TIDELORN_WORLD_SCALE");
  if (!v || !*v) return 0;
  char* end = nullptr;
  float s = std::strtof(v, &end);
  return end && !*end && s > 0 && s <= 1 ? s : 0;
}
// Software rasterisers pay per triangle what a GPU does not notice, so they
// draw small side-on fish as pictures; TIDELORN_IMPOSTORS=0 or 1 overrides.
bool UseImpostors(const std::string& renderer) {
  if (const char* v = std::getenv("TIDELORN_IMPOSTORS"); v && (v[0] == '0' || v[0] == '1') && !v[1])
    return v[0] == '1';
  return Software(renderer);
}
}  // namespace

GlRenderer::GlRenderer() = default;

GlRenderer::~GlRenderer() {
  // GL objects go while the context is still current (the caller's duty).
  meshes_.reset();
  quads_.reset();
  backdrop_.reset();
  uiLayer_.reset();
  scene_.reset();
  floor_.reset();
  glyphs_.reset();
  textures_.reset();
}

std::unique_ptr<GlRenderer> GlRenderer::Create(ProcLoader load, GlslDialect dialect,
                                               std::unique_ptr<GlyphAtlas> atlas,
                                               std::string* error) {
  std::unique_ptr<GlRenderer> r(new GlRenderer());
  r->atlas_ = std::move(atlas);
  if (!r->Init(load, dialect, error)) return nullptr;
  return r;
}

bool GlRenderer::Init(ProcLoader load, GlslDialect dialect, std::string* error) {
  std::string missing;
  if (!gl_.Load(load, &missing)) {
    if (error) *error = "OpenGL entry point " + missing + " is missing";
    return false;
  }
  textures_ = std::make_unique<TextureCache>(gl_);
  glyphs_ = std::make_unique<GlyphTexture>(gl_);
  meshes_ = std::make_unique<MeshPass>(gl_);
  quads_ = std::make_unique<QuadRenderer>(gl_);
  scene_ = std::make_unique<SceneTarget>(gl_);
  backdrop_ = std::make_unique<BackdropCache>(gl_);
  uiLayer_ = std::make_unique<UiLayer>(gl_);
  back_ = std::make_unique<QuadBatch>();
  world_ = std::make_unique<QuadBatch>();
  ui_ = std::make_unique<QuadBatch>();
  items_ = std::make_unique<WorldItems>();
  if (!meshes_->Build(dialect, error) || !quads_->Build(dialect, error) ||
      !scene_->Build(dialect, error))
    return false;
  resolution_.Pin(PinnedWorldScale());
  // The world may be drawn straight into the window when the window's depth
  // resolves it as finely as its own target's, and the window is not
  // multisampled (its pixels would differ, and kept pictures cannot be
  // copied into it). Where the driver does not say, the target stays.
  for (int i = 0; i < 16 && gl_.GetError() != GL_NO_ERROR; ++i) {
  }  // errors left by earlier calls, a bounded few (a lost context repeats one)
  GLint depthBits = 0, samples = 0;
  gl_.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                          GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &depthBits);
  gl_.GetIntegerv(GL_SAMPLES, &samples);
  windowFitsWorld_ = gl_.GetError() == GL_NO_ERROR && depthBits >= kWorldDepthBits && samples == 0;
  software_ = Software(rendererName());
  meshes_->SetImpostors(UseImpostors(rendererName()));
  // WebGL refuses a depth range whose near value lies beyond its far one
  // (OpenGL and OpenGL ES take it), so there every frame clears the depth
  // buffer and uses the near half only.
  const GLubyte* version = gl_.GetString(GL_VERSION);
  flippableDepth_ = !(version && std::strstr(reinterpret_cast<const char*>(version), "WebGL"));
  if (atlas_) glyphs_->Sync(*atlas_);
  return true;
}

std::string GlRenderer::rendererName() const {
  auto s = [&](GLenum e) {
    const GLubyte* v = gl_.GetString(e);
    return v ? std::string(reinterpret_cast<const char*>(v)) : std::string("?");
  };
  return s(GL_RENDERER) + ", " + s(GL_VERSION);
}

void GlRenderer::SetSpriteSource(std::function<ImageRef(const std::string&)> source) {
  spriteSource_ = std::move(source);
  sprites_.clear();
}

ImageRef GlRenderer::Sprite(const std::string& name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second;
  ImageRef img = spriteSource_ ? spriteSource_(name) : nullptr;
  // Sprites are drawn from their textures only, so their pixels are let go
  // once uploaded.
  if (img) img = textures_->Keep(img);
  sprites_.emplace(name, img);
  return img;
}

void GlRenderer::SetOverlay(std::vector<std::string> lines, bool visible) {
  overlay_ = std::move(lines);
  overlayVisible_ = visible;
}

void GlRenderer::Finish() { gl_.Finish(); }

double GlRenderer::MeasureFloorMs(int passes) {
  if (!drawn_ || passes <= 0) return -1;
  // The world's target when it has one; at full size the world has none, and
  // a picture of the window's size stands in (made for the bench only).
  GLuint texture = scene_->width() > 0 ? 0 : 1;
  if (texture) {
    if (!floor_) floor_ = std::make_unique<ColorTarget>(gl_);
    if (!floor_->Ensure(width_, height_)) return -1;
    texture = floor_->texture();
  }
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.Finish();
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(passes));
  for (int i = 0; i < passes; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    if (texture)
      scene_->DrawTexture(texture, 0, 0, width_, height_);
    else
      scene_->Present(0, 0, width_, height_);
    gl_.Finish();
    ms.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  gl_.Viewport(0, 0, width_, height_);
  auto mid = ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2);
  std::nth_element(ms.begin(), mid, ms.end());
  return *mid;
}

void GlRenderer::SetImpostors(bool on) { meshes_->SetImpostors(on); }
bool GlRenderer::impostors() const { return meshes_->impostors(); }

void GlRenderer::SetDepthHalf(bool flipped) {
  depthFlipped_ = flipped;
  // The far clip plane maps to the middle in either half, so the halves
  // share only that one value.
  if (flipped)
    gl_.DepthRangef(1.0f, 0.5f);
  else
    gl_.DepthRangef(0.0f, 0.5f);
  nearer_ = flipped ? GL_GEQUAL : GL_LEQUAL;
}

void GlRenderer::Draw(Engine& engine) {
  const int width = std::max(1, engine.screen.width), height = std::max(1, engine.screen.height);
  if (width != width_ || height != height_) depthKnown_ = false;
  width_ = width;
  height_ = height;
  stats_ = {};

  const Camera* cam = engine.mainCamera;
  const bool world = cam && cam->enabled && cam->gameObject().activeInHierarchy();
  const FrameView view = world ? FrameView::Of(*cam, width_, height_) : FrameView{};
  if (world) Collect(engine, view);
  BeginFrame(world && Covers(view));
  PassContext ctx{*textures_, [this](const std::string& n) { return Sprite(n); }, atlas_.get(),
                  glyphs_->id()};
  if (world) DrawWorld(*cam, view, engine.time.time, ctx);
  DrawUi(engine, ctx);
  Housekeep();
}

bool GlRenderer::Covers(const FrameView& view) const {
  return view.viewportX <= 0 && view.viewportY <= 0 && view.viewportX + view.viewportW >= width_ &&
         view.viewportY + view.viewportH >= height_;
}

void GlRenderer::Collect(const Engine& engine, const FrameView& view) {
  // One pass over the scene sorts the world's drawables.
  meshList_.clear();
  items_->Clear();
  for (const auto& o : engine.scene.objects()) {
    if (o->components().empty() || !o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      if (!c->enabled) continue;
      if (auto* m = dynamic_cast<const MeshRenderer*>(c.get())) {
        if (!InUi(*o)) meshList_.push_back(m);
      } else if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()))
        items_->sprites.push_back(s);
      else if (auto* p = dynamic_cast<const ParticleSystem*>(c.get())) {
        if (p->IsPlaying()) items_->effects.push_back(p);
      } else if (auto* t = dynamic_cast<const TextMesh*>(c.get()))
        items_->texts.push_back(t);
    }
  }
  // Pictures of small fish are baked before anything of the frame is drawn,
  // from the second frame on: the first one is shown as soon as it can be.
  if (drawn_) meshes_->PrepareImpostors(view, meshList_);
}

void GlRenderer::BeginFrame(bool covered) {
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.Viewport(0, 0, width_, height_);
  gl_.DepthMask(GL_TRUE);
  gl_.ClearColor(0, 0, 0, 1);
  // The world's opaque copy overwrites every pixel of its viewport, so when
  // that is the whole window the colour clear would only cost a fill. The
  // default framebuffer's depth serves only the UI's models, which clear
  // their own squares first.
  const GLbitfield clear = (covered ? 0 : GL_COLOR_BUFFER_BIT) | (drawn_ ? 0 : GL_DEPTH_BUFFER_BIT);
  if (clear) gl_.Clear(clear);
  if (flippableDepth_) {
    SetDepthHalf(!depthFlipped_);
  } else {
    SetDepthHalf(false);
    depthKnown_ = false;
  }
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::DrawWorld(const Camera& cam, const FrameView& view, double time,
                           const PassContext& ctx) {
  const float scale = resolution_.scale();
  // Halves and full size repeat whole pixels; other shares are filtered.
  const bool smooth = scale != 1.0f && scale != 0.5f;
  // At full size the target would only be copied pixel for pixel onto the
  // window, a whole full-screen pass that buys nothing: the world is drawn
  // straight into the window's viewport instead, where the window allows.
  bool ok = false;
  if (scale >= 1.0f && straightAtFullSize_ && windowFitsWorld_) {
    scene_->Release();
  } else {
    const int sceneW = static_cast<int>(std::ceil(static_cast<float>(view.viewportW) * scale));
    const int sceneH = static_cast<int>(std::ceil(static_cast<float>(view.viewportH) * scale));
    if (scene_->Bind(sceneW, sceneH, &ok)) depthKnown_ = false;
  }
  // The depth left by the last frame is in the other buffer.
  if (ok != worldInTarget_) depthKnown_ = false;
  worldInTarget_ = ok;
  const GLuint into = ok ? scene_->framebuffer() : 0;
  if (!ok) gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
  const int intoX = ok ? 0 : view.viewportX, intoY = ok ? 0 : view.viewportY;
  const int intoW = ok ? scene_->width() : view.viewportW;
  const int intoH = ok ? scene_->height() : view.viewportH;
  gl_.Viewport(intoX, intoY, intoW, intoH);
  const bool scissored = !ok && !Covers(view);
  if (scissored) {
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Scissor(view.viewportX, view.viewportY, view.viewportW, view.viewportH);
  }
  Color bg = cam.backgroundColor;
  bg.a = 1;

  // Quads first, so that the background layer can be drawn before the
  // meshes: a full-screen backdrop is then filled without depth tests.
  float backDepth = MeshPass::FarthestDepth(view, meshList_);
  auto build = [&] {
    back_->Clear();
    world_->Clear();
    BuildWorldQuads(view, *items_, ctx, backDepth, *back_, *world_);
  };
  uint64_t gen = atlas_ ? atlas_->generation() : 0;
  build();
  if (atlas_ && atlas_->generation() != gen) build();  // the atlas was emptied part way
  if (atlas_) glyphs_->Sync(*atlas_);

  // The background layer of a still view is copied from the last frame's.
  backdrop_->SetKey(intoW, intoH, bg, view.viewProjection, *back_, textures_->generation(),
                    glyphs_->uploads());
  const bool kept = backdrop_->Restore(into, intoX, intoY);
  gl_.ClearColor(bg.r, bg.g, bg.b, 1);
  const GLbitfield worldClear =
      (kept ? 0 : GL_COLOR_BUFFER_BIT) | (depthKnown_ ? 0 : GL_DEPTH_BUFFER_BIT);
  if (worldClear) gl_.Clear(worldClear);
  if (!depthKnown_) {
    depthKnown_ = true;
    SetDepthHalf(false);
  }
  const GLenum nearer = nearer_;

  gl_.Disable(GL_DEPTH_TEST);
  gl_.Enable(GL_BLEND);
  if (!kept) {
    stats_.worldDrawCalls = quads_->Draw(*back_, view.viewProjection);
    // The copy out of the window lands outside the viewport's scissor.
    gl_.Disable(GL_SCISSOR_TEST);
    backdrop_->Offer(into, intoX, intoY);
    if (scissored) gl_.Enable(GL_SCISSOR_TEST);
  }
  // Each flush hands the work so far to the rasteriser threads, which then
  // fill it while this thread shades the vertices of what follows.
  gl_.Flush();

  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(nearer);
  gl_.Disable(GL_BLEND);
  stats_.meshDrawCalls = meshes_->Draw(view, meshList_, time, bg);

  gl_.Enable(GL_BLEND);
  gl_.DepthMask(GL_FALSE);
  stats_.worldDrawCalls += quads_->Draw(*world_, view.viewProjection);
  stats_.worldVertices = back_->vertices().size() + world_->vertices().size();
  if (!ok && software_) {
    // Drawn straight into the window, nothing waits for the world to be
    // filled before the UI is queued behind it: a software rasteriser then
    // holds several frames' worth of binned work at once (about 30 MB at
    // 1280x720 on llvmpipe). The copy out of the target made this wait.
    gl_.Finish();
  } else {
    gl_.Flush();
  }
  gl_.DepthMask(GL_TRUE);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_SCISSOR_TEST);
  if (ok) {
    scene_->Present(view.viewportX, view.viewportY, view.viewportW, view.viewportH, smooth);
    gl_.Flush();  // the copy is filled while the UI is laid out
  }
  gl_.Viewport(0, 0, width_, height_);
}

void GlRenderer::BuildUi(const Engine& engine, const PassContext& ctx) {
  ui_->Clear();
  uiModels_.clear();
  BuildUiQuads(engine, ctx, *ui_, &uiModels_);
  if (overlayVisible_) BuildOverlayQuads(overlay_, width_, height_, ctx, *ui_);
}

void GlRenderer::DrawUi(const Engine& engine, const PassContext& ctx) {
  // Screen space: the canvases, then the overlay.
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Enable(GL_BLEND);
  uint64_t gen = atlas_ ? atlas_->generation() : 0;
  BuildUi(engine, ctx);
  if (atlas_ && atlas_->generation() != gen) BuildUi(engine, ctx);  // the atlas was emptied
  if (atlas_) glyphs_->Sync(*atlas_);
  const Mat4 pixels = PixelProjection(width_, height_);
  // Models between the quads are drawn in turn; a UI of quads alone may be
  // put over the world as one picture.
  int layerCalls = -1;
  if (uiModels_.empty()) {
    uiLayer_->SetKey(width_, height_, *ui_, textures_->generation(), glyphs_->uploads());
    layerCalls = uiLayer_->Draw(*quads_, *ui_);
  } else {
    uiLayer_->Skip();
  }
  if (layerCalls >= 0) {
    stats_.uiDrawCalls = layerCalls;
  } else {
    quads_->Upload(*ui_);
    size_t drawnTo = 0;
    for (const UiModel& m : uiModels_) {
      stats_.uiDrawCalls += quads_->DrawRange(*ui_, pixels, drawnTo, m.vertexStart);
      drawnTo = m.vertexStart;
      stats_.uiDrawCalls += DrawUiModel(m, engine.time.time, nearer_);
    }
    stats_.uiDrawCalls += quads_->DrawRange(*ui_, pixels, drawnTo, ui_->vertices().size());
  }
  stats_.uiVertices = ui_->vertices().size();
  gl_.Disable(GL_BLEND);
}

void GlRenderer::Housekeep() {
  stats_.meshTriangles = meshes_->TakeTriangles();
  stats_.impostors = meshes_->TakeImpostors();
  stats_.drawCalls = stats_.meshDrawCalls + stats_.worldDrawCalls + stats_.uiDrawCalls;

  // Free the buffers of meshes and images the scene dropped, now and then.
  if (++frames_ % 120 == 0) {
    meshes_->Prune();
    textures_->Prune();
  }
  if (!drawn_) {
    gl_.Finish();
    firstFrameAge_ = SecondsSinceProcessStart();
  }
  drawn_ = true;
}

int GlRenderer::DrawUiModel(const UiModel& model, double time, GLenum nearer) {
  const MeshPass::Placed& p = model.placed;
  if (!p.renderer->mesh) return 0;
  // The square the model can reach, swimming included, gets a depth buffer of
  // its own: cleared to the far plane of this frame's half of the range (the
  // value both halves share), so any depth of the world is not disturbed.
  Vec3 s = p.scale;
  float reach = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}) *
                (0.5f * p.renderer->mesh->BoundsSize().Length() + p.renderer->swimAmplitude);
  int x0 = std::max(0, static_cast<int>(std::floor(p.position.x - reach)));
  int y0 = std::max(0, static_cast<int>(std::floor(p.position.y - reach)));
  int x1 = std::min(width_, static_cast<int>(std::ceil(p.position.x + reach)));
  int y1 = std::min(height_, static_cast<int>(std::ceil(p.position.y + reach)));
  if (model.clipped) {
    const UiRect& c = model.clip;
    x0 = std::max(x0, static_cast<int>(std::lround(c.x)));
    y0 = std::max(y0, static_cast<int>(std::lround(c.y)));
    x1 = std::min(x1, static_cast<int>(std::lround(c.x + c.w)));
    y1 = std::min(y1, static_cast<int>(std::lround(c.y + c.h)));
  }
  if (x1 <= x0 || y1 <= y0) return 0;
  gl_.Enable(GL_SCISSOR_TEST);
  gl_.Scissor(x0, y0, x1 - x0, y1 - y0);
  gl_.DepthMask(GL_TRUE);
  gl_.ClearDepthf(0.5f);
  gl_.Clear(GL_DEPTH_BUFFER_BIT);
  gl_.ClearDepthf(1.0f);
  gl_.Enable(GL_DEPTH_TEST);
  gl_.DepthFunc(nearer);
  gl_.Disable(GL_BLEND);
  // Pixels from the bottom left; depth is pixels into the screen, kept well
  // inside the clip range for any model a button can hold.
  Mat4 m = PixelProjection(width_, height_);
  m[10] = 1.0f / kUiModelDepth;
  MeshPass::Lighting l;
  l.toViewer = {0, 0, -1};
  l.right = {1, 0, 0};
  l.up = {0, 1, 0};
  l.cameraPosition = {0, 0, -kUiModelDepth};
  l.cameraForward = {0, 0, 1};
  int calls = meshes_->DrawPlaced({p}, m, l, time);
  gl_.Disable(GL_DEPTH_TEST);
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.Enable(GL_BLEND);
  return calls;
}

bool GlRenderer::Capture(Image& out) {
  if (!drawn_) return false;
  Image img(width_, height_);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<uint8_t> rows(img.rgba.size());
  gl_.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL's rows run bottom to top; images run top to bottom.
  const size_t stride = static_cast<size_t>(width_) * 4;
  for (int y = 0; y < height_; ++y)
    std::copy_n(rows.data() + static_cast<size_t>(height_ - 1 - y) * stride, stride,
                img.rgba.data() + static_cast<size_t>(y) * stride);
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  out = std::move(img);
  return true;
}

}  // namespace tl::gl
