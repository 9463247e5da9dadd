#pragma once
#include <cstdint>

namespace tl {

// The game clock. `deltaTime` is the smoothed frame time in seconds that every
// step uses; the window loop smooths real frame times, headless runs use a
// fixed value.
struct Time {
  float deltaTime = 1.0f / 60.0f;
  // Game seconds per frame-time second: 0 stops the game clock (a paused
  // stage), so every step and scheduled call waits.
  float timeScale = 1;
  double time = 0;     // game seconds since start-up
  uint64_t frame = 0;  // frames completed
};

}  // namespace tl
