#pragma once
// The pre-stage item menu: power-ups bought before a stage.
#include "platform/Ui.h"
#include "shell/Menu.h"

namespace tl {

class Data;
class Sound_Control;
class UI_Control;
class FishObject;
class Whale_Game;

class Game_Effect_Menu : public Menu {
 public:
  using Menu::Menu;

  void SetAndActiveTrue() { Show(); }
  void Close() { Hide(); }

  void Register(Registry& r);
};

}  // namespace tl
