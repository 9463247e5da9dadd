#pragma once
// A passing fish of the hunting stage: crosses the view, hostile or as an
// escort. The pool of FishObject hands these out; their behaviour is stage
// work.
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Scene.h"

namespace tl {

class FishObject;

class PassingFish : public Component {
 public:
  FishObject* fishObject = nullptr;  // FishObject
  Animation* ani = nullptr;          // animation of the model (first child)
  BoxCollider* CollisionBoxObject = nullptr;
  int ColorNum = 0;  // colour index into the passing-fish templates
  int type = 0;      // 0 hostile, 1 escort, 11 released escort

  // Prepares the fish for one crossing of kind `type_T`. Only the kind is
  // recorded here; speed, size and animation come with the stage's passing
  // fish.
  void Fish_Initialization(int type_T);
};

}  // namespace tl
