#pragma once
// The pause of a stage: the back key, Escape or the window losing the focus
// stop the stage under a dialog. Resume goes on where it stopped; give up
// ends the stage with its result, as the back key did before there was a
// pause.
#include "platform/Link.h"
#include "platform/Registry.h"
#include "state/Menu.h"

namespace tl {

class Game_Menu;
class Sound_Control;

class Pause_Menu : public Menu {
 public:
  using Menu::Menu;
  Link<Game_Menu> gameMenu{this, "Pause_Menu.gameMenu"};
  Link<Sound_Control> sound{this, "Pause_Menu.sound"};

  // Opens the pause while a stage is being played; anywhere else, and while
  // already paused, it does nothing. The game clock stands still until the
  // dialog closes.
  void Pause_Menu_Open();
  void Resume_Btn_OnClick();
  void GiveUp_Btn_OnClick();
  // Whether a stage is being played (its play screen shows).
  bool InStage() const;

  void OnApplicationPause(bool paused) override;
  void Register(Registry& r);

 private:
  void Close();
};

}  // namespace tl
