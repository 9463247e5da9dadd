#include "platform/gl/UiPass.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/TextPainter.h"
#include "platform/text/TextLayout.h"

namespace tl::gl {

namespace {

constexpr float kTau = 6.2831853f;

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

QuadVertex V(float x, float y, float u, float v, Color c) {
  return {x, y, 0, u, v, c.r, c.g, c.b, c.a, 0};
}

// A pie from 12 o'clock clockwise over `amount` of the full turn.
void RadialFill(QuadBatch& batch, uint32_t tex, QuadMode mode, const UiRect& r, Color c,
                float amount) {
  float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
  int steps = std::max(1, static_cast<int>(std::ceil(amount * 48)));
  auto edge = [&](float a) {
    // Project the ray at angle a onto the rectangle's border.
    float dx = std::sin(a), dy = std::cos(a);
    float k = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
    float x = cx + dx * k * r.w * 0.5f, y = cy + dy * k * r.h * 0.5f;
    return V(x, y, (x - r.x) / r.w, 1 - (y - r.y) / r.h, c);
  };
  QuadVertex center = V(cx, cy, 0.5f, 0.5f, c);
  for (int i = 0; i < steps; ++i) {
    float a0 = kTau * amount * static_cast<float>(i) / static_cast<float>(steps);
    float a1 = kTau * amount * static_cast<float>(i + 1) / static_cast<float>(steps);
    batch.Triangle(tex, mode, center, edge(a1), edge(a0));
  }
}

// Nine cells of `r`: corners of `border` pixels each way (less, in the same
// shape, when `r` is small for them), edges stretched along their
// length and the middle both ways. Cell edges fall on whole pixels, so a
// corner's pixels are the same for every size and place of the rectangle.
void Sliced(QuadBatch& batch, uint32_t tex, const UiRect& r, Color c, const tl::Image& sprite,
            float border) {
  const float x0 = std::round(r.x), y0 = std::round(r.y);
  const float x1 = std::round(r.x + r.w), y1 = std::round(r.y + r.h);
  float b = std::max(1.0f, std::round(border));
  float t = static_cast<float>(sprite.sliceBorder);  // texels
  // A middle of at least a quarter is kept, so that a gradient across the
  // picture stays continuous instead of jumping from edge to edge.
  b = std::min(b, std::floor(std::min(x1 - x0, y1 - y0) * 0.375f));
  if (b <= 0) return;
  const float tu = t / static_cast<float>(sprite.width), tv = t / static_cast<float>(sprite.height);
  const float xs[4] = {x0, x0 + b, x1 - b, x1}, ys[4] = {y0, y0 + b, y1 - b, y1};
  const float us[4] = {0, tu, 1 - tu, 1};
  const float vs[4] = {1, 1 - tv, tv, 0};  // rows run from the top of the picture
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      float w = xs[i + 1] - xs[i], h = ys[j + 1] - ys[j];
      if (w > 0 && h > 0)
        batch.Rect(tex, QuadMode::Image, xs[i], ys[j], w, h, c, us[i], vs[j + 1], us[i + 1], vs[j]);
    }
}

// `scale`: screen pixels per canvas unit.
void Image(const SceneObject& o, const UiImage& img, const UiSystem& ui, const PassContext& ctx,
           float scale, QuadBatch& batch) {
  UiRect r = ui.ScreenRect(o);
  if (r.w <= 0 || r.h <= 0) return;
  Color c = img.color;
  if (const UiButton* b = o.GetComponent<UiButton>()) {
    if (!b->interactable || b->looksUnavailable)
      c = Mul(c, {0.78f, 0.78f, 0.78f, 0.5f});
    else
      c = Mul(c, b->pressed ? b->pressedColor : b->normalColor);
  }
  if (c.a <= 0) return;
  ImageRef sprite = img.image ? img.image : img.sprite.empty() ? nullptr : ctx.sprite(img.sprite);
  uint32_t tex = ctx.Texture(sprite);
  QuadMode mode = tex ? QuadMode::Image : QuadMode::Solid;
  if (tex && img.preserveAspect && sprite->height > 0) {
    float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    float w = std::min(r.w, r.h * aspect), h = w / aspect;
    r = {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
  }
  float amount = img.fill == UiImage::Fill::None ? 1 : Clamp01(img.fillAmount);
  if (amount <= 0) return;
  if (tex && sprite->sliceBorder > 0 && !img.preserveAspect && img.fill == UiImage::Fill::None &&
      2 * sprite->sliceBorder < std::min(sprite->width, sprite->height)) {
    // A sprite's pixel is a canvas unit, so the picture's corners show at
    // their own size on the reference screen.
    Sliced(batch, tex, r, c, *sprite, static_cast<float>(sprite->sliceBorder) * scale);
    return;
  }
  switch (img.fill) {
    case UiImage::Fill::Horizontal:
      batch.Rect(tex, mode, r.x, r.y, r.w * amount, r.h, c, 0, 0, amount, 1);
      break;
    case UiImage::Fill::Vertical:
      batch.Rect(tex, mode, r.x, r.y, r.w, r.h * amount, c, 0, 1 - amount, 1, 1);
      break;
    case UiImage::Fill::Radial360:
      if (amount >= 1)
        batch.Rect(tex, mode, r.x, r.y, r.w, r.h, c);
      else
        RadialFill(batch, tex, mode, r, c, amount);
      break;
    default:
      batch.Rect(tex, mode, r.x, r.y, r.w, r.h, c);
  }
}

void Text(const std::string& s, Color color, float fontSize, TextAnchor align, bool outline,
          const UiRect& r, float scale, const PassContext& ctx, QuadBatch& batch) {
  if (!ctx.atlas || s.empty() || color.a <= 0) return;
  int px = std::clamp(static_cast<int>(std::lround(fontSize * scale)), 4, 256);
  TextLayoutResult layout = FitText(*ctx.atlas, s, px, r, align);
  float rim = std::max(1.0f, static_cast<float>(layout.pixelSize) / 20.0f);
  PaintText(batch, ctx.glyphTexture, ctx.atlas->size(), layout, color, outline, rim, {});
}

const Canvas* CanvasOf(const SceneObject* o) {
  for (; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) return c;
  return nullptr;
}

// Places a model on `o` (no RectTransform) whose nearest UI ancestor is
// `ui`: local position, rotation and scale are canvas units from the pivot of
// that ancestor's rectangle, z into the screen.
// The masks' rectangle in screen pixels that everything of a subtree is cut
// to, when there is one.
struct Clip {
  bool on = false;
  UiRect r;
  Clip Within(const UiRect& m) const {
    if (!on) return {true, m};
    float x0 = std::max(r.x, m.x), y0 = std::max(r.y, m.y);
    float x1 = std::min(r.x + r.w, m.x + m.w), y1 = std::min(r.y + r.h, m.y + m.h);
    return {true, {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)}};
  }
  void ApplyTo(QuadBatch& batch) const {
    if (on)
      batch.SetClip(r.x, r.y, r.x + r.w, r.y + r.h);
    else
      batch.ClearClip();
  }
};

void Model(const SceneObject& o, const MeshRenderer& r, const SceneObject& ui, const Engine& engine,
           QuadBatch& batch, const Clip& clip, std::vector<UiModel>& out) {
  Vec3 p = o.localPosition, s = o.localScale;
  Quat q = o.localRotation;
  for (const SceneObject* a = o.parent(); a && a != &ui; a = a->parent()) {
    p = a->localPosition + a->localRotation * Vec3{p.x * a->localScale.x, p.y * a->localScale.y,
                                                   p.z * a->localScale.z};
    q = a->localRotation * q;
    s = {s.x * a->localScale.x, s.y * a->localScale.y, s.z * a->localScale.z};
  }
  const RectTransform* rt = ui.GetComponent<RectTransform>();
  const Canvas* canvas = CanvasOf(&ui);
  UiRect rect = engine.ui.ScreenRect(ui);
  Vec3 us = ui.lossyScale();
  float k = (canvas ? canvas->ScaleFactor() : 1.0f);
  Vec3 f{k * us.x, k * us.y, k * us.z};
  Vec3 pivot{rect.x + rt->pivot.x * rect.w, rect.y + rt->pivot.y * rect.h, 0};
  Vec3 scale{s.x * f.x, s.y * f.y, s.z * f.z};
  // The UI pass places models in pixels.
  MeshPass::Placed placed{&r, pivot + Vec3{p.x * f.x, p.y * f.y, p.z * f.z}, scale, q,
                          &MeshPass::ChooseDetail(r, scale, 1.0f)};
  if (clip.on && (clip.r.w <= 0 || clip.r.h <= 0)) return;
  out.push_back({batch.vertices().size(), placed, clip.on, clip.r});
}

void Walk(const SceneObject& o, const Engine& engine, const PassContext& ctx, QuadBatch& batch,
          const SceneObject* ui, std::vector<UiModel>* models, Clip clip) {
  if (!o.activeSelf()) return;
  if (!o.GetComponent<RectTransform>()) {
    if (const MeshRenderer* m = o.GetComponent<MeshRenderer>();
        m && m->enabled && m->mesh && ui && models)
      Model(o, *m, *ui, engine, batch, clip, *models);
  } else {
    ui = &o;
    const UiSystem& ui = engine.ui;
    if (const auto* mask = o.GetComponent<UiRectMask>(); mask && mask->enabled)
      clip = clip.Within(ui.ScreenRect(o));
    clip.ApplyTo(batch);
    const Canvas* canvas = CanvasOf(&o);
    float scale = canvas ? canvas->ScaleFactor() : 1;
    if (const UiImage* img = o.GetComponent<UiImage>(); img && img->enabled)
      Image(o, *img, ui, ctx, scale, batch);
    if (const UiText* t = o.GetComponent<UiText>(); t && t->enabled) {
      Text(t->text, t->color, t->fontSize, t->alignment, t->outline, ui.ScreenRect(o), scale, ctx,
           batch);
    } else if (const UiInputField* f = o.GetComponent<UiInputField>()) {
      // A field without a text of its own shows its text, with a caret while
      // it has the focus.
      UiRect r = ui.ScreenRect(o);
      r.x += 8 * scale;
      r.w -= 16 * scale;
      std::string shown = f->text;
      if (f->focused) shown.insert(f->Caret(), "|");
      Text(shown, {0.1f, 0.1f, 0.12f, 1}, 28, TextAnchor::MiddleLeft, false, r, scale, ctx, batch);
    }
  }
  for (const SceneObject* ch : o.children()) Walk(*ch, engine, ctx, batch, ui, models, clip);
}

}  // namespace

bool InUi(const SceneObject& o) {
  for (const SceneObject* a = o.parent(); a; a = a->parent())
    if (a->GetComponent<RectTransform>()) return true;
  return false;
}

void BuildUiQuads(const Engine& engine, const PassContext& ctx, QuadBatch& batch,
                  std::vector<UiModel>* models) {
  std::vector<const Canvas*> canvases;
  for (const auto& o : engine.scene.objects())
    if (const Canvas* c = o->GetComponent<Canvas>(); c && c->enabled && o->activeInHierarchy()) {
      // A canvas inside another canvas is drawn as part of its parent's tree.
      if (!CanvasOf(o->parent())) canvases.push_back(c);
    }
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  for (const Canvas* c : canvases) Walk(c->gameObject(), engine, ctx, batch, nullptr, models, {});
  batch.ClearClip();
}

void BuildOverlayQuads(const std::vector<std::string>& lines, int width, int height,
                       const PassContext& ctx, QuadBatch& batch) {
  float scale = static_cast<float>(height) / 720.0f;
  int px = std::clamp(static_cast<int>(std::lround(18 * scale)), 10, 64);
  float lineH = static_cast<float>(ctx.atlas ? ctx.atlas->Metrics(px).lineSkip : px);
  size_t maxLines = std::max<size_t>(1, static_cast<size_t>(height * 0.45f / lineH));
  size_t first = lines.size() > maxLines ? lines.size() - maxLines : 0;
  float panelH = lineH * static_cast<float>(lines.size() - first) + 12 * scale;
  float w = static_cast<float>(width), h = static_cast<float>(height);
  batch.Rect(0, QuadMode::Solid, 0, h - panelH, w, panelH, {0.02f, 0.04f, 0.08f, 0.82f});
  batch.Rect(0, QuadMode::Solid, 0, h - panelH - 2 * scale, w, 2 * scale, {0.3f, 0.8f, 1, 0.9f});
  if (!ctx.atlas) return;
  float y = h - 6 * scale;
  for (size_t i = first; i < lines.size(); ++i) {
    UiRect r{10 * scale, y - lineH, w - 20 * scale, lineH};
    bool input = i + 1 == lines.size();
    TextLayoutResult layout =
        LayoutText(*ctx.atlas, lines[i], px, r, TextAnchor::MiddleLeft, false);
    PaintText(batch, ctx.glyphTexture, ctx.atlas->size(), layout,
              input ? Color{1, 1, 0.7f, 1} : Color{0.85f, 0.92f, 1, 1}, false, 0, {});
    y -= lineH;
  }
}

}  // namespace tl::gl
