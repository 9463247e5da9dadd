#pragma once
// The my-fish menu: buying, selling and unlocking fish. Its collection book
// arrives with the collection subsystem; opening, closing and saving work now.
#include <vector>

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
  // Looks shared with the stage buttons: a locked fish is a dark silhouette
  // on a grey card; each level's model keeps its own tint (white: the mesh's
  // own colours) when shown.
  Color FishBlackMaterialColor{0, 0, 0, 1};
  Color BackImgColor_gray{139 / 255.0f, 139 / 255.0f, 139 / 255.0f, 1};
  Color BackImgColor_white{1, 1, 1, 1};
  std::vector<Color> MyFish_Material_Color_List;  // by fish level

  // Builds the collection book's items (start-up).
  void FirstSetting() {}
  void MyFishMenuSetAndActive();
  // Saves the game state, then hides the menu.
  void SetActiveFalse();

  void Register(Registry& r);
};

}  // namespace tl
