/*
 * Times frames one by one and prints medians and 99th percentiles. RunBench collects wall time,
 * CPU time and, with a renderer, the cost of a bare pass for each frame, then hands the samples to
 * Print. A quit request ends the loop early, so Print counts the samples, not the frames asked
 * for.
 */
#include "app/Bench.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "app/Game.h"
#include "platform/ProcessStats.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace tl {

namespace {

using Clock = std::chrono::steady_clock;

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Takes a copy, so sorting leaves the caller's samples in frame order. Picks the nearest rank
// without interpolating: of 4 values the median is index 1.5 + 0.5 = 2, and of 100 the p99 is
// index 98, the second largest. No samples give 0.
double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

void Print(Game& game, gl::GlRenderer* gl, const std::vector<double>& wall,
           const std::vector<double>& cpu, const std::vector<double>& floor,
           const std::vector<double>& ratio, double startupMs) {
  std::printf("bench: %zu frames at %dx%d\n", wall.size(), game.engine().screen.width,
              game.engine().screen.height);
  std::printf("bench: frame time ms  median %.3f  p99 %.3f  (wall, GPU work finished)\n",
              Percentile(wall, 0.5), Percentile(wall, 0.99));
  std::printf("bench: cpu time ms    median %.3f  p99 %.3f  (all threads of the process)\n",
              Percentile(cpu, 0.5), Percentile(cpu, 0.99));
  // Floor samples are taken only with a renderer, so gl is not null inside this block.
  if (!floor.empty()) {
    std::printf(
        "bench: floor ms       median %.3f  (one bare full-screen textured pass, after each "
        "frame)\n",
        Percentile(floor, 0.5));
    std::printf("bench: frame / floor  %.2f  (median of each frame's wall time over its floor)\n",
                Percentile(ratio, 0.5));
    std::printf("bench: world scale    %.2f%s\n", gl->worldScale(),
                gl->worldScalePinned() ? "  (pinned)" : "");
  }
  if (startupMs >= 0)
    std::printf("bench: start-up ms    %.1f  (process start to first frame)\n", startupMs);
  std::printf("bench: peak RSS MB    %.1f\n",
              static_cast<double>(PeakRssBytes()) / (1024.0 * 1024.0));
  if (gl) {
    const auto& s = gl->stats();
    std::printf("bench: draw calls     %d  (meshes %d, world quads %d, ui %d)\n", s.drawCalls,
                s.meshDrawCalls, s.worldDrawCalls, s.uiDrawCalls);
    std::printf(
        "bench: mesh triangles %zu, fish pictures %zu, world vertices %zu, ui vertices %zu\n",
        s.meshTriangles, s.impostors, s.worldVertices, s.uiVertices);
  }
  std::fflush(stdout);
}

}  // namespace

void RunBench(Game& game, gl::GlRenderer* gl, SdlWindow* window, int frames) {
  if (game.app().quitRequested) return;
  double startupMs = -1;
  // Only when no frame has been drawn yet: this one stays out of the samples, and its end marks
  // start-up.
  if (game.engine().time.frame == 0) {
    game.Frame();
    if (gl) gl->Finish();
    startupMs = SecondsSinceProcessStart() * 1000;
  }
  if (gl && gl->firstFrameAge() >= 0) startupMs = gl->firstFrameAge() * 1000;

  std::vector<double> wall, cpu, floor, ratio;
  // Reserved up front because the push to wall falls inside the CPU sample, where growing the
  // vector would be counted. frames must not be negative, as the cast would make it huge.
  wall.reserve(static_cast<size_t>(frames));
  cpu.reserve(static_cast<size_t>(frames));
  for (int i = 0; i < frames && !game.app().quitRequested; ++i) {
    auto t0 = Clock::now();
    double c0 = ProcessCpuSeconds();
    game.Frame();
    if (gl) gl->Finish();
    if (window) window->Present();
    wall.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    cpu.push_back((ProcessCpuSeconds() - c0) * 1000);
    // The floor right after each frame, so that both see the same share of
    // a busy machine; it draws over a picture already shown.
    if (const double f = gl ? gl->MeasureFloorMs(1) : -1; f > 0) {
      // Reached only for a positive floor, so the division is defined; floor and ratio can be
      // shorter than wall. A 6 ms frame over a 2 ms floor gives 3.
      floor.push_back(f);
      ratio.push_back(wall.back() / f);
    }
  }
  Print(game, gl, wall, cpu, floor, ratio, startupMs);
}

}  // namespace tl
