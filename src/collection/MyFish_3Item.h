#pragma once
// One row of the my-fish book: up to three items, each a button carrying the
// fish model, its level text, count badge, lock and background.
#include <string>

#include "platform/Scene.h"
#include "platform/Ui.h"

namespace tl {

class MyFish_3Item : public Component {
 public:
  bool Passive() const override { return true; }
  UiButton *Btn_0 = nullptr, *Btn_1 = nullptr, *Btn_2 = nullptr;
  UiText *LevelTxt_0 = nullptr, *LevelTxt_1 = nullptr, *LevelTxt_2 = nullptr;
  UiText *CountTxt_0 = nullptr, *CountTxt_1 = nullptr, *CountTxt_2 = nullptr;
  SceneObject *CountTxt_Back_0 = nullptr, *CountTxt_Back_1 = nullptr, *CountTxt_Back_2 = nullptr;
  UiImage *LockImg_0 = nullptr, *LockImg_1 = nullptr, *LockImg_2 = nullptr;
  UiImage *BackImg_0 = nullptr, *BackImg_1 = nullptr, *BackImg_2 = nullptr;

  // Writes `level` into the level text of slot `index`; any index other than
  // 0 and 1 means slot 2.
  void LevelTextSet(int index, int level);

  // The slot's parts; any slot other than 0 and 1 means slot 2.
  UiButton* Btn(int slot) const { return Pick(slot, Btn_0, Btn_1, Btn_2); }
  UiText* CountTxt(int slot) const { return Pick(slot, CountTxt_0, CountTxt_1, CountTxt_2); }
  SceneObject* CountTxt_Back(int slot) const {
    return Pick(slot, CountTxt_Back_0, CountTxt_Back_1, CountTxt_Back_2);
  }
  UiImage* LockImg(int slot) const { return Pick(slot, LockImg_0, LockImg_1, LockImg_2); }
  UiImage* BackImg(int slot) const { return Pick(slot, BackImg_0, BackImg_1, BackImg_2); }

 private:
  template <class T>
  static T* Pick(int slot, T* a, T* b, T* c) {
    return slot == 0 ? a : slot == 1 ? b : c;
  }
};

}  // namespace tl
