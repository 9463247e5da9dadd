// Stage set-up: the stage tables and the preparation of a stage.
#include "stage/Game_Menu.h"

namespace tl {

int Game_Menu::StageNumGet(int level) {
  if (level < 14) return 0;
  if (level < 26) return 1;
  if (level < 38) return 2;
  if (level < 50) return 3;
  if (level < 62) return 4;
  if (level < 74) return 5;
  return 6;
}

// Placeholder until the stage set-up lands: the play screen opens on an empty
// stage. The stage set-up replaces this body.
void Game_Menu::GameFishSet(int /*level*/, bool /*gameContinue*/) {}

}  // namespace tl
