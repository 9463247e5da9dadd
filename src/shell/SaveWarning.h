#pragma once
// A notice at the top of the screen while saving fails: shown for a few
// seconds after each save that did not reach the disk. Lives on an object
// that stays active; `Panel` is the part that shows.
#include "platform/Link.h"
#include "platform/Ui.h"
#include "state/Menu.h"

namespace tl {

class SaveWarning : public Menu {
 public:
  using Menu::Menu;
  static constexpr float kShowSeconds = 6;
  Link<SceneObject> Panel{this, "SaveWarning.Panel"};
  Link<UiText> Message{this, "SaveWarning.Message"};
  float leftTime = 0;  // seconds the panel stays up

  void Update() override;
  bool Showing() const { return Panel && Panel->activeSelf(); }
  void Register(Registry& r);

 private:
  int seenFailures_ = 0;
};

}  // namespace tl
