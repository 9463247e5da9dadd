#pragma once
// Marks the chosen one of a set of buttons: while `chosen` holds its image
// shows `chosenColor` on the grey button (so the colour is what shows), its
// own look otherwise.
#include <functional>
#include <string>

#include "platform/Scene.h"
#include "platform/Ui.h"

namespace tl {

class ChoiceLook : public Component {
 public:
  ChoiceLook(std::function<bool()> chosen, Color chosenColor)
      : chosen_(std::move(chosen)), chosenColor_(chosenColor) {}
  void Start() override {
    if (auto* img = gameObject().GetComponent<UiImage>()) {
      own_ = img->color;
      ownSprite_ = img->sprite;
    }
  }
  void Update() override {
    auto* img = gameObject().GetComponent<UiImage>();
    if (!img) return;
    const bool on = chosen_();
    img->color = on ? chosenColor_ : own_;
    img->sprite = on && ownSprite_ == "button" ? "button_tint" : ownSprite_;
  }

 private:
  std::function<bool()> chosen_;
  Color chosenColor_, own_{1, 1, 1, 1};
  std::string ownSprite_;
};

}  // namespace tl
