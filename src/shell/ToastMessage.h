#pragma once
// A short message to the player at the bottom of the screen, which hides
// itself after a few seconds of game time.
#include <string>

#include "platform/Link.h"
#include "platform/Registry.h"
#include "platform/Scene.h"
#include "platform/Ui.h"

namespace tl {

class ToastMessage : public Component {
 public:
  Link<UiText> MessageText{this, "ToastMessage.MessageText"};
  float showSeconds = 3.5f;
  float leftTime = 0;

  void Show(const std::string& text);
  void Update() override;
  void Register(Registry& r);
};

}  // namespace tl
