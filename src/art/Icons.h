#pragma once
// Procedural icons and sprites: RGBA with anti-aliased edges and a transparent
// surround.
#include <string>
#include <vector>

#include "platform/Image.h"

namespace tl::art {

// Names: "coin", "diamond", "lock_black", "lock_yellow", "power_magnet",
// "power_defense" (shield), "power_escort", "power_bomb", "power_life" (heart),
// "bottle_0".."bottle_3" (coin bottles, growing), "bubble", "spark", "button",
// "panel", "ring", "pad_base", "pad_knob", "warning". Every icon is 128 x 128;
// "button" and "panel" keep their corners within 32 px of the edges and plain
// edges between, so they 9-slice with 32 px borders. "ring", "spark" and
// "bubble" are white-ish so they can be tinted. Unknown names give nullptr.
ImageRef MakeIcon(const std::string& name);

// Every name MakeIcon knows.
const std::vector<std::string>& IconNames();

}  // namespace tl::art
