#pragma once
// The stage result menu: tally, offers and payout.
#include "platform/Ui.h"
#include "shell/Menu.h"

namespace tl {

class Data;
class Sound_Control;
class UI_Control;
class FishObject;
class Whale_Game;

class Game_Result_Menu : public Menu {
 public:
  using Menu::Menu;
  SceneObject* ResultCoin_View = nullptr;

  void Game_Result_Menu_Open() { Show(); }
  void Game_Result_Menu_Close() { Hide(); }
  bool ResultCoinViewShown() const {
    return ResultCoin_View && ResultCoin_View->activeInHierarchy();
  }

  void Register(Registry& r);
};

}  // namespace tl
