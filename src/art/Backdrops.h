#pragma once
// Procedural backdrop pictures, opaque RGBA, rows top to bottom.
#include "platform/Image.h"

namespace tl::art {

// The aquarium tank interior: water gradient, light rays, sand, rocks and
// plants. 1024 x 854 pixels, drawn on a 7.16 x 5.97 world-unit quad.
ImageRef MakeAquariumBackdrop();

// Open-sea stage tiles, index 0 or 1 (clamped), 1024 x 590 pixels for a
// 13 x 7.5 world-unit quad. Laid out 0, 1, 0, 1... left to right they join
// without a seam: tile 0's right edge continues into tile 1's left edge and
// tile 1's right edge into tile 0's left edge.
ImageRef MakeStageTile(int index);

constexpr int kAquariumBackdropWidth = 1024, kAquariumBackdropHeight = 854;
constexpr int kStageTileWidth = 1024, kStageTileHeight = 590;

}  // namespace tl::art
