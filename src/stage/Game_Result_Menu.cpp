#include "stage/Game_Result_Menu.h"

namespace tl {

void Game_Result_Menu::Register(Registry& r) {
  RegisterMenu(r, "Game_Result_Menu", this);
  r.AddAction("Game_Result_Menu.Game_Result_Menu_Open", [this] { Game_Result_Menu_Open(); });
  r.AddAction("Game_Result_Menu.Game_Result_Menu_Close", [this] { Game_Result_Menu_Close(); });
  r.AddObject("Game_Result_Menu.ResultCoin_View", [this] { return ResultCoin_View; });
}

}  // namespace tl
