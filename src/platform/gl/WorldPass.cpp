/*
 * Merges sprites, particle effects and 3D texts into one list sorted by view depth, then turns
 * each entry into quads in the back or the front batch. A sprite becomes one quad here, while
 * effects and texts are laid out from the view and handed to PaintEffect and PaintText. The list
 * holds bare pointers to the caller's objects, used only during the call.
 */
#include "platform/gl/WorldPass.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/EffectPainter.h"
#include "platform/gl/TextPainter.h"

namespace tl::gl {

namespace {

struct Item {
  float depth;
  int order;     // sprite sorting order; higher draws later at equal depth
  size_t index;  // scene order, for a stable result
  // Tells which class `ptr` is cast back to, so the numbers set while filling the list and the
  // branches that draw it must agree.
  int type;      // 0 sprite, 1 effect, 2 text
  const void* ptr;
};

void Sprite(const SpriteRenderer& s, const PassContext& ctx, QuadBatch& batch) {
  const SceneObject& o = s.gameObject();
  // An image set directly wins over the sprite's name; when no texture results (0), the quad is
  // filled with the plain colour.
  ImageRef img = s.image ? s.image : (s.sprite.empty() ? nullptr : ctx.sprite(s.sprite));
  uint32_t tex = ctx.Texture(img);
  // The rectangle lies in the object's z-y plane (z right, y up), facing +x.
  float hw = s.size.x * 0.5f, hh = s.size.y * 0.5f;
  Vec3 bl = o.TransformPoint({0, -hh, -hw}), br = o.TransformPoint({0, -hh, hw});
  Vec3 tr = o.TransformPoint({0, hh, hw}), tl = o.TransformPoint({0, hh, -hw});
  batch.Quad(tex, tex ? QuadMode::Image : QuadMode::Solid, bl, br, tr, tl, s.color);
}

void Effect(const ParticleSystem& p, const FrameView& view, QuadBatch& batch) {
  const SceneObject& o = p.gameObject();
  Vec3 s = o.lossyScale();
  // The x scale is left out: a scale of (5, 2, -3) gives 3, hence a radius of 1.5.
  float scale = std::max(std::fabs(s.y), std::fabs(s.z));
  EffectFrame f;
  f.kind = p.kind;
  f.color = p.color;
  f.elapsed = p.elapsed();
  f.duration = p.duration;
  f.seed = o.id();
  f.origin = o.position();
  f.right = view.right;
  f.up = view.up;
  f.radius = 0.5f * scale;
  PaintEffect(batch, f);
}

void Text(const TextMesh& t, const FrameView& view, const PassContext& ctx, QuadBatch& batch) {
  if (!ctx.atlas || t.text.empty()) return;
  const SceneObject& o = t.gameObject();
  float worldLine = t.characterSize * std::fabs(o.lossyScale().y);
  // Rasterise at the size the text shows on screen, so it stays crisp.
  int px = std::clamp(static_cast<int>(std::lround(worldLine * view.pixelsPerUnit())), 4, 256);
  TextLayoutResult layout =
      LayoutText(*ctx.atlas, t.text, px, UiRect{0, 0, 0, 0}, TextAnchor::MiddleCenter, false);
  FontMetrics m = ctx.atlas->Metrics(px);
  // Dividing by the rasterised line height keeps the world size independent of the clamp above: a
  // line of 0.5 units at 100 pixels per unit gives px 50, and with a lineSkip of 60 each glyph
  // pixel spans 0.5 / 60 units.
  float unitsPerPixel = worldLine / static_cast<float>(m.lineSkip > 0 ? m.lineSkip : px);
  Vec3 right = o.rotation() * Vec3::Forward(), up = o.rotation() * Vec3::Up();
  TextPlacement at{o.position(), right * unitsPerPixel, up * unitsPerPixel};
  PaintText(batch, ctx.glyphTexture, ctx.atlas->size(), layout, t.color, true, 1.0f, at);
}

}  // namespace

void BuildWorldQuads(const FrameView& view, const WorldItems& items, const PassContext& ctx,
                     float backDepth, QuadBatch& back, QuadBatch& front) {
  std::vector<Item> list;
  list.reserve(items.sprites.size() + items.effects.size() + items.texts.size());
  size_t n = 0;
  for (const SpriteRenderer* s : items.sprites)
    list.push_back({view.Depth(s->gameObject().position()), s->sortingOrder, n++, 0, s});
  for (const ParticleSystem* p : items.effects)
    list.push_back({view.Depth(p->gameObject().position()), 0, n++, 1, p});
  for (const TextMesh* t : items.texts)
    list.push_back({view.Depth(t->gameObject().position()), 0, n++, 2, t});
  // std::sort is not stable, so the running index settles full ties: sprites, then effects, then
  // texts. Effects and texts have order 0, so a sprite of order -1 at the same depth draws before
  // them.
  std::sort(list.begin(), list.end(), [](const Item& a, const Item& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.order != b.order) return a.order < b.order;
    return a.index < b.index;
  });
  for (const Item& it : list) {
    QuadBatch& batch = it.depth > backDepth ? back : front;
    if (it.type == 0)
      Sprite(*static_cast<const SpriteRenderer*>(it.ptr), ctx, batch);
    else if (it.type == 1)
      Effect(*static_cast<const ParticleSystem*>(it.ptr), view, batch);
    else
      Text(*static_cast<const TextMesh*>(it.ptr), view, ctx, batch);
  }
}

}  // namespace tl::gl
