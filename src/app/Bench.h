#pragma once
// `--bench-frames N`: runs N frames after the script and prints their times,
// their ratio to the floor under every frame (a bare full-screen textured
// pass at the window's size, measured after each frame in the same context),
// the start-up time and the peak memory on standard output.
namespace tl {

class Game;
class SdlWindow;
namespace gl {
class GlRenderer;
}

// With a renderer (`gl`) each frame waits for the GPU, so that a software
// rasteriser's work is counted; with a `window` each frame is presented.
// Start-up ends with the first frame, which the script may have drawn.
void RunBench(Game& game, gl::GlRenderer* gl, SdlWindow* window, int frames);

// CPU seconds of every thread of the process so far.
double ProcessCpuSeconds();

// Frames played through the window loop (paced as a player sees them):
// `frames` in `wallSeconds`, costing the process `cpuSeconds`. Prints the
// frame rate, the CPU per second of play and per frame, and whether the
// clock or the swap paced them.
void PrintPlay(int frames, double wallSeconds, double cpuSeconds, bool clockPaced);

}  // namespace tl
