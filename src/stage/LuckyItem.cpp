/*
 * Runs one pooled pickup from its appearance to its reward. InseartLuckyItem chooses the picture
 * and places the item beyond an edge of the view, Update rocks and moves it until it leaves on the
 * far side, and Command hides it and hands out the reward for Type. UpCheck, set on insertion,
 * fixes the starting edge, the direction and the edge where the item is dropped. Items are hidden
 * rather than destroyed, so each insertion has to overwrite what the last use left behind.
 */
#include "stage/LuckyItem.h"

#include "aquarium/FishObject.h"
#include "platform/Camera.h"
#include "platform/Renderables.h"
#include "platform/Ui.h"
#include "shell/UI_Control.h"
#include "stage/Game_Menu.h"
#include "stage/Game_Result_Menu.h"
#include "stage/Whale_Game.h"
#include "state/Sound_Control.h"

namespace tl {

namespace {
constexpr int kSchoolSize = 15;
constexpr float kDriftSpeed = 1.4f;  // units per second
constexpr float kRockLimit = 12;     // degrees
constexpr float kRockRate = 20;      // degrees per second
}  // namespace

void LuckyItem::InseartLuckyItem(int type) {
  if (type < 0 || type >= kTypeCount) {
    // A fresh clone from the pool comes active; an unknown type shows nothing.
    Remove();
    return;
  }
  // A reused item may still show the picture of its former type, so all are turned off before one
  // is turned on.
  for (SceneObject* o : TypeImageList)
    if (o) o->SetActive(false);
  Type = type;
  Random& rnd = ctx_.engine.random;
  // Both branches set the bubble background and the particle, since the previous use may have left
  // either one in the other state.
  if (Type != 0) {
    UpCheck = true;
    if (BubbleParticle) BubbleParticle->SetActive(false);
    if (BubbleBackImg) BubbleBackImg->SetActive(true);
  } else {
    UpCheck = false;
    bottleIndex = rnd.RangeInt(0, 6) / 2;
    // Bottles 0, 1 and 2 are worth 20, 40 and 60 coins, while bottle 3 breaks the steps of 20 and
    // is worth 100.
    CoinValue = bottleIndex == 3 ? 20 * 3 + 40 : 20 * bottleIndex + 20;
    if (!TypeImageList.empty() && TypeImageList[0]) {
      // This name, such as bottle_1, is the fallback for when the UI's list has no image for the
      // bottle.
      std::string sprite = "bottle_" + std::to_string(bottleIndex);
      if (uiControl && static_cast<size_t>(bottleIndex) < uiControl->LuckItemBottleImgList.size() &&
          uiControl->LuckItemBottleImgList[static_cast<size_t>(bottleIndex)])
        sprite = uiControl->LuckItemBottleImgList[static_cast<size_t>(bottleIndex)]->sprite;
      if (auto* s = TypeImageList[0]->GetComponent<SpriteRenderer>()) s->sprite = sprite;
    }
    if (BubbleParticle) BubbleParticle->SetActive(true);
    if (BubbleBackImg) BubbleBackImg->SetActive(false);
  }
  // A type without a picture still becomes active below and can be taken.
  if (static_cast<size_t>(Type) < TypeImageList.size() && TypeImageList[static_cast<size_t>(Type)])
    TypeImageList[static_cast<size_t>(Type)]->SetActive(true);

  const ViewLimits& v = ctx_.view;
  const Camera* cam = fishObject ? fishObject->mainCamera.ptr() : nullptr;
  // Without a camera the view is taken to be centred on the origin.
  const Vec3 c = cam ? cam->gameObject().position() : Vec3{};
  Vec3 p = lockyItemPosition;
  // The view's width runs along z. With the camera at z 0 and a half width of 10, the item starts
  // between -8 and 8, away from the side edges.
  p.z = rnd.Range(c.z - 0.8f * v.viewWidth_half, c.z + 0.8f * v.viewWidth_half);
  // Starts one unit out of sight: for a camera at height 0 and a half height of 5, a rising item
  // begins at -6 and a bottle at 6.
  p.y = UpCheck ? c.y - v.viewHeight_half - 1 : c.y + v.viewHeight_half + 1;
  gameObject().SetPosition(p);
  gameObject().SetActive(true);
}

void LuckyItem::Command() {
  // An item that is already hidden gives nothing, so a repeated call cannot pay twice.
  if (!ActiveSelf()) return;
  SceneObject& o = gameObject();
  const Vec3 at = o.position();
  Whale_Game* whale = fishObject ? fishObject->Whale_Game_Class.ptr() : nullptr;
  // Removed first: a reward that ends the stage must not find the item again.
  Remove();
  switch (Type) {
    case 0:
      if (sound) sound->Coin_Play();
      if (fishObject) fishObject->InsertFishCoinBubble(at, CoinValue);
      // PlusValueSet recognises a bottle by the added 100, so bottle 2 is passed as 102 and its
      // coins join the stage's tally.
      if (gameMenu) gameMenu->gameResultMenu->PlusValueSet(bottleIndex + 100, CoinValue);
      break;
    case 1:
      if (whale) whale->Magnet_Effect_On();
      break;
    case 2:
      if (whale) whale->CatchBomb_Command(1);
      break;
    case 3:
      if (whale) whale->Defense_Effect_On();
      break;
    case 4:
      if (whale) whale->DefencePassingFish_On();
      break;
    case 5:
    case 6:
      if (fishObject) fishObject->Hit_ParticleInstanceSet(at);
      // Types 5 and 6 share the hit effect and differ only in the value handed to
      // CatchBomb_Command.
      if (whale) whale->CatchBomb_Command(Type == 5 ? 2 : 0);
      break;
    case 7:
      if (sound) sound->SmallFishes_Play();
      if (fishObject) {
        // Without a game menu the upper bound falls back to 0.
        const int high = gameMenu ? gameMenu->Random_0_high : 0;
        for (int i = 0; i < kSchoolSize; ++i)
          fishObject->LevelFishInsert(ctx_.engine.random.RangeInt(0, high), 0, false, at);
      }
      break;
    default:
      break;
  }
  if (fishObject) fishObject->AppearParticleInstanceGet(at, 1.8f);
}

void LuckyItem::Update() {
  const float dt = ctx_.engine.time.deltaTime;
  updataLeftTime = dt;
  // The direction turns only after the limit has been passed, so the angle overshoots 12 degrees
  // by up to one frame's step, about 0.33 degrees at 60 frames per second.
  if (rotateValue > kRockLimit)
    rotateRight = false;
  else if (rotateValue < -kRockLimit)
    rotateRight = true;
  rotateValue += rotateRight ? kRockRate * dt : -kRockRate * dt;
  SceneObject& o = gameObject();
  o.SetRotation(Quat::Euler(rotateValue, 0, 0));
  const Vec3 up = o.up();
  // Movement follows the item's own tilted up axis, so the rocking also makes it sway sideways. At
  // 12 degrees, about 0.29 of the 1.4 units per second go sideways.
  o.SetPosition(o.position() + (UpCheck ? up : up * -1.0f) * (kDriftSpeed * dt));
  const Camera* cam = fishObject ? fishObject->mainCamera.ptr() : nullptr;
  const float cy = cam ? cam->gameObject().position().y : 0.0f;
  const float y = o.position().y, h = ctx_.view.viewHeight;
  // Only the edge ahead is tested; testing both could drop an item near its starting edge.
  if ((UpCheck && y > cy + h) || (!UpCheck && y < cy - h)) Remove();
}

// The caller supplies the name prefix, so several items can be registered without their names
// clashing.
void LuckyItem::Register(Registry& r, const std::string& p) {
  r.AddObject(p, [this] { return &gameObject(); });
  r.Bind(p + ".UpCheck", UpCheck);
  r.Bind(p + ".CoinValue", CoinValue);
  r.Bind(p + ".Type", Type);
  r.Bind(p + ".bottleIndex", bottleIndex);
  r.Bind(p + ".rotateRight", rotateRight);
  r.Bind(p + ".rotateValue", rotateValue);
  r.Bind(p + ".lockyItemPosition", lockyItemPosition);
  r.BindPosition(p + ".position", [this] { return &gameObject(); });
  r.AddProc(p + ".InseartLuckyItem", [this](const Args& a) { InseartLuckyItem(ArgInt(a, 0)); });
  r.AddAction(p + ".Command", [this] { Command(); });
  r.AddAction(p + ".Remove", [this] { Remove(); });
  r.AddOp(p + ".ActiveSelf",
          [this](const Args&) -> std::optional<Json> { return Json(ActiveSelf()); });
}

}  // namespace tl
