#include "stage/PassingFish.h"

namespace tl {

void PassingFish::Fish_Initialization(int type_T) { type = type_T; }

}  // namespace tl
