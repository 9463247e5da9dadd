#pragma once
// The my-fish menu: buying, selling and unlocking fish. Its collection book
// arrives with the collection subsystem; opening, closing and saving work now.
#include "platform/Ui.h"
#include "shell/Menu.h"

namespace tl {

class Data;
class Sound_Control;
class UI_Control;
class FishObject;
class Whale_Game;

class MyFish_Menu : public Menu {
 public:
  using Menu::Menu;
  Data* DataControl = nullptr;
  Sound_Control* sound = nullptr;
  UI_Control* uiControl = nullptr;

  // Builds the collection book's items (start-up).
  void FirstSetting() {}
  void MyFishMenuSetAndActive();
  // Saves the game state, then hides the menu.
  void SetActiveFalse();

  void Register(Registry& r);
};

}  // namespace tl
