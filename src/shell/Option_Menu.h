#pragma once
// The options menu: music, sound, pad side, swimming speed and the cloud save
// panel. Closing takes the speed slider's value.
#include "platform/Ui.h"
#include "shell/Menu.h"

namespace tl {

class Data;
class Sound_Control;
class UI_Control;
class FishObject;
class Whale_Game;

class Option_Menu : public Menu {
 public:
  using Menu::Menu;
  Sound_Control* sound = nullptr;
  UiSlider* speedSlider = nullptr;
  SceneObject* CloudInfoImg = nullptr;

  void Option_Menu_Open() { Show(); }
  void Option_Menu_Close();
  bool CloudInfoImgActiveStateGet() const { return CloudInfoImg && CloudInfoImg->activeSelf(); }

  void Register(Registry& r);
};

}  // namespace tl
