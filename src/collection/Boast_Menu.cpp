/*
 * Builds the display for one fish level: a fresh model from the level's template, scaled by its
 * collider to fit a box whose picture, size and offset depend on the level. FishSetAndActive
 * replaces the previous model and shows the menu last, once everything is in place. Update then
 * swings whatever model is present, and the registered names let the console open the menu and
 * read what it shows.
 */
#include "collection/Boast_Menu.h"

#include <cmath>

#include "aquarium/FishMove.h"
#include "aquarium/FishObject.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "shell/UI_Control.h"
#include "state/Sound_Control.h"

namespace tl {

namespace {

// The box of one level: picture, pedestal, size in canvas units, extra model
// scale and model offset.
struct BoxLayout {
  int picture;  // 0 SmallBoxImg_1, 1 SmallBoxImg_2, 2 BicBoxImg
  bool pedestal;
  Vec2 size;
  float scale;
  Vec2 offset;
};

// Levels 74 to 78 each have their own box, without a pedestal. The others share one size and
// alternate pictures by parity: level 73 gets picture 0, level 10 picture 1.
BoxLayout LayoutOf(int level) {
  switch (level) {
    case 74:
      return {2, false, {600, 370}, 1.7f, {0, -5}};
    case 75:
      return {2, false, {640, 390}, 1.1f, {50, -25}};
    case 76:
      return {2, false, {670, 400}, 1.85f, {0, -10}};
    case 77:
      return {2, false, {700, 430}, 2.2f, {0, -20}};
    case 78:
      return {2, false, {770, 460}, 2.5f, {0, -40}};
    default:
      return {level % 2 == 1 ? 0 : 1, true, {500, 500}, 1, {0, 0}};
  }
}

}  // namespace

void Boast_Menu::FishSetAndActive(int level) {
  if (level < 0 || level > 78) return;
  sound->Boast_Play();
  Scene& scene = engine().scene;
  if (objectFishNow) scene.Destroy(objectFishNow);
  // Cleared at once, because no new model may follow and Update would otherwise use the destroyed
  // one.
  objectFishNow = nullptr;
  shownLevel = level;
  LevelText->text = std::to_string(level);
  if (!BackImgRect) BackImgRect = FishBtnImg->gameObject().GetComponent<RectTransform>();

  // Stays null when the list is too short or the level has no template; the box and the number are
  // shown all the same.
  SceneObject* fish = nullptr;
  if (level < static_cast<int>(fishObject->LevelFishTemplate_List.size()))
    if (const ObjectTemplate& make = fishObject->LevelFishTemplate_List[level])
      fish = make(Vec3{}, Quat::Identity());
  const BoxLayout box = LayoutOf(level);
  if (fish) {
    // The model is only for show, so its own movement is switched off.
    if (auto* move = fish->GetComponent<FishMove>()) move->enabled = false;
    fish->tag = "Untagged";
    objectFishNow = fish;
    boxCollider = fish->GetComponent<BoxCollider>();
    // Kept at 1 when there is no collider or its size is zero, which avoids dividing by zero.
    scaleFact = 1;
    if (boxCollider) {
      const Vec3 s = boxCollider->size;
      // Up to level 73 the side area is evened out, so long and tall fish look equally large: y =
      // 0.5 and z = 2 give 0.5975 / 1. Above that only the length counts: z = 1.7 gives 0.5.
      if (level <= 73 && s.y * s.z > 0)
        scaleFact = 0.5975f / std::sqrt(s.y * s.z);
      else if (level > 73 && s.z > 0)
        scaleFact = 0.85f / s.z;
      boxCollider->enabled = false;
    }
    if (FishBtnImg) fish->SetParent(&FishBtnImg->gameObject());
    fish->localRotation = rotationFish;
    fish->localScale = Vec3::One() * (scaleFact * 290.0f * box.scale);
  }
  // Reset on each opening, because the box offset is added below and would otherwise pile up.
  positionFish = {0, 0, -100};
  FishBaseImg->gameObject().SetActive(box.pedestal);
  const BoxPicture& pic = box.picture == 0   ? SmallBoxImg_1
                          : box.picture == 1 ? SmallBoxImg_2
                                             : BicBoxImg;
  boxPictureName = box.picture == 0   ? "SmallBoxImg_1"
                   : box.picture == 1 ? "SmallBoxImg_2"
                                      : "BicBoxImg";
  FishBtnImg->sprite = pic.sprite;
  FishBtnImg->color = pic.color;
  if (BackImgRect) BackImgRect->sizeDelta = box.size;
  positionFish.x += box.offset.x;
  positionFish.y += box.offset.y;
  if (fish) fish->localPosition = positionFish;
  Show();
}

void Boast_Menu::ColseBtn_OnClick() {
  sound->ButtonPushSound_Play();
  Hide();
}

void Boast_Menu::BoastBtn_OnClick() {
  sound->ButtonPushSound_Play();
  uiControl->ScreenShotCapture(0);
}

void Boast_Menu::Update() {
  if (!objectFishNow) return;
  const float t = static_cast<float>(engine().time.time);
  // Swings 25 degrees either way, once in about 7.9 seconds. Each angle starts from rotationFish,
  // so no error builds up over time.
  objectFishNow->localRotation = Quat::Euler(0, 25.0f * std::sin(t * 0.8f), 0) * rotationFish;
}

void Boast_Menu::Register(Registry& r) {
  RegisterMenu(r, "Boast_Menu", this);
  BindActions(
      r, "Boast_Menu", *this,
      {TL_ACTION(Boast_Menu, ColseBtn_OnClick, "close the new-fish menu"),
       TL_ACTION(Boast_Menu, BoastBtn_OnClick, "share a picture of the newly opened fish")});
  r.AddProc("Boast_Menu.FishSetAndActive",
            [this](const Args& a) { FishSetAndActive(ArgInt(a, 0)); });
  BindMembers(r, "Boast_Menu", *this,
              {TL_FIELD(Boast_Menu, shownLevel), TL_FIELD(Boast_Menu, scaleFact),
               TL_FIELD(Boast_Menu, positionFish), TL_FIELD(Boast_Menu, boxPictureName)});
  r.BindReadOnly("Boast_Menu.LevelText", [this] { return Json(LevelText->text); });
  r.BindReadOnly("Boast_Menu.BoxSize", [this] {
    // Null until a level has been shown, since the rectangle is looked up on the first opening.
    return BackImgRect ? Json::array({BackImgRect->sizeDelta.x, BackImgRect->sizeDelta.y})
                       : Json(nullptr);
  });
  r.BindReadOnly("Boast_Menu.FishBaseImg.activeSelf",
                 [this] { return Json(FishBaseImg->gameObject().activeSelf()); });
  // How many display models exist under the box (one once a level is shown).
  r.BindReadOnly("Boast_Menu.ModelCount", [this] {
    // Only active children without a RectTransform count, which leaves out UI parts placed under
    // the box.
    int n = 0;
    if (FishBtnImg)
      for (const SceneObject* ch : FishBtnImg->gameObject().children())
        if (!ch->GetComponent<RectTransform>() && ch->activeSelf()) ++n;
    return Json(n);
  });
  r.AddObject("Boast_Menu.objectFishNow", [this] { return objectFishNow; });
}

}  // namespace tl
