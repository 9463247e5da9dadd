/*
 * Counts down behind a sign at one side of the view and then launches a fish from that side.
 * Insert picks the side and height and starts the timer, and Update moves the sign with the camera
 * until the time runs out. PassFish_LeftTime is also the running flag, as Update does nothing
 * unless it is above 0. The fish reuses the RightCheck and height chosen by Insert, so it appears
 * where the sign announced it.
 */
#include "stage/PassFishInsertImage.h"

#include "aquarium/FishObject.h"
#include "stage/Whale_Game.h"

namespace tl {

float PassFishInsertImage::EdgeZ() const {
  const float cz = mainCamera->position().z;
  const float w = ctx_.view.viewWidth_half;
  // With the camera at z 0 and a half width of 10, this gives -8.9 when RightCheck is set and 8.9
  // otherwise.
  return RightCheck ? cz - w + 1.1f : cz + w - 1.1f;
}

void PassFishInsertImage::Insert() {
  Random& rnd = ctx_.engine.random;
  const float cy = mainCamera->position().y;
  const float h = ctx_.view.viewHeight_half;
  PassFishImgPosition.x = 905;
  randomInt = rnd.Flip();
  RightCheck = randomInt == 0;
  PassFishImgPosition.y = rnd.Range(cy - h, cy + h);
  PassFishImgPosition.z = EdgeZ();
  SceneObject& o = gameObject();
  o.SetRotation(RightCheck ? passingFish_Rotation_Right : passingFish_Rotation_Left);
  o.SetPosition(PassFishImgPosition);
  PassFish_LeftTime = 2.2f;
  o.SetActive(true);
}

void PassFishInsertImage::PassFish_Insert() {
  Random& rnd = ctx_.engine.random;
  const float cz = mainCamera->position().z;
  const float w = ctx_.view.viewWidth_half;
  // The fish starts 5 units outside the edge, at -15 or 15 for a half width of 10. The camera is
  // read again here because it may have moved since Insert.
  const Vec3 p{rnd.Range(100, 700), PassFishImgPosition.y, RightCheck ? cz - w - 5 : cz + w + 5};
  Whale_Game* whale = fishObject->Whale_Game_Class.ptr();
  const int colour = whale ? whale->passingFish_ColorRandom_Get() : 0;
  fishObject->PassFishInstanceGet(
      0, colour, p, RightCheck ? passingFish_Rotation_Right : passingFish_Rotation_Left);
}

void PassFishInsertImage::Remove() {
  // Stopping the timer cancels a fish that is still due, which is how opening the result menu
  // calls it off.
  PassFish_LeftTime = -1;
  gameObject().SetActive(false);
}

void PassFishInsertImage::Update() {
  if (!(PassFish_LeftTime > 0)) return;
  PassFishImgPosition.z = EdgeZ();
  gameObject().SetPosition(PassFishImgPosition);
  PassFish_LeftTime -= ctx_.engine.time.deltaTime;
  if (PassFish_LeftTime <= 0) {
    PassFish_Insert();
    Remove();
  }
}

void PassFishInsertImage::Register(Registry& r) {
  r.AddObject("PassFishInsertImage", [this] { return &gameObject(); });
  BindMembers(r, "PassFishInsertImage", *this,
              {TL_FIELD(PassFishInsertImage, PassFishImgPosition),
               TL_FIELD(PassFishInsertImage, randomInt), TL_FIELD(PassFishInsertImage, RightCheck),
               TL_FIELD(PassFishInsertImage, PassFish_LeftTime)});
  r.BindReadOnly("PassFishInsertImage.position",
                 [this] { return Vec3Json(gameObject().position()); });
  BindActions(
      r, "PassFishInsertImage", *this,
      {TL_ACTION(PassFishInsertImage, Insert), TL_ACTION(PassFishInsertImage, PassFish_Insert),
       TL_ACTION(PassFishInsertImage, Remove)});
}

}  // namespace tl
