// tidelorn: flags, backend choice and the main loop.
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/AutoPlay.h"
#include "console/Console.h"
#include "console/ConsoleOverlay.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/FrameTimer.h"
#include "platform/sdl/GlyphAtlas.h"
#include "platform/sdl/ProcessStats.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlWindow.h"
#include "scene/Assets.h"
#include "scene/Game.h"

namespace {

const char kUsage[] =
    "Usage: tidelorn [options]\n"
    "  (no mode)           open the game window\n"
    "  --offscreen         render without a display (SDL offscreen driver), fixed frame time\n"
    "  --headless          run without a window, sound device or renderer\n"
    "  --data DIR          folder for settings and pictures (default $XDG_DATA_HOME/tidelorn)\n"
    "  --seed N            seed of the random generator (default 1)\n"
    "  --lang CODE         language code instead of the system's (en, ko, ja, zh, ...)\n"
    "  --screen WxH        screen size in pixels (default 1280x720)\n"
    "  --dt SECONDS        fixed frame time of headless and offscreen runs (default 1/60)\n"
    "  --script FILE|-     run console commands from FILE, or standard input for -\n"
    "  --bench-frames N    after the script, run N frames and print frame times,\n"
    "                      start-up time and peak memory\n"
    "  --autoplay STAGE    let the bot play stage STAGE (2..78) and print each run\n"
    "  --runs N            runs of --autoplay (default 1)\n"
    "  --record FILE       write the bot's drags as a console script\n"
    "  --verbose           print diagnostics on standard error\n"
    "  --help              show this text\n"
    "In the window: ` opens the console, F11 toggles full screen, Escape is back.\n";

bool ParseScreen(const char* s, int& w, int& h) {
  return std::sscanf(s, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

using Clock = std::chrono::steady_clock;

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// Runs `frames` frames and prints their times. With a renderer each frame
// waits for the GPU, so that a software rasteriser's work is counted.
void Bench(tl::Game& game, tl::gl::GlRenderer* gl, tl::SdlWindow* window, int frames,
           double startupMs) {
  std::vector<double> wall, cpu;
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
  }
  std::printf("bench: %zu frames at %dx%d\n", wall.size(), game.engine().screen.width,
              game.engine().screen.height);
  std::printf("bench: frame time ms  median %.3f  p99 %.3f  (wall, GPU work finished)\n",
              Percentile(wall, 0.5), Percentile(wall, 0.99));
  std::printf("bench: cpu time ms    median %.3f  p99 %.3f  (all threads of the process)\n",
              Percentile(cpu, 0.5), Percentile(cpu, 0.99));
  if (startupMs >= 0)
    std::printf("bench: start-up ms    %.1f  (process start to first frame)\n", startupMs);
  std::printf("bench: peak RSS MB    %.1f\n",
              static_cast<double>(tl::PeakRssBytes()) / (1024.0 * 1024.0));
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

// Forwards window events to the game, the console overlay and the window.
class WindowInput final : public tl::WindowListener {
 public:
  WindowInput(tl::Game& g, tl::SdlWindow& w, tl::ConsoleOverlay& o)
      : game(g), window(w), overlay(o) {}
  void OnQuit() override { quit = true; }
  void OnPause(bool paused) override { game.engine().Pause(paused); }
  void OnResize(int w, int h) override { game.engine().screen = {w, h}; }
  void OnPointerDown(tl::Vec2 p) override { game.engine().input.PointerPress(p); }
  void OnPointerMove(tl::Vec2 p) override { game.engine().input.PointerMove(p); }
  void OnPointerUp() override { game.engine().input.PointerRelease(); }
  void OnKey(tl::WindowKey k) override {
    tl::UiInputField* field = game.engine().ui.focusedField;
    switch (k) {
      case tl::WindowKey::Backquote:
        overlay.Toggle();
        break;
      case tl::WindowKey::Escape:
        if (overlay.open())
          overlay.Close();
        else
          game.engine().input.backDown = true;
        break;
      case tl::WindowKey::Enter:
        if (overlay.open()) {
          if (!overlay.Submit()) quit = true;
        } else if (field) {
          // Enter ends the edit as leaving the field would.
          field->focused = false;
          game.engine().ui.focusedField = nullptr;
          for (auto& f : field->onEndEdit) f(field->text);
        }
        break;
      case tl::WindowKey::Backspace:
        if (overlay.open())
          overlay.Backspace();
        else if (field)
          field->Backspace();
        break;
      case tl::WindowKey::Up:
        if (overlay.open()) overlay.HistoryUp();
        break;
      case tl::WindowKey::Down:
        if (overlay.open()) overlay.HistoryDown();
        break;
      case tl::WindowKey::F11:
        window.ToggleFullscreen();
        break;
    }
  }
  void OnText(const std::string& utf8) override {
    if (overlay.open())
      overlay.Type(utf8);
    else if (tl::UiInputField* f = game.engine().ui.focusedField)
      f->Type(utf8);
  }

  tl::Game& game;
  tl::SdlWindow& window;
  tl::ConsoleOverlay& overlay;
  bool quit = false;
};

// The interactive loop: events, one frame at the smoothed frame time, present.
// Each frame's cost, until the GPU has finished it, chooses the world's
// resolution against the display's refresh interval.
void RunWindow(tl::Game& game, tl::SdlWindow& window, tl::gl::GlRenderer& gl, bool verbose) {
  gl.SetFrameBudget(1000.0 / window.refreshHz());
  tl::ConsoleOverlay overlay(game);
  WindowInput input(game, window, overlay);
  tl::FrameTimer timer;
  auto last = Clock::now();
  while (!input.quit && !game.app().quitRequested) {
    window.PollEvents(input);
    if (input.quit) break;
    if (window.minimised()) {
      // Nothing to show: sleep until something happens.
      window.WaitEvent(100);
      last = Clock::now();
      timer.Reset();
      continue;
    }
    auto now = Clock::now();
    float dt = timer.Tick(std::chrono::duration<double>(now - last).count());
    last = now;
    gl.SetOverlay(overlay.open() ? overlay.Lines() : std::vector<std::string>{}, overlay.open());
    game.Frame(dt);
    if (!gl.worldScalePinned()) {
      gl.Finish();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - now).count();
      if (gl.AddFrameCost(ms) && verbose)
        std::fprintf(stderr, "[render] world scale %.2f (median frame %.1f ms, budget %.1f ms)\n",
                     gl.worldScale(), gl.resolution().median(), gl.resolution().budgetMs());
    }
    window.Present();
    if (!window.vsync()) {
      // No vsync: hold about 120 frames per second instead of spinning.
      auto spent = Clock::now() - now;
      auto frame = std::chrono::microseconds(8333);
      if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  tl::GameOptions opt;
  std::string script;
  int benchFrames = 0;
  int autoplay = 0, runs = 1;
  std::string record;
  tl::RunMode mode = tl::RunMode::Window;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* flag) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "tidelorn: %s needs a value\n%s", flag, kUsage);
        std::exit(64);
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      std::fputs(tl::Console::HelpText(), stdout);
      return 0;
    } else if (a == "--headless") {
      mode = tl::RunMode::Headless;
    } else if (a == "--offscreen") {
      mode = tl::RunMode::Offscreen;
    } else if (a == "--data") {
      opt.dataDir = value("--data");
    } else if (a == "--seed") {
      opt.seed = std::strtoull(value("--seed"), nullptr, 10);
    } else if (a == "--lang") {
      opt.lang = value("--lang");
    } else if (a == "--screen") {
      if (!ParseScreen(value("--screen"), opt.screenWidth, opt.screenHeight)) {
        std::fprintf(stderr, "tidelorn: --screen takes WIDTHxHEIGHT\n");
        return 64;
      }
    } else if (a == "--dt") {
      opt.dt = std::strtof(value("--dt"), nullptr);
      if (!(opt.dt > 0 && opt.dt <= 1)) {
        std::fprintf(stderr, "tidelorn: --dt takes seconds between 0 and 1\n");
        return 64;
      }
    } else if (a == "--script") {
      script = value("--script");
    } else if (a == "--bench-frames") {
      char* end = nullptr;
      long n = std::strtol(value("--bench-frames"), &end, 10);
      if (!end || *end || n < 1 || n > 10000000) {
        std::fprintf(stderr, "tidelorn: --bench-frames takes a frame count of 1 or more\n");
        return 64;
      }
      benchFrames = static_cast<int>(n);
    } else if (a == "--autoplay") {
      autoplay = std::atoi(value("--autoplay"));
    } else if (a == "--runs") {
      runs = std::atoi(value("--runs"));
    } else if (a == "--record") {
      record = value("--record");
    } else if (a == "--verbose") {
      opt.verbose = true;
    } else {
      std::fprintf(stderr, "tidelorn: unknown option %s\n%s", a.c_str(), kUsage);
      return 64;
    }
  }
  opt.mode = mode;

  // The window, GL context and renderer come before the game, so the game's
  // first frame can be drawn.
  std::unique_ptr<tl::SdlWindow> window;
  std::unique_ptr<tl::gl::GlRenderer> renderer;
  tl::gl::GlRenderer* gl = nullptr;
  if (mode != tl::RunMode::Headless) {
    tl::WindowOptions wo;
    wo.offscreen = mode == tl::RunMode::Offscreen;
    wo.width = opt.screenWidth;
    wo.height = opt.screenHeight;
    std::string err;
    window = tl::SdlWindow::Open(wo, &err);
    if (!window) {
      std::fprintf(stderr, "tidelorn: %s\n", err.c_str());
      return 69;
    }
    std::unique_ptr<tl::GlyphAtlas> atlas;
    if (auto font = tl::FindUiFont(&err)) {
      atlas = tl::GlyphAtlas::Open(font->path, font->index, 1024, &err);
      if (opt.verbose && atlas) std::fprintf(stderr, "[render] font %s\n", font->path.c_str());
    }
    if (!atlas) std::fprintf(stderr, "tidelorn: texts will not show: %s\n", err.c_str());
    renderer = tl::gl::GlRenderer::Create(&tl::SdlWindow::GetProcAddress,
                                          tl::gl::GlslDialect::Desktop330, std::move(atlas), &err);
    if (!renderer) {
      std::fprintf(stderr, "tidelorn: cannot start the renderer: %s\n", err.c_str());
      return 69;
    }
    if (opt.verbose) std::fprintf(stderr, "[render] %s\n", renderer->rendererName().c_str());
    gl = renderer.get();
    opt.screenWidth = window->drawableWidth();
    opt.screenHeight = window->drawableHeight();
  }

  // Headless runs have no sound device, so their clips keep only their lengths.
  const bool withSound = mode != tl::RunMode::Headless;
  tl::Game game(opt, nullptr, withSound ? tl::OpenSdlAudio(opt.verbose) : nullptr,
                std::move(renderer), tl::MakeSceneAssets(withSound));
  if (!game.started()) {
    if (opt.verbose) std::fprintf(stderr, "[state] %s\n", game.failure().c_str());
    return 2;
  }
  if (gl) gl->SetSpriteSource(game.scene().assets.images);

  if (autoplay != 0) {
    const int rc = tl::RunAutoPlay(game, autoplay, runs, 600, record, std::cout);
    game.SendQuit();
    return rc;
  }
  tl::Console console(game, std::cout, std::cerr);
  if (script == "-") {
    console.Run(std::cin);
  } else if (!script.empty()) {
    std::ifstream in(script);
    if (!in) {
      std::fprintf(stderr, "tidelorn: cannot read %s\n", script.c_str());
      game.SendQuit();
      return 1;
    }
    console.Run(in, script);
  } else if (mode != tl::RunMode::Window && benchFrames == 0) {
    console.Run(std::cin);
  }

  if (benchFrames > 0 && !game.app().quitRequested) {
    // Start-up ends with the first frame, which the script may have drawn.
    double startupMs = -1;
    if (game.engine().time.frame == 0) {
      game.Frame();
      if (gl) gl->Finish();
      startupMs = tl::SecondsSinceProcessStart() * 1000;
    }
    if (gl && gl->firstFrameAge() >= 0) startupMs = gl->firstFrameAge() * 1000;
    Bench(game, gl, mode == tl::RunMode::Window ? window.get() : nullptr, benchFrames, startupMs);
  }
  if (mode == tl::RunMode::Window && !game.app().quitRequested)
    RunWindow(game, *window, *gl, opt.verbose);
  game.SendQuit();
  int code = console.failures() > 0 ? 1 : game.app().exitCode;
  // The renderer's GL objects go while the context still exists.
  game.SetRenderer(std::make_unique<tl::NullRenderer>());
  return code;
}
