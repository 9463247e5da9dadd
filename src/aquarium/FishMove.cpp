/*
 * Drives one fish per frame. Update either swims the fish or, once beEatenSet has marked it, pulls
 * it towards its eater and shrinks it until Swallowed decides its fate. After that it moves the
 * attached effects along, handles the side edges and runs the random timers that choose speed,
 * pitch and heading for later frames. In a stage, larger fish also run a bite test, which marks
 * victims through their own beEatenSet, so the victim and not the eater carries out the
 * swallowing. ScaleSet must have run before, since biting and swallowing use the half length and
 * full scale it stores.
 */
#include "aquarium/FishMove.h"

#include <cmath>

#include "aquarium/FishObject.h"
#include "platform/Camera.h"
#include "stage/Game_Menu.h"
#include "stage/Whale_Game.h"
#include "state/Data.h"
#include "state/Sound_Control.h"

namespace tl {

namespace {
constexpr int kElectricFishLevel = 1000;
constexpr float kBiteRadius = 0.3f;
}  // namespace

void FishMove::Fish_Initialization() {
  Elec_Particle_Remove();
  Catched_Particle_Remove();
  beEatenIng = false;
}

// The factor depends on the side area of the box, so long and tall models end up looking equally
// big. For a box with y = 1, z = 4 and scale 1, the factor is 0.5975 / 2 = 0.29875, giving a
// height of 0.29875 and a length of 1.195.
void FishMove::ScaleSet(float scale) {
  Vec3 s = CollisionBoxObject ? CollisionBoxObject->size : Vec3::One();
  // A degenerate box (zero height or length) would make the factor infinite;
  // such a model is shown at the plain scale instead.
  float area = s.y * s.z;
  float f = area > 0 ? 0.5975f / std::sqrt(area) * scale : scale;
  MyCollisionBoxSize = s * f;
  ScaleOrg = f;
  gameObject().localScale = {f, f, f};
  beEatenIng = false;
  Z_Half = 0.5f * MyCollisionBoxSize.z;
  Y_Half = 0.5f * MyCollisionBoxSize.y;
}

// Starts a swallow. The shrink flag is reset so that the fish is first pulled in at full size.
// EatFish may be null; BeingSwallowed then cancels the swallow.
void FishMove::beEatenSet(SceneObject* EatFish, float EatFish_Z_Half) {
  EatFishObject = EatFish;
  EatFishZ_Half = EatFish_Z_Half;
  EatFish_WhaleCheck = EatFish && EatFish->tag == "Whale";
  EatenScaleSmall_Check = false;
  beEatenIng = true;
}

void FishMove::RemoveGameFish() {
  SceneObject& o = gameObject();
  if (Revive) {
    Random& rnd = ctx_.engine.random;
    const ViewLimits& v = ctx_.view;
    // A swallowed fish arrives here shrunken, so its full scale is put back before it swims in
    // again.
    o.localScale = {ScaleOrg, ScaleOrg, ScaleOrg};
    Vec3 p;
    p.x = rnd.Range(0, 700);
    p.y = rnd.Range(v.downLimit, v.upLimit);
    // One of the two bands beside the visible area, so the fish does not pop up in view.
    p.z = rnd.Flip() == 1 ? rnd.Range(v.gameLeftLimit, v.leftLimit)
                          : rnd.Range(v.rightLimit, v.gameRightLimit);
    o.SetPosition(p);
    int b = rnd.Flip();
    float pitch = rnd.Range(-20, 20);
    o.localRotation = Quat::Euler(pitch, b == 1 ? 180.0f : 0.0f, 0);
    MoveRight = rnd.Flip() == 0;
    UpDownValue = rnd.Range(-20, 20);
  } else {
    o.SetActive(false);
  }
  Elec_Particle_Remove();
  Catched_Particle_Remove();
  beEatenIng = false;
}

void FishMove::CatchFish() {
  SceneObject& self = gameObject();
  // The mouth lies 0.3 behind the tip of the nose.
  catchCheckPoint = self.position() + self.forward() * (Z_Half - 0.3f);
  Camera* cam = fishObject ? fishObject->mainCamera.ptr() : nullptr;
  if (!cam) return;
  // Fish swim at different depths x, so a plain distance test would miss neighbours that overlap
  // on screen. The ray through the mouth's screen position finds whatever appears under it at any
  // depth.
  Ray ray = cam->ViewportPointToRay(cam->WorldToViewportPoint(catchCheckPoint));
  ctx_.engine.physics.SphereCastAll(ray.origin, kBiteRadius, ray.direction, hitList);
  for (const RaycastHit& hit : hitList) {
    SceneObject& o = hit.object();
    if (&o == &self) continue;
    if (o.tag == "Com") {
      FishMove* m = o.GetComponent<FishMove>();
      // The victim must be of a strictly smaller size class and not already on its way into
      // another mouth. A stunned eater refuses electric fish, so its stun is not renewed by the
      // next one.
      if (m && !m->beEatenIng && m->gameFishLevel < gameFishLevel &&
          !(Elec_Particle_leftTime > 0 && m->fishLevel == kElectricFishLevel))
        m->beEatenSet(&self, Z_Half);
    } else if (o.tag == "Whale") {
      // fishObject cannot be null here, because the camera was obtained through it.
      Whale_Game* w = fishObject->Whale_Game_Class.ptr();
      if (w && !w->beEatenIng && !w->Defense_Effect && w->gameFishLevel < gameFishLevel &&
          !(w->Appear_Effect && w->Appear_Effect->IsPlaying()))
        w->beEatenSet(&self, Z_Half);
    }
  }
}

// If the fish already has an effect, it is kept and its countdown starts again.
void FishMove::Elec_Particle_Set() {
  if (!Elec_Particle && fishObject)
    Elec_Particle = fishObject->elecParticleInstanceGet(&gameObject(), MyCollisionBoxSize);
  Elec_Particle_leftTime = ctx_.data.Elec_Particle_Full_Time;
}

void FishMove::Elec_Particle_Remove() {
  if (!Elec_Particle) return;
  Elec_Particle->SetActive(false);
  Elec_Particle = nullptr;
  // CatchFish reads this timer without looking at the effect, so the two must be cleared together.
  Elec_Particle_leftTime = -1;
}

void FishMove::Catched_Particle_Set() {
  if (!Catched_Particle && fishObject)
    Catched_Particle = fishObject->catchedParticleInstanceGet(Z_Half, gameObject().position());
}

void FishMove::Catched_Particle_Remove() {
  if (!Catched_Particle) return;
  Catched_Particle->SetActive(false);
  Catched_Particle = nullptr;
}

// Speed and heading are eased, not set. With SpeedNow 1, Speed 2 and dt 0.1, the new speed is 1 +
// 1 * 0.1 * 3 = 1.3. Faster fish also turn faster.
void FishMove::Swim(float dt) {
  SceneObject& o = gameObject();
  SpeedNow += (Speed - SpeedNow) * dt * 3;
  Quat target = Quat::Euler(UpDownValue, MoveRight ? 0.0f : -180.0f, 0);
  o.SetRotation(Quat::Lerp(o.rotation(), target, Clamp01(dt * SpeedNow * curveSpeed)));
  Vec3 step = o.forward() * (SpeedNow * dt);
  step.x = 0;
  o.SetPosition(o.position() + step);
}

// Runs in two phases: the fish is drawn to the eater's mouth, then also shrinks once it is near
// enough. The mouth point is recomputed each time because the eater keeps moving.
void FishMove::BeingSwallowed(float dt) {
  SceneObject& o = gameObject();
  if (!EatFishObject) {
    // Nobody to be swallowed by: stay a normal fish.
    beEatenIng = false;
    return;
  }
  Vec3 pos = o.position();
  beEatenToPosition = EatFishObject->position() + EatFishObject->forward() * EatFishZ_Half;
  beEatenToPosition.x = pos.x;
  // These vectors hold (y, z), so next.x below is a height and next.y a position along z. Depth is
  // left as it was.
  Vec2 from{pos.y, pos.z}, to{beEatenToPosition.y, beEatenToPosition.z};
  Vec2 next = Vec2::MoveTowards(from, to, dt * ctx_.data.Whale_Game_Speed * 1.5f);
  o.SetPosition({pos.x, next.x, next.y});
  toEatingDistance = Vec2::Distance(next, to);
  // The flag stays set, so shrinking goes on even if the eater pulls away again.
  if (toEatingDistance <= EatFishZ_Half) EatenScaleSmall_Check = true;
  if (!EatenScaleSmall_Check) return;
  // Shrinking is linear in time: with dt 0.03 and a total of 0.3, a tenth of the full scale goes
  // in this frame.
  beEatenUnit = dt / beEatenTotalTime;
  float k = o.localScale.x - ScaleOrg * beEatenUnit;
  o.localScale = {k, k, k};
  if (toEatingDistance < 0.1f || k < 0) Swallowed();
}

// An ordinary fish pays coins if the player ate it and is then removed. An electric fish instead
// stuns its eater and swims on at full size, except that a "Pass" eater is not stunned and the
// fish is removed.
void FishMove::Swallowed() {
  SceneObject& o = gameObject();
  Vec3 pos = o.position();
  Vec3 front{700, pos.y, pos.z};
  if (fishObject)
    fishObject->AppearParticleInstanceGet(front, fishObject->GameFishScale(gameFishLevel) * 0.75f);
  if (fishLevel != kElectricFishLevel) {
    if (EatFish_WhaleCheck && fishObject) {
      fishObject->InsertFishCoinBubble(front, fishEachCoinValue);
      fishObject->gameMenu->GameEatenProgressBar_Set(gameFishLevel, fishEachCoinValue);
      fishObject->sound->Eatten_Play();
    }
    RemoveGameFish();
    return;
  }
  if (EatFishObject && EatFishObject->tag == "Pass") {
    RemoveGameFish();
    return;
  }
  if (EatFish_WhaleCheck) {
    if (fishObject) fishObject->Whale_Game_Class->Elec_Particle_Set();
  } else if (EatFishObject) {
    if (FishMove* eater = EatFishObject->GetComponent<FishMove>()) eater->Elec_Particle_Set();
  }
  o.localScale = {ScaleOrg, ScaleOrg, ScaleOrg};
  Elec_Particle_Remove();
  Catched_Particle_Remove();
  beEatenIng = false;
}

void FishMove::Update() {
  const float dt = ctx_.engine.time.deltaTime;
  updataLeftTime = dt;
  const bool stage = ctx_.data.GamePlaying;
  const ViewLimits& v = ctx_.view;
  SceneObject& o = gameObject();

  if (beEatenIng) {
    BeingSwallowed(dt);
  } else {
    if (!Elec_Particle) Swim(dt);
    // The bite test does not depend on Swim, so a stunned fish still bites. Size classes 0 and 1
    // never bite.
    if (stage && gameFishLevel >= 2) {
      float z = o.position().z;
      if (v.leftLimit < z && z < v.rightLimit) CatchFish();
    }
  }

  Vec3 pos = o.position();
  if (Elec_Particle) {
    Elec_Particle->SetPosition(pos);
    Elec_Particle_leftTime -= dt;
    if (Elec_Particle_leftTime < 0) Elec_Particle_Remove();
  }
  if (Catched_Particle) Catched_Particle->SetPosition(pos);
  if (AppearPartic) {
    AppearPartic->gameObject().SetPosition({pos.x, pos.y - 0.15f, pos.z});
    if (!AppearPartic->IsPlaying()) AppearPartic = nullptr;
  }

  Random& rnd = ctx_.engine.random;
  if (stage) {
    // A revived fish is placed between the game limits and the view limits, so it does not trigger
    // this test again at once.
    if (pos.z > v.gameRightLimit || pos.z < v.gameLeftLimit) RemoveGameFish();
    speedRandomLeftTime -= dt;
    if (speedRandomLeftTime < 0) {
      Speed = rnd.Range(Speed_Low, Speed_High);
      speedRandomLeftTime = rnd.Range(1, 5);
    }
  } else {
    bool atEdge = false;
    // Beyond an edge the heading is forced inwards, which overrides a random turn made while the
    // fish was still outside.
    if (pos.z > v.rightLimit) {
      MoveRight = false;
      atEdge = true;
    } else if (pos.z < v.leftLimit) {
      MoveRight = true;
      atEdge = true;
    }
    if (atEdge && escape) {
      // The flight ends with a sudden slow-down at the edge.
      escape = false;
      Speed = rnd.Range(0.4f, 0.7f);
      SpeedNow = 1.5f;
    }
    speedRandomLeftTime -= dt;
    if (speedRandomLeftTime < 0) {
      escape = false;
      Speed = rnd.Range(Speed_Low, Speed_High);
      // Fast spells are short, slow spells long.
      speedRandomLeftTime =
          Speed > (Speed_Low + Speed_High) / 2 ? rnd.Range(1, 2) : rnd.Range(3, 5);
    }
  }

  // Read again, since RemoveGameFish may have moved the fish after pos was taken.
  float y = o.position().y;
  // Above the top limit a nose-up pitch is replaced by a level or nose-down one; below the bottom
  // limit it is the reverse.
  if (y > v.upLimit && UpDownValue < 0)
    UpDownValue = rnd.Range(0, 20);
  else if (y < v.downLimit && UpDownValue > 0)
    UpDownValue = rnd.Range(-20, 0);

  xRandomLeftTime -= dt;
  turnRandomLeftTime -= dt;
  if (xRandomLeftTime < 0) {
    if (stage) {
      UpDownValue = rnd.Range(-30, 30);
      xRandomLeftTime = gameFishLevel == 0 ? rnd.Range(3, 5) : rnd.Range(1, 4);
    } else {
      UpDownValue = rnd.Range(-20, 20);
      xRandomLeftTime = rnd.Range(3, 5);
    }
  }
  if (turnRandomLeftTime < 0) {
    MoveRight = !MoveRight;
    // Longest time between turns: 20 seconds in the aquarium, 5 for size class 0 in a stage, 10
    // for the others.
    float m = !stage ? 20.0f : (gameFishLevel == 0 ? 5.0f : 10.0f);
    turnRandomLeftTime = rnd.Range(2, m);
  }
}

}  // namespace tl
