#include "stage/Whale_Game.h"

#include <cmath>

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

void Whale_Game::Whale_Initialization() { beEatenIng = false; }

void Whale_Game::Register(Registry& r) {
  r.AddAction("Whale_Game.Whale_Initialization", [this] { Whale_Initialization(); });
  r.AddObject("Whale_Game", [this] { return &gameObject(); });
  r.Bind("Whale_Game.gameFishLevel", gameFishLevel);
  r.Bind("Whale_Game.MyCollisionBoxSize", MyCollisionBoxSize);
  r.Bind("Whale_Game.ScaleOrg", ScaleOrg);
  r.Bind("Whale_Game.Z_Half", Z_Half);
  r.Bind("Whale_Game.Y_Half", Y_Half);
  r.Bind("Whale_Game.beEatenIng", beEatenIng);
  r.AddProc("Whale_Game.ScaleSet", [this](const Args& a) { ScaleSet(ArgFloat(a, 0)); });
}

}  // namespace tl
