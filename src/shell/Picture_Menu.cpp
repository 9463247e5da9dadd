#include "shell/Picture_Menu.h"

#include "shell/UI_Control.h"
#include "state/Sound_Control.h"

namespace tl {

void Picture_Menu::Picture_Menu_OpenWithScreenShot() {
  if (sound) sound->ButtonPushSound_Play();
  if (uiControl) uiControl->ScreenShot(1);
}

void Picture_Menu::BoastBtnOnClick() {
  if (sound) sound->ButtonPushSound_Play();
  if (uiControl) uiControl->ShareAndroidScreenShotWithText();
}

void Picture_Menu::SaveBtnOnClick() {
  if (sound) sound->ButtonPushSound_Play();
  if (uiControl) uiControl->SaveScreenShotToPictures();
}

void Picture_Menu::Register(Registry& r) {
  RegisterMenu(r, "Picture_Menu", this);
  BindActions(
      r, "Picture_Menu", *this,
      {TL_ACTION(Picture_Menu, Picture_Menu_OpenWithScreenShot),
       TL_ACTION(Picture_Menu, Picture_Menu_ActiveTrue), TL_ACTION(Picture_Menu, BoastBtnOnClick),
       TL_ACTION(Picture_Menu, SaveBtnOnClick), TL_ACTION(Picture_Menu, Picture_Menu_Close)});
  r.BindReadOnly("Picture_Menu.PictureImage.size", [this] {
    const RectTransform* rt =
        PictureImage ? PictureImage->gameObject().GetComponent<RectTransform>() : nullptr;
    return rt ? Json::array({rt->sizeDelta.x, rt->sizeDelta.y}) : Json(nullptr);
  });
}

}  // namespace tl
