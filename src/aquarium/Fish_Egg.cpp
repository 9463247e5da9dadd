/*
 * Moves an egg by its velocity on each update and hides it once its countdown drops below zero,
 * with the timer already re-armed for the next showing.
 */
#include "aquarium/Fish_Egg.h"

namespace tl {

void Fish_Egg::EggSetActive_False() {
  leftTime_eggTofish = 2;
  gameObject().SetActive(false);
}

void Fish_Egg::Update() {
  updataLeftTime = ctx_.engine.time.deltaTime;
  leftTime_eggTofish -= updataLeftTime;
  SceneObject& o = gameObject();
  o.SetPosition(o.position() + eggVector * updataLeftTime);
  // The test is strict, so an egg at exactly zero stays for another update.
  if (leftTime_eggTofish < 0) EggSetActive_False();
}

void Fish_Egg::Register(Registry& r, const std::string& p) {
  r.Bind(p + ".leftTime_eggTofish", leftTime_eggTofish);
  r.Bind(p + ".updataLeftTime", updataLeftTime);
  r.Bind(p + ".eggVector", eggVector);
  r.AddAction(p + ".EggSetActive_False", [this] { EggSetActive_False(); });
  r.AddObject(p, [this] { return &gameObject(); });
}

}  // namespace tl
