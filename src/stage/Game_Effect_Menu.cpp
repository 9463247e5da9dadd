#include "stage/Game_Effect_Menu.h"

namespace tl {

void Game_Effect_Menu::Register(Registry& r) {
  RegisterMenu(r, "Game_Effect_Menu", this);
  r.AddAction("Game_Effect_Menu.SetAndActiveTrue", [this] { SetAndActiveTrue(); });
  r.AddAction("Game_Effect_Menu.Close", [this] { Close(); });
}

}  // namespace tl
