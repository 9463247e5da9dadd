/*
 * Drives a large fish that acts on whatever its mouth meets on screen. Type 0 swims across the
 * stage and catches smaller fish or the whale, while the other types act as escorts that destroy
 * threats. Fish_Initialization must run first, because CatchFish depends on the Z_Half and
 * CatchFishRadius that ScaleSet derives from the collision box. Update then looks for catches,
 * moves the fish and switches it off beyond the game limits.
 */
#include "stage/PassingFish.h"

#include <cmath>

#include "aquarium/FishMove.h"
#include "aquarium/FishObject.h"
#include "platform/Camera.h"
#include "stage/Whale_Game.h"
#include "state/Sound_Control.h"

namespace tl {

namespace {
constexpr int kElectricFishLevel = 1000;
constexpr float kEscortSpeed = 9;
}  // namespace

void PassingFish::Fish_Initialization(int type_T) {
  type = type_T;
  ScaleSet(type_T);
  if (type_T == 0) {
    if (CollisionBoxObject) CollisionBoxObject->enabled = true;
    Speed = fishObject ? fishObject->PassFish_Type0_Speed : 7.5f;
  } else {
    // Nothing can bite or hit an escort.
    if (CollisionBoxObject) CollisionBoxObject->enabled = false;
    Speed = kEscortSpeed;
  }
  if (ani) {
    ani->Stop();
    ani->Play("move");
  }
}

void PassingFish::ScaleSet(int type_T) {
  const Vec3 s = CollisionBoxObject ? CollisionBoxObject->size : Vec3::One();
  const float base = type_T == 0 ? 4.2f : 1.5f;
  const float area = s.y * s.z;
  // Scales models of different sizes to the same side area. A box of height 1 and length 4 has
  // area 4, so type 0 gets 0.5975 / 2 * 4.2, about 1.25. An empty or missing area falls back to
  // the plain base and avoids a division by zero.
  scale = area > 0 ? 0.5975f / std::sqrt(area) * base : base;
  MyCollisionBoxSize = s * scale;
  gameObject().localScale = {scale, scale, scale};
  Z_Half = 0.5f * MyCollisionBoxSize.z;
  CatchFishRadius = 0.5f * MyCollisionBoxSize.y;
  // The whale's escort offsets are derived from the scaled box, so they have to be set again
  // whenever the escort's size changes.
  if (type_T == 1 && fishObject) {
    Whale_Game& w = *fishObject->Whale_Game_Class;
    w.DefencePassingFish_Y = 2.5f * MyCollisionBoxSize.y;
    w.DefencePassingFish_Center_Z = 0.8f * MyCollisionBoxSize.z;
    w.DefencePassingFish_Side_Z = 0.4f * MyCollisionBoxSize.z;
  }
}

void PassingFish::Attack() {
  if (!ani) return;
  ani->Stop();
  ani->Play("attack");
}

void PassingFish::CatchFish() {
  SceneObject& self = gameObject();
  // The mouth lies half a body length ahead of the centre.
  catchCheckPoint = self.position() + self.forward() * Z_Half;
  Camera* cam = fishObject ? fishObject->mainCamera.ptr() : nullptr;
  // This return also covers a null fishObject, which is used without a check from here on.
  if (!cam) return;
  // Going to the viewport and back yields the camera's ray through the mouth. The sphere sweeps
  // along that line of sight, so a target counts when it overlaps the mouth on screen, even at
  // another depth.
  const Ray ray = cam->ViewportPointToRay(cam->WorldToViewportPoint(catchCheckPoint));
  ctx_.engine.physics.SphereCastAll(ray.origin, CatchFishRadius, ray.direction, hitList);
  Whale_Game* whale = fishObject->Whale_Game_Class.ptr();
  Sound_Control* sound = fishObject->sound.ptr();
  for (const RaycastHit& hit : hitList) {
    catchFish = &hit.object();
    // The cast can hit this fish's own box, and an earlier hit in the same loop may already have
    // switched a target off.
    if (catchFish == &self || !catchFish->activeInHierarchy()) continue;
    if (type == 0) {
      if (catchFish->tag == "Com") {
        catchFishMove = catchFish->GetComponent<FishMove>();
        // A fish already being eaten is left to whoever caught it.
        if (!catchFishMove || catchFishMove->beEatenIng) continue;
        catchFishMove->beEatenSet(&self, Z_Half);
        Attack();
      } else if (catchFish->tag == "Whale" && whale) {
        // The whale cannot be caught while it is being eaten, shielded or still making its
        // appearance.
        if (whale->beEatenIng || whale->Defense_Effect || whale->AppearPlaying()) continue;
        whale->beEatenSet(&self, Z_Half);
        Attack();
      }
    } else {
      if (catchFish->tag == "Com") {
        catchFishMove = catchFish->GetComponent<FishMove>();
        if (!catchFishMove || catchFishMove->beEatenIng) continue;
        // An escort spares fish that the whale can match. With the whale at level 3, a level 4
        // fish is destroyed, but a level 3 fish only if it is an electric one. Without a whale,
        // only electric fish qualify.
        const bool bigger = whale && catchFishMove->gameFishLevel > whale->gameFishLevel;
        if (!bigger && catchFishMove->fishLevel != kElectricFishLevel) continue;
        fishObject->Hit_ParticleInstanceSet(catchFish->position());
        if (sound) sound->Explosion_Play();
        catchFishMove->RemoveGameFish();
        Attack();
      } else if (catchFish->tag == "Pass") {
        PassingFish* other = catchFish->GetComponent<PassingFish>();
        // Only type 0 is a target, so escorts do not destroy each other.
        if (!other || other->type != 0) continue;
        fishObject->Hit_ParticleInstanceSet(catchFish->position());
        if (sound) sound->Explosion_Play();
        catchFish->SetActive(false);
        Attack();
      }
    }
  }
}

void PassingFish::Update() {
  const float dt = ctx_.engine.time.deltaTime;
  const ViewLimits& v = ctx_.view;
  SceneObject& o = gameObject();
  float z = o.position().z;
  // Catching is limited to a running game and to the stretch strictly between the view limits, so
  // nothing is caught out of sight.
  if (ctx_.data.GamePlaying && v.leftLimit < z && z < v.rightLimit) CatchFish();
  // Asked after CatchFish, so a fish that is inactive by then is neither animated nor moved.
  if (!o.activeSelf()) return;
  // Returns to swimming once the attack animation has ended.
  if (ani && !ani->IsPlaying()) ani->Play("move");
  // Type 1 is not moved here. Others advance by speed times frame time: 7.5 units per second over
  // 0.02 seconds is 0.15 units.
  if (type != 1) {
    updataLeftTime = Speed * dt;
    o.SetPosition(o.position() + o.forward() * updataLeftTime);
  }
  z = o.position().z;
  // The position is read again after the move, so the fish goes inactive in the same frame in
  // which it crosses a limit.
  if (z > v.gameRightLimit || z < v.gameLeftLimit) o.SetActive(false);
}

void PassingFish::Register(Registry& r, const std::string& p) {
  r.Bind(p + ".Speed", Speed);
  r.Bind(p + ".ColorNum", ColorNum);
  r.Bind(p + ".Z_Half", Z_Half);
  r.Bind(p + ".CatchFishRadius", CatchFishRadius);
  r.Bind(p + ".scale", scale);
  r.Bind(p + ".MyCollisionBoxSize", MyCollisionBoxSize);
  r.Bind(p + ".type", type);
  r.Bind(p + ".updataLeftTime", updataLeftTime);
  r.Bind(p + ".catchCheckPoint", catchCheckPoint);
  // Reads as an empty string when the fish has no animation component.
  r.BindReadOnly(p + ".animation", [this] { return Json(ani ? ani->current() : std::string()); });
  r.BindPosition(p + ".position", [this] { return &gameObject(); });
  r.AddObject(p, [this] { return &gameObject(); });
  r.AddProc(p + ".Fish_Initialization",
            [this](const Args& a) { Fish_Initialization(ArgInt(a, 0)); });
  r.AddProc(p + ".ScaleSet", [this](const Args& a) { ScaleSet(ArgInt(a, 0)); });
}

}  // namespace tl
