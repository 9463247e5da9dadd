/*
 * Insert places and fills the display, then Update moves it up and counts down until the coins are
 * paid. At 0.9 units per second it climbs about 1.8 units before that.
 */
#include "shell/RewardItemValue.h"

#include "aquarium/FishObject.h"
#include "platform/Camera.h"
#include "state/Sound_Control.h"

namespace tl {

void RewardItemValue::Insert(int value) {
  coinValue = value;
  const bool many = value >= 10000;
  // Whole division, for show only: 25000 reads as 2 with the diamond, 9999 as 9999 with the coin.
  // coinValue keeps the full sum for the payment.
  ViewCoinValue = many ? value / 10000 : value;
  if (RewardItemValue_Image)
    RewardItemValue_Image->sprite = many ? DiamondManyImage : CoinManyImage;
  const std::string shown = std::to_string(ViewCoinValue);
  if (ValueText_Back) ValueText_Back->text = shown;
  if (ValueText) ValueText->text = shown;
  leftTime_remove = 2;
  if (const Camera* cam = ctx_.engine.mainCamera) {
    const Vec3 c = cam->gameObject().position();
    position.y = c.y;
    position.z = c.z;
  }
  gameObject().SetPosition(position);
  gameObject().SetActive(true);
}

void RewardItemValue::Update() {
  updataLeftTime = ctx_.engine.time.deltaTime;
  leftTime_remove -= updataLeftTime;
  SceneObject& o = gameObject();
  o.SetPosition(o.position() + coinVector * updataLeftTime);
  if (leftTime_remove < 0) {
    if (sound) sound->Coin_Play();
    ctx_.data.fishCoin = WrapAdd(ctx_.data.fishCoin, static_cast<int64_t>(coinValue));
    if (fishObject) fishObject->FishCoinUI_Set();
    // Raising the time again and hiding the object in the frame that pays keeps one Insert from
    // paying twice.
    leftTime_remove = 2.5f;
    o.SetActive(false);
  }
}

}  // namespace tl
