#pragma once
// Procedural icons and sprites: RGBA with anti-aliased edges and a transparent
// surround.
#include <string>
#include <vector>

#include "platform/Image.h"

namespace tl::art {

// Names: "coin", "diamond", "lock_black", "lock_yellow", "power_magnet",
// "power_defense", "power_escort", "power_bomb", "power_life",
// "bottle_0".."bottle_3" (coin bottles, growing), "bubble", "spark", "button"
// (9-slice friendly: 40 px plain border), "panel", "ring", "pad_base",
// "pad_knob", "warning". All are 128 x 128 except "button" and "panel"
// (128 x 128 too, drawn for 9-slicing). Unknown names give nullptr.
ImageRef MakeIcon(const std::string& name);

// Every name MakeIcon knows.
const std::vector<std::string>& IconNames();

}  // namespace tl::art
