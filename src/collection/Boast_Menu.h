#pragma once
// The boast menu: celebrates a newly unlocked fish level with a large model
// of the fish in a display box, its level number and a button that
// photographs the screen and shares it. Its model is the one menu model that
// is destroyed and made anew for every opening.
#include <string>

#include "platform/Link.h"
#include "platform/Math.h"
#include "platform/Ui.h"
#include "state/Menu.h"

namespace tl {

class BoxCollider;
class FishObject;
class Sound_Control;
class UI_Control;

class Boast_Menu : public Menu {
 public:
  using Menu::Menu;
  // A box picture: a sprite and its tint.
  struct BoxPicture {
    std::string sprite;
    Color color{1, 1, 1, 1};
  };

  Link<FishObject> fishObject{this, "Boast_Menu.fishObject"};
  Link<UI_Control> uiControl{this, "Boast_Menu.uiControl"};
  Link<Sound_Control> sound{this, "Boast_Menu.sound"};
  Link<UiText> LevelText{this, "Boast_Menu.LevelText"};
  Link<UiText> BoastText{this, "Boast_Menu.BoastText"};
  Link<UiText> ClostText{this, "Boast_Menu.ClostText"};
  Link<UiImage> FishBtnImg{
      this, "Boast_Menu.FishBtnImg"};  // the display box; the model is placed under it
  Link<UiImage> FishBaseImg{this, "Boast_Menu.FishBaseImg"};  // the pedestal of the small boxes
  BoxPicture SmallBoxImg_1, SmallBoxImg_2, BicBoxImg;         // odd, even below 74; 74..78
  RectTransform* BackImgRect = nullptr;
  SceneObject* objectFishNow = nullptr;
  BoxCollider* boxCollider = nullptr;
  float scaleFact = 0;
  Vec3 positionFish{0, 0, -100};
  Quat rotationFish = Quat::Euler(0, 90, 0);
  int shownLevel = -1;         // the level last shown
  std::string boxPictureName;  // which of the three pictures the box shows

  // Shows the menu for fish level `level` (0..78; others do nothing).
  void FishSetAndActive(int level);
  void ColseBtn_OnClick();
  // Photographs the screen with this menu on it and shares it at once.
  void BoastBtn_OnClick();
  // The model turns slowly to show itself.
  void Update() override;
  void Register(Registry& r);
};

}  // namespace tl
