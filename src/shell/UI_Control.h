#pragma once
// The UI controller: start-up of the menus, screen switching and the back key.
#include "platform/Scene.h"
#include "state/GameContext.h"

namespace tl {

class Game_Menu;

class UI_Control : public Component {
 public:
  explicit UI_Control(GameContext& ctx) : ctx_(ctx) {}
  Game_Menu* gameMenu = nullptr;  // Game_Menu
  void Start() override;
  void Register(Registry& r);

 private:
  GameContext& ctx_;
};

}  // namespace tl
