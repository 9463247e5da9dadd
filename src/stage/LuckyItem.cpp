#include "stage/LuckyItem.h"

namespace tl {

void LuckyItem::InseartLuckyItem(int type) {
  Type = type;
  gameObject().SetActive(true);
}

}  // namespace tl
