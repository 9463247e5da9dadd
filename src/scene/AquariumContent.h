#pragma once
// Scene content of the aquarium and camera: the fish and effect templates of
// the population's pools, the backdrops, the control pad and the view-size
// panel, and the wiring of the fish population and the camera.
#include "platform/Math.h"

namespace tl {

class GameScene;

class AquariumContent {
 public:
  // Builds the content into `scene` and wires it to the components the scene
  // already has (camera, fish population, player's fish, UI controller).
  static void Build(GameScene& scene);

  // Unscaled collider (depth, height, length) of a level fish 0..79 when no
  // model is supplied: longer with the level, with a body shape that varies
  // between levels so that size normalisation visibly differs.
  static Vec3 FishBoxSize(int level);
  static Vec3 ElectricFishBoxSize() { return {0.22f, 0.3f, 1.3f}; }
};

}  // namespace tl
