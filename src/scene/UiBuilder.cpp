#include "scene/UiBuilder.h"

#include <algorithm>

#include "scene/LayoutStyle.h"

namespace tl {

SceneObject* UiBuilder::Box(const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 pos,
                            Vec2 size) {
  SceneObject* o = e_.scene.Create(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->anchoredPosition = pos;
  rt->sizeDelta = size;
  return o;
}

SceneObject* UiBuilder::Fill(const std::string& name, SceneObject* parent) {
  SceneObject* o = e_.scene.Create(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  return o;
}

UiImage* UiBuilder::Image(SceneObject* o, const std::string& sprite, Color c) {
  auto* img = o->AddComponent<UiImage>();
  img->sprite = sprite;
  img->color = c;
  return img;
}

UiText* UiBuilder::Text(const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 pos,
                        Vec2 size, const std::string& text, float fontSize, Color c) {
  SceneObject* o = Box(name, parent, anchor, pos, size);
  auto* t = o->AddComponent<UiText>();
  t->text = text;
  // Words are shown in the player's language; numbers and symbols stay.
  if (std::any_of(text.begin(), text.end(),
                  [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }))
    t->textKey = text;
  t->fontSize = fontSize;
  t->color = c;
  return t;
}

UiButton* UiBuilder::Button(const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 pos,
                            Vec2 size, const std::string& caption,
                            std::vector<std::string> handlers, const std::string& sprite, Color c) {
  SceneObject* o = Box(name, parent, anchor, pos, size);
  // The blue button multiplied by another colour turns muddy; a coloured
  // button is drawn on the grey one instead.
  bool tinted = c.r != 1 || c.g != 1 || c.b != 1;
  Image(o, sprite == "button" && tinted ? "button_tint" : sprite, c);
  auto* b = o->AddComponent<UiButton>();
  b->onClick = std::move(handlers);
  if (!caption.empty()) {
    // Fit one line: a glyph is about 0.6 of the font size wide.
    size_t glyphs = 0;
    for (unsigned char ch : caption) glyphs += (ch & 0xC0) != 0x80;
    float fit = (size.x - 20) / (0.62f * static_cast<float>(std::max<size_t>(glyphs, 1)));
    Text("Text", o, {0.5f, 0.5f}, {0, 0}, {size.x - 16, size.y - 8}, caption,
         std::min({30.0f, size.y * 0.42f, fit}));
  }
  return b;
}

SceneObject* UiBuilder::Dialog(const std::string& name, SceneObject* parent, Vec2 size,
                               const std::string& title) {
  SceneObject* o = Fill(name, parent);
  // A dimmed backdrop that also keeps taps from reaching what lies below, and
  // an opaque panel: nothing of the screen behind reads through the dialog.
  Image(o, "", {0, 0.02f, 0.05f, 0.6f});
  SceneObject* panel = Box("Panel", o, {0.5f, 0.5f}, {0, 0}, size);
  Image(panel, "panel", layout::kDialogColor);
  if (!title.empty())
    Text("Title", panel, {0.5f, 1}, {0, -40}, {size.x - 40, 56}, title, 36, {1, 0.95f, 0.7f, 1});
  o->SetActive(false);
  return o;
}

}  // namespace tl
