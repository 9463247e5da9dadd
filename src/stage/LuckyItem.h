#pragma once
// A lucky item of the hunting stage. The pool of FishObject hands these out;
// what an item shows and does is stage work.
#include "platform/Scene.h"

namespace tl {

class FishObject;
class UI_Control;
class Sound_Control;

class LuckyItem : public Component {
 public:
  FishObject* fishObject = nullptr;  // FishObject
  UI_Control* uiControl = nullptr;   // UI_Control
  Sound_Control* sound = nullptr;    // Sound_Control
  int Type = 0;                      // the item kind last shown

  // Shows an item of kind `Type`. Records the kind and shows the object;
  // placement and looks come with the stage's lucky items.
  void InseartLuckyItem(int type);
  bool ActiveSelf() const { return gameObject().activeSelf(); }
  void Remove() { gameObject().SetActive(false); }
};

}  // namespace tl
