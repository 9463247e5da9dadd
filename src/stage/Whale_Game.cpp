/*
 * Runs the player's fish frame by frame: it steers, bites what lies at its mouth, and shrinks into
 * an eater once caught. Update stores the frame interval first, since timers read it, and then
 * beEatenIng decides between swimming with biting and being swallowed. beEatenSet raises that
 * flag, and ScaleSet is one of the places that lower it. ScaleSet also fills Z_Half, Y_Half and
 * ScaleOrg, on which the bite, the view limits and the shrinking depend, so it has to run before
 * the first step.
 */
#include "stage/Whale_Game.h"

#include <cmath>

#include "aquarium/FishMove.h"
#include "aquarium/FishObject.h"
#include "camera/MainCamera.h"
#include "platform/Camera.h"
#include "stage/Game_Menu.h"
#include "stage/LuckyItem.h"
#include "stage/PassFishInsertImage.h"
#include "stage/PassingFish.h"
#include "state/Data.h"
#include "state/Sound_Control.h"

namespace tl {

namespace {
constexpr int kElectricFishLevel = 1000;
constexpr float kMagnetCloseRange = 0.3f;  // beyond Y_Half, for electric fish and items
}  // namespace

float Whale_Game::FullScale() const { return fishObject->GameFishScale(gameFishLevel); }

void Whale_Game::ScaleSet(float scale) {
  const Vec3 s = CollisionBoxObject ? CollisionBoxObject->size : Vec3::One();
  // A degenerate box would make the factor infinite; show the plain scale.
  const float area = s.y * s.z;
  // With a collider 1 high and 4 long and scale 2, k = 0.5975 / 2 * 2 = 0.5975, so the fish
  // becomes about 0.6 high and 2.39 long.
  const float k = area > 0 ? 0.5975f / std::sqrt(area) * scale : scale;
  MyCollisionBoxSize = s * k;
  ScaleOrg = k;
  gameObject().localScale = {k, k, k};
  // EatFishObject keeps its last value; this flag alone tells whether the fish is being swallowed.
  beEatenIng = false;
  Z_Half = 0.5f * MyCollisionBoxSize.z;
  Y_Half = 0.5f * MyCollisionBoxSize.y;
}

// The timed power-ups redraw their own buttons as they are switched off; bombs and extra lives
// have no timer, so just their views are refreshed. A shrunken fish needs ScaleSet as well.
void Whale_Game::Whale_Initialization() {
  Magnet_Effect_Off();
  Defense_Effect_Off();
  DefencePassingFish_Off(true);
  CatchBomb_BtnView_Set();
  FishLifeAgain_BtnView_Set();
  Elec_Particle_Remove();
  beEatenIng = false;
}

bool Whale_Game::AppearPlaying() const { return Appear_Effect->IsPlaying(); }

void Whale_Game::Appear_Effect_Start() {
  if (Appear_Effect->IsPlaying()) Appear_Effect->Stop();
  Appear_Effect->Play();
  sound->Appear_Effect_Play();
}

// Only records the eater; Update does the pull. A second call changes the eater while the
// shrinking goes on from the present size.
void Whale_Game::beEatenSet(SceneObject* EatFish, float EatFish_Z_Half) {
  EatFishObject = EatFish;
  EatFishZ_Half = EatFish_Z_Half;
  beEatenIng = true;
}

void Whale_Game::Elec_Particle_Set() {
  if (!Elec_Particle)
    Elec_Particle = fishObject->elecParticleInstanceGet(&gameObject(), MyCollisionBoxSize);
  Elec_Particle_leftTime = ctx_.data.Elec_Particle_Full_Time;
}

void Whale_Game::Elec_Particle_Remove() {
  if (!Elec_Particle) return;
  Elec_Particle->SetActive(false);
  Elec_Particle = nullptr;
  Elec_Particle_leftTime = -1;
}

void Whale_Game::RemoveGameFish() { gameMenu->Game_Result_Menu_Open(); }

int Whale_Game::passingFish_ColorRandom_Get() {
  int c;
  // After a 1, a 0 or a 2 ends the loop. The starting value -1 matches no colour, so the first
  // draw stands.
  do c = ctx_.engine.random.RangeInt(0, 2);
  while (c == passingFish_Color_Before);
  passingFish_Color_Random = passingFish_Color_Before = c;
  return c;
}

void Whale_Game::ItemTimeCheckAndInsert() {
  const size_t n = std::min(Item_LeftTime_List.size(), Item_FullTime_List.size());
  for (size_t i = 0; i < n && i < static_cast<size_t>(LuckyItem::kTypeCount); ++i) {
    float& left = Item_LeftTime_List[i];
    // A timer at 0 or below is off, so the default of -1 brings no item.
    if (!(left > 0)) continue;
    left -= updataLeftTime;
    if (left > 0) continue;
    const float full = Item_FullTime_List[i];
    // With a full time of 10 the next item comes after 8 to 12 seconds.
    left = ctx_.engine.random.Range(0.8f * full, 1.2f * full);
    fishObject->LuckItem_Insert(static_cast<int>(i));
  }
}

void Whale_Game::Update() {
  if (!ctx_.data.GamePlaying) return;
  const float dt = ctx_.engine.time.deltaTime;
  // Must precede the timer calls: the item timers and the escort turn read this member, not dt.
  updataLeftTime = dt;

  if (passingFish_LeftTime > 0) {
    passingFish_LeftTime -= dt;
    if (passingFish_LeftTime <= 0) {
      passingFish_LeftTime = passingFish_FullTime;
      passFishInsertImage->Insert();
    }
  }
  // Runs before the bite, so a magnet that ends in this frame no longer widens it.
  PowerUpTimers(dt);
  ItemTimeCheckAndInsert();
  // A bite may end the stage and deactivate this object; the rest of the
  // step then has nothing left to do.
  if (beEatenIng) {
    BeingSwallowed(dt);
  } else {
    // A stunned fish cannot swim but still bites.
    if (!Elec_Particle) Swim(dt);
    CatchFish();
  }
  // Tested after the step above, because a revival there clears the stun and an eater may have
  // moved the fish.
  if (Elec_Particle) {
    Elec_Particle->SetPosition(gameObject().position());
    Elec_Particle_leftTime -= dt;
    if (Elec_Particle_leftTime < 0) Elec_Particle_Remove();
  }
}

void Whale_Game::Swim(float dt) {
  SceneObject& o = gameObject();
  // Closes a part of the gap each frame: at dt 0.02, from 0.5 towards 1.5, the speed becomes 0.5 +
  // 1 * 0.06 = 0.56.
  SpeedNow += (Speed - SpeedNow) * dt * 3;
  const Quat target = Quat::Euler(UpDownValue, MoveRight ? 0.0f : -180.0f, 0);
  // The turn quickens with speed; Clamp01 keeps a long frame from turning past the target.
  fishRotation = Quat::Lerp(o.rotation(), target, Clamp01(dt * SpeedNow * curveSpeed));
  o.SetRotation(fishRotation);
  // Moves along the steering vector, not the nose, so the path changes at once while the body
  // still turns.
  Vec3 step = Ctrl_Normalize * (SpeedNow * dt);
  step.x = 0;
  moveVector = o.position() + step;
  const ViewLimits& v = ctx_.view;
  if (moveVector.y + Y_Half > v.upLimit)
    moveVector.y = v.upLimit - Y_Half;
  else if (moveVector.y - Y_Half < v.downLimit)
    moveVector.y = v.downLimit + Y_Half;
  o.SetPosition(moveVector);
}

void Whale_Game::CatchFish() {
  SceneObject& self = gameObject();
  // Lies Y_Half behind the nose, so a sphere of that radius just reaches the tip: with Z_Half 1
  // and Y_Half 0.4 the centre is 0.6 ahead.
  catchCheckPoint = self.position() + self.forward() * (Z_Half - Y_Half);
  const float radius = Magnet_Effect ? mainCameraControl->viewHeight_4 : Y_Half;
  const Ray ray = mainCamera->ViewportPointToRay(mainCamera->WorldToViewportPoint(catchCheckPoint));
  ctx_.engine.physics.SphereCastAll(ray.origin, radius, ray.direction, hitList);
  const Vec2 mouth{catchCheckPoint.y, catchCheckPoint.z};
  // The magnet's wide sphere would take electric fish and items from afar; this holds them back
  // until they are near the mouth, within 0.7 for Y_Half 0.4. It also writes the member distance.
  auto farFromMouth = [&](const SceneObject& o) {
    const Vec3 p = o.position();
    distance = Vec2::Distance(mouth, {p.y, p.z});
    return distance > Y_Half + kMagnetCloseRange;
  };
  for (const RaycastHit& hit : hitList) {
    // A reward taken earlier in this loop may have ended the stage.
    if (!self.activeSelf() || !ctx_.data.GamePlaying) return;
    catchFish = &hit.object();
    if (catchFish == &self || !catchFish->activeInHierarchy()) continue;
    if (catchFish->tag == "Com") {
      catchFishMove = catchFish->GetComponent<FishMove>();
      if (!catchFishMove) continue;
      const bool electric = catchFishMove->fishLevel == kElectricFishLevel;
      if (Magnet_Effect && electric && farFromMouth(*catchFish)) continue;
      // An equal class is not edible: a 4 takes a 2 but not another 4.
      if (catchFishMove->beEatenIng || catchFishMove->gameFishLevel >= gameFishLevel ||
          (Elec_Particle_leftTime > 0 && electric))
        continue;
      if (Magnet_Effect) catchFishMove->Catched_Particle_Set();
      catchFishMove->beEatenSet(&self, Z_Half);
    } else if (catchFish->tag == "Lucky") {
      if (Magnet_Effect && farFromMouth(*catchFish)) continue;
      if (LuckyItem* item = catchFish->GetComponent<LuckyItem>()) item->Command();
    }
  }
}

void Whale_Game::BeingSwallowed(float dt) {
  SceneObject& o = gameObject();
  if (!EatFishObject) {
    // No eater to be drawn into: the fish comes back to full size.
    ScaleSet(FullScale());
    return;
  }
  beEatenUnit = dt / beEatenTotalTime;
  const Vec3 pos = o.position();
  beEatenToPosition = EatFishObject->position() + EatFishObject->forward() * EatFishZ_Half;
  beEatenToPosition.x = pos.x;
  o.SetPosition(Vec3::Lerp(pos, beEatenToPosition, Clamp01(dt * 5)));
  // Equal steps: ScaleOrg 1.2, 0.3 s in all and dt 0.02 take off 0.08 a frame, so about 15 frames.
  const float s = o.localScale.x - ScaleOrg * beEatenUnit;
  if (s >= 0) {
    o.localScale = {s, s, s};
    return;
  }
  if (ctx_.data.FishLifeAgain_Count <= 0) {
    RemoveGameFish();
    return;
  }
  SceneObject* eater = EatFishObject;
  fishObject->Hit_ParticleInstanceSet(eater->position());
  // The eater has to go, or the revived fish would reappear at its mouth.
  if (eater->tag == "Com") {
    if (FishMove* m = eater->GetComponent<FishMove>()) m->RemoveGameFish();
  } else if (eater->tag == "Pass") {
    eater->SetActive(false);
  }
  // Spent before Whale_Initialization, which redraws the stock text from it.
  ctx_.data.FishLifeAgain_Count -= 1;
  Whale_Initialization();
  // The scale is almost zero here, and the reset above does not restore it.
  ScaleSet(FullScale());
  Appear_Effect_Start();
}

void Whale_Game::Register(Registry& r) {
  r.AddObject("Whale_Game", [this] { return &gameObject(); });
  BindMembers(r, "Whale_Game", *this,
              {TL_FIELD(Whale_Game, gameFishLevel),
               TL_FIELD(Whale_Game, MyCollisionBoxSize),
               TL_FIELD(Whale_Game, updataLeftTime),
               TL_FIELD(Whale_Game, moveVector),
               TL_FIELD(Whale_Game, Speed),
               TL_FIELD(Whale_Game, SpeedNow),
               TL_FIELD(Whale_Game, MoveRight),
               TL_FIELD(Whale_Game, UpDownValue),
               TL_FIELD(Whale_Game, Ctrl_Normalize),
               TL_FIELD(Whale_Game, Z_Half),
               TL_FIELD(Whale_Game, Y_Half),
               TL_FIELD(Whale_Game, ScaleOrg),
               TL_FIELD(Whale_Game, beEatenIng),
               TL_FIELD(Whale_Game, beEatenTotalTime),
               TL_FIELD(Whale_Game, beEatenUnit),
               TL_FIELD(Whale_Game, beEatenToPosition),
               TL_FIELD(Whale_Game, EatFishZ_Half),
               TL_FIELD(Whale_Game, catchCheckPoint),
               TL_FIELD(Whale_Game, distance),
               TL_FIELD(Whale_Game, Elec_Particle_leftTime),
               TL_FIELD(Whale_Game, passingFish_Color_Before),
               TL_FIELD(Whale_Game, passingFish_Color_Random),
               TL_FIELD(Whale_Game, curveSpeed),
               TL_FIELD(Whale_Game, Item_FullTime_List),
               TL_FIELD(Whale_Game, Item_LeftTime_List),
               TL_FIELD(Whale_Game, passingFish_FullTime),
               TL_FIELD(Whale_Game, passingFish_LeftTime)});
  r.BindReadOnly("Whale_Game.Elec_Particle", [this] { return Json(Elec_Particle != nullptr); });
  r.BindReadOnly("Whale_Game.EatFishObject",
                 [this] { return Json(EatFishObject ? EatFishObject->name : std::string()); });
  r.BindReadOnly("Whale_Game.activeSelf", [this] { return Json(gameObject().activeSelf()); });
  r.BindReadOnly("Whale_Game.position", [this] { return Vec3Json(gameObject().position()); });
  r.BindReadOnly("Whale_Game.scale", [this] { return Json(gameObject().localScale.x); });
  r.BindReadOnly("Whale_Game.Appear_Effect.IsPlaying", [this] { return Json(AppearPlaying()); });
  r.AddProc("Whale_Game.ScaleSet", [this](const Args& a) { ScaleSet(ArgFloat(a, 0)); });
  BindActions(
      r, "Whale_Game", *this,
      {TL_ACTION(Whale_Game, Whale_Initialization), TL_ACTION(Whale_Game, Appear_Effect_Start),
       TL_ACTION(Whale_Game, Elec_Particle_Set), TL_ACTION(Whale_Game, Elec_Particle_Remove),
       TL_ACTION(Whale_Game, RemoveGameFish), TL_ACTION(Whale_Game, ItemTimeCheckAndInsert)});
  r.AddOp("Whale_Game.passingFish_ColorRandom_Get", [this](const Args&) -> std::optional<Json> {
    return Json(passingFish_ColorRandom_Get());
  });
  // Being swallowed by the fish named in the pool, for scripted losses.
  r.AddProc(
      "Whale_Game.beEatenSet",
      [this](const Args& a) {
        const int i = ArgInt(a, 0);
        if (!fishObject || i < 0 || static_cast<size_t>(i) >= fishObject->LevelFish_List.size())
          throw ConsoleError("no fish " + std::to_string(i) + " in FishObject.LevelFish_List");
        SceneObject* eater = fishObject->LevelFish_List[static_cast<size_t>(i)];
        FishMove* m = fishObject->LevelFishMove_List[static_cast<size_t>(i)];
        // Skips the tests for the shield and the appear effect. A fish without FishMove counts as
        // length 0, so the player is drawn to its centre.
        beEatenSet(eater, m ? m->Z_Half : 0);
      },
      "INDEX: the player's fish is swallowed by fish INDEX of FishObject.LevelFish_List");
  RegisterPowerUps(r);
}

}  // namespace tl
