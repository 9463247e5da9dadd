#pragma once
// Small helpers that lay out UI objects in canvas units (1280x720 reference,
// y up, origin bottom-left of the parent).
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Ui.h"

namespace tl {

class UiBuilder {
 public:
  explicit UiBuilder(Engine& e) : e_(e) {}

  // An object anchored at `anchor` of its parent (0..1 each way), its centre
  // `pos` units from that anchor, of `size` units.
  SceneObject* Box(const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size);
  // An object stretched over its whole parent.
  SceneObject* Fill(const std::string& name, SceneObject* parent);
  UiImage* Image(SceneObject* o, const std::string& sprite, Color c = {1, 1, 1, 1});
  // A text; one with letters keeps itself as its `textKey`, so the language
  // step can find its translation in the layout texts table.
  UiText* Text(const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
               const std::string& text, float fontSize, Color c = {1, 1, 1, 1});
  // A button with a caption, bound to registered operation names.
  UiButton* Button(const std::string& name, SceneObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                   const std::string& caption, std::vector<std::string> handlers,
                   const std::string& sprite = "button", Color c = {1, 1, 1, 1});
  // A window-like panel centred on the screen, hidden until opened.
  SceneObject* Dialog(const std::string& name, SceneObject* parent, Vec2 size,
                      const std::string& title);

 private:
  Engine& e_;
};

}  // namespace tl
