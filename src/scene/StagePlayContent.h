#pragma once
// Scene content of the hunting stage's play: the player's fish effects
// (appear puff, magnet, the three shields), the passing-fish and lucky-item
// templates, the warning sign, the play-screen HUD under Game_Play_Menu
// (progress bar, level and coin texts, the five power-up buttons with rings
// and counts) and the wiring of the stage components.

namespace tl {

class GameScene;

class StagePlayContent {
 public:
  // Builds the content into the scene and registers the stage's console
  // names. Runs after the UI layout, which made Game_Play_Menu.
  static void Build(GameScene& scene);
};

}  // namespace tl
