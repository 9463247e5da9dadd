#pragma once
// The UI controller: start-up of the menus, screen switching and the back key.
#include "platform/Scene.h"
#include "state/GameContext.h"

namespace tl {

class Game_Menu;
class MainCamera;
class Sound_Control;

class UI_Control : public Component {
 public:
  explicit UI_Control(GameContext& ctx) : ctx_(ctx) {}
  Game_Menu* gameMenu = nullptr;          // Game_Menu
  Sound_Control* sound = nullptr;         // Sound_Control
  MainCamera* mainCamera = nullptr;       // MainCamera
  SceneObject* CaremaSetPanel = nullptr;  // the aquarium's view-size panel
  void Start() override;
  void Register(Registry& r);

  // Shows or hides the view-size panel.
  void CaremaSetPanel_Setting();
  // Chooses the aquarium view size by button `level` (1..6, any other the
  // widest) and reframes. The value is saved with the other settings.
  void CaremaSetByLevel(int level);
  void RegisterCamera(Registry& r);

 private:
  GameContext& ctx_;
};

}  // namespace tl
