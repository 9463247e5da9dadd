/*
 * Each button handler plays the push sound and then hands the work to uiControl, so this code
 * takes no picture and touches no file itself. The open and close actions only show and hide the
 * menu. Register puts the same handlers within reach by name.
 */
#include "shell/Picture_Menu.h"

#include "shell/UI_Control.h"
#include "state/Sound_Control.h"

namespace tl {

void Picture_Menu::Picture_Menu_OpenWithScreenShot() {
  sound->ButtonPushSound_Play();
  uiControl->ScreenShot(1);
}

void Picture_Menu::BoastBtnOnClick() {
  sound->ButtonPushSound_Play();
  uiControl->ShareAndroidScreenShotWithText();
}

void Picture_Menu::SaveBtnOnClick() {
  sound->ButtonPushSound_Play();
  uiControl->SaveScreenShotToPictures();
}

void Picture_Menu::Register(Registry& r) {
  RegisterMenu(r, "Picture_Menu", this);
  BindActions(r, "Picture_Menu", *this,
              {TL_ACTION(Picture_Menu, Picture_Menu_OpenWithScreenShot,
                         "take a picture of the aquarium and show it"),
               TL_ACTION(Picture_Menu, Picture_Menu_ActiveTrue),
               TL_ACTION(Picture_Menu, BoastBtnOnClick, "share the picture of the aquarium"),
               TL_ACTION(Picture_Menu, SaveBtnOnClick, "save the picture to the pictures folder"),
               TL_ACTION(Picture_Menu, Picture_Menu_Close, "close the picture")});
  // The size is read anew at each request, so it follows a later change of the picture. It is null
  // when the image's object has no RectTransform.
  r.BindReadOnly("Picture_Menu.PictureImage.size", [this] {
    const RectTransform* rt = PictureImage->gameObject().GetComponent<RectTransform>();
    return rt ? Json::array({rt->sizeDelta.x, rt->sizeDelta.y}) : Json(nullptr);
  });
}

}  // namespace tl
