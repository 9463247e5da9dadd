#include "collection/MyFish_Menu.h"

#include "shell/Sound_Control.h"
#include "shell/UI_Control.h"
#include "state/Data.h"

namespace tl {

void MyFish_Menu::MyFishMenuSetAndActive() {
  if (uiControl) uiControl->CoinView_Set(1);
  Show();
}

void MyFish_Menu::SetActiveFalse() {
  if (DataControl) DataControl->DataSaveCheckAndCommand();
  if (sound) sound->ButtonPushSound_Play();
  if (uiControl) uiControl->CoinView_Set(2);
  Hide();
}

void MyFish_Menu::Register(Registry& r) {
  RegisterMenu(r, "MyFish_Menu", this);
  r.AddAction("MyFish_Menu.FirstSetting", [this] { FirstSetting(); });
  r.AddAction("MyFish_Menu.MyFishMenuSetAndActive", [this] { MyFishMenuSetAndActive(); });
  r.AddAction("MyFish_Menu.SetActiveFalse", [this] { SetActiveFalse(); });
}

}  // namespace tl
