#pragma once
// The picture menu: shows the last photograph of the screen, 500 units high,
// and shares it or saves a copy in the pictures folder.
#include "platform/Link.h"
#include "platform/Ui.h"
#include "state/Menu.h"

namespace tl {

class Sound_Control;
class UI_Control;

class Picture_Menu : public Menu {
 public:
  using Menu::Menu;
  Link<UI_Control> uiControl{this, "Picture_Menu.uiControl"};
  Link<Sound_Control> sound{this, "Picture_Menu.sound"};
  Link<UiImage> PictureImage{this, "Picture_Menu.PictureImage"};
  Link<UiText> BoastText{this, "Picture_Menu.BoastText"};
  Link<UiText> SaveText{this, "Picture_Menu.SaveText"};
  Link<UiText> CloseText{this, "Picture_Menu.CloseText"};

  // Photographs the screen, then shows the picture in this menu.
  void Picture_Menu_OpenWithScreenShot();
  void Picture_Menu_ActiveTrue() { Show(); }
  // Shares the file of the last capture with the store link.
  void BoastBtnOnClick();
  // Saves a copy of the photograph in the pictures folder.
  void SaveBtnOnClick();
  void Picture_Menu_Close() { Hide(); }

  void Register(Registry& r);
};

}  // namespace tl
