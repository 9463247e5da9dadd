/*
 * Pauses a running stage by setting the engine's time scale to 0 while the menu shows, and sets it
 * back to 1 when the menu closes, whether the player resumes or gives up.
 */
#include "shell/Pause_Menu.h"

#include "stage/Game_Menu.h"
#include "state/Sound_Control.h"

namespace tl {

bool Pause_Menu::InStage() const {
  return gameMenu->Game_Play_Menu && gameMenu->Game_Play_Menu->activeInHierarchy();
}

void Pause_Menu::Pause_Menu_Open() {
  if (ActiveStateGet() || !InStage()) return;
  Show();
  ctx_.engine.time.timeScale = 0;
}

void Pause_Menu::Close() {
  Hide();
  ctx_.engine.time.timeScale = 1;
}

void Pause_Menu::Resume_Btn_OnClick() {
  if (!ActiveStateGet()) return;
  sound->ButtonPushSound_Play();
  Close();
}

void Pause_Menu::GiveUp_Btn_OnClick() {
  if (!ActiveStateGet()) return;
  sound->ButtonPushSound_Play();
  Close();
  // Close comes first, so time runs again before the result menu opens.
  if (InStage()) gameMenu->Game_Result_Menu_Open();
}

void Pause_Menu::OnApplicationPause(bool paused) {
  // The return to the game is ignored: the pause stays until a button closes it.
  if (paused) Pause_Menu_Open();
}

void Pause_Menu::Register(Registry& r) {
  BindActions(r, "Pause_Menu", *this,
              {TL_ACTION(Pause_Menu, Pause_Menu_Open, "pause the stage being played"),
               TL_ACTION(Pause_Menu, Resume_Btn_OnClick, "close the pause and play on"),
               TL_ACTION(Pause_Menu, GiveUp_Btn_OnClick, "close the pause and end the stage")});
  RegisterMenu(r, "Pause_Menu", this);
}

}  // namespace tl
