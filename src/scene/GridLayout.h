#pragma once
// Arranges the UI children of its object in a grid of `columns`, row by row
// from the top, each row centred, every cell `cellSize` canvas units with
// `spacing` between cells. Children added later (stage buttons built at
// start-up) are placed on the next frame the object is active.
#include "platform/Math.h"
#include "platform/Scene.h"

namespace tl {

class GridLayout : public Component {
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing{0, 0};
  int columns = 4;

  void Start() override { Arrange(); }
  void Update() override { Arrange(); }
  void Arrange();
};

}  // namespace tl
