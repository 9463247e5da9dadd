/*
 * Writes a level number into one slot's text, skipping unset texts.
 */
#include "collection/MyFish_3Item.h"

namespace tl {

void MyFish_3Item::LevelTextSet(int index, int level) {
  UiText* t = index == 0 ? LevelTxt_0 : index == 1 ? LevelTxt_1 : LevelTxt_2;
  if (t) t->text = std::to_string(level);
}

}  // namespace tl
