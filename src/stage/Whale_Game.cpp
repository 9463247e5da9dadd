#include "stage/Whale_Game.h"

#include <cmath>

#include "aquarium/FishObject.h"

namespace tl {

void Whale_Game::ScaleSet(float scale) {
  Vec3 s = CollisionBoxObject ? CollisionBoxObject->size : Vec3::One();
  float k = 0.5975f / std::sqrt(s.y * s.z) * scale;
  MyCollisionBoxSize = s * k;
  ScaleOrg = k;
  gameObject().localScale = {k, k, k};
  beEatenIng = false;
  Z_Half = 0.5f * MyCollisionBoxSize.z;
  Y_Half = 0.5f * MyCollisionBoxSize.y;
}

void Whale_Game::beEatenSet(SceneObject* EatFish, float EatFish_Z_Half) {
  EatFishObject = EatFish;
  EatFishZ_Half = EatFish_Z_Half;
  beEatenIng = true;
}

void Whale_Game::Elec_Particle_Set() {
  if (!Elec_Particle && fishObject)
    Elec_Particle = fishObject->elecParticleInstanceGet(&gameObject(), MyCollisionBoxSize);
  Elec_Particle_leftTime = ctx_.data.Elec_Particle_Full_Time;
}

void Whale_Game::Register(Registry& r) {
  r.Bind("Whale_Game.gameFishLevel", gameFishLevel);
  r.Bind("Whale_Game.MyCollisionBoxSize", MyCollisionBoxSize);
  r.Bind("Whale_Game.ScaleOrg", ScaleOrg);
  r.Bind("Whale_Game.Z_Half", Z_Half);
  r.Bind("Whale_Game.Y_Half", Y_Half);
  r.Bind("Whale_Game.beEatenIng", beEatenIng);
  r.Bind("Whale_Game.EatFishZ_Half", EatFishZ_Half);
  r.Bind("Whale_Game.Elec_Particle_leftTime", Elec_Particle_leftTime);
  r.Bind("Whale_Game.Speed", Speed);
  r.Bind("Whale_Game.SpeedNow", SpeedNow);
  r.Bind("Whale_Game.MoveRight", MoveRight);
  r.Bind("Whale_Game.UpDownValue", UpDownValue);
  r.Bind("Whale_Game.Ctrl_Normalize", Ctrl_Normalize);
  r.Bind("Whale_Game.Defense_Effect", Defense_Effect);
  r.BindReadOnly("Whale_Game.Elec_Particle", [this] { return Json(Elec_Particle != nullptr); });
  r.AddProc("Whale_Game.ScaleSet", [this](const Args& a) { ScaleSet(ArgFloat(a, 0)); });
  r.AddAction("Whale_Game.Elec_Particle_Set", [this] { Elec_Particle_Set(); });
  r.AddObject("Whale_Game", [this] { return &gameObject(); });
}

}  // namespace tl
