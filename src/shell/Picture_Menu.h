#pragma once
// The picture menu: shows and shares the last screenshot.
#include "platform/Ui.h"
#include "shell/Menu.h"

namespace tl {

class Data;
class Sound_Control;
class UI_Control;
class FishObject;
class Whale_Game;

class Picture_Menu : public Menu {
 public:
  using Menu::Menu;
  UiText* BoastText = nullptr;  // captions of the boast, close and save buttons
  UiText* CloseText = nullptr;
  UiText* SaveText = nullptr;

  void Picture_Menu_Close() { Hide(); }

  void Register(Registry& r);
};

}  // namespace tl
