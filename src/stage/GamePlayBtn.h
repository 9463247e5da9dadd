#pragma once
// One stage button of the selection panels: the stage level it starts, its
// labels, its lock and the fish model shown on it.
#include <string>

#include "platform/Scene.h"
#include "platform/Ui.h"

namespace tl {

class GamePlayBtn : public Component {
 public:
  SceneObject* FishModel_Back = nullptr;  // holder of the fish model
  UiImage* All_BackImg = nullptr;
  UiImage* Level_BackImg = nullptr;
  SceneObject* Lock_Img = nullptr;
  UiText* GameLevel_Txt = nullptr;  // "panel. position"
  UiText* FishLevel_Txt = nullptr;  // the stage level
  UiButton* Command_Btn = nullptr;
  SceneObject* FishModel = nullptr;  // the object whose mesh is tinted
  int fishLevel = 0;

  // `stage` and `gameLevel` are the 1-based panel and position shown as
  // "3. 7"; `gameFishLevel` is the stage level the button starts.
  void CreateSet(int stage, int gameLevel, int gameFishLevel);
  // Playable look: the level shows, the lock hides. Set_Off is the reverse.
  void Set_On();
  void Set_Off();
  // Tints the fish model's mesh; nothing when the button has no model yet.
  void FishModelColorSet(Color c);
  Color FishModelColor() const;
};

}  // namespace tl
