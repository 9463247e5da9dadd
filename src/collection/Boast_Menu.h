#pragma once
// The boast menu: shows a newly unlocked fish level. The fish model and the
// share button arrive with the collection subsystem.
#include "platform/Ui.h"
#include "shell/Menu.h"

namespace tl {

class Data;
class Sound_Control;
class UI_Control;
class FishObject;
class Whale_Game;

class Boast_Menu : public Menu {
 public:
  using Menu::Menu;
  Sound_Control* sound = nullptr;
  int shownLevel = -1;          // the level last shown
  UiText* BoastText = nullptr;  // captions of the boast and close buttons
  UiText* ClostText = nullptr;

  void FishSetAndActive(int level);
  void ColseBtn_OnClick();

  void Register(Registry& r);
};

}  // namespace tl
