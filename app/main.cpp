// tidelorn: flags, the run mode's backends and the main loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/BackendFactory.h"
#include "app/Bench.h"
#include "app/ExitCodes.h"
#include "app/FlagValues.h"
#include "app/Game.h"
#include "app/WindowInput.h"
#include "console/AutoPlay.h"
#include "console/Console.h"
#include "console/ConsoleOverlay.h"
#include "platform/RegularFile.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/FrameTimer.h"
#include "scene/Assets.h"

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
    "  --dt SECONDS        fixed frame time of headless and offscreen runs, 0.0001 to 1\n"
    "                      (default 1/60)\n"
    "  --script FILE|-     run console commands from FILE, or standard input for -\n"
    "  --bench-frames N    after the script, run N frames and print frame times, their\n"
    "                      ratio to a bare full-screen pass, start-up time and peak memory\n"
    "  --world-scale S     draw the world at S (0.25 to 1) of full size each way instead of\n"
    "                      choosing by measured frame times (TIDELORN_WORLD_SCALE does too)\n"
    "  --autoplay STAGE    let the bot play stage STAGE (2..78) and print each run\n"
    "  --runs N            runs of --autoplay (default 1)\n"
    "  --record FILE       write the bot's drags as a console script\n"
    "  --services URL      game services: embedded (default, in the data folder), none,\n"
    "                      or a tidelorn-server's address (also $TIDELORN_SERVICES)\n"
    "  --services-plain-http  allow plain HTTP to services on other machines\n"
    "  --verbose           print diagnostics on standard error\n"
    "  --help              show this text\n"
    "In the window: ` opens the console, F11 toggles full screen, Escape is back.\n";

struct Launch {
  // The window unless a flag asks for another mode (GameOptions' own
  // default is headless, for tests).
  Launch() { game.mode = tl::RunMode::Window; }
  tl::GameOptions game;
  std::string script;
  std::ifstream scriptFile;  // opened while reading the flags, unless "-"
  int benchFrames = 0;
  float worldScale = 0;  // 0: measured frames choose it
  int autoplay = 0;      // stage, or 0 for no bot
  int runs = 1;
  std::string record;
};

[[noreturn]] void UsageError(const std::string& message) {
  std::fprintf(stderr, "tidelorn: %s\n", tl::OneBoundedLine(message, 1024).c_str());
  std::exit(tl::kExitUsage);
}

// The value of a flag, or a usage error naming what the flag takes.
template <class T>
T Require(std::optional<T> value, const char* flag, const char* takes, const char* text) {
  if (!value) UsageError(std::string(flag) + " takes " + takes + ", not '" + text + "'");
  return *value;
}

// A script must be a readable file, found before anything starts.
void OpenScript(const std::string& path, std::ifstream& in) {
  if (path == "-") return;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec))
    UsageError("--script " + path + " is a folder, not a file of console commands");
  in.close();  // a later --script replaces an earlier one
  in.clear();
  in.open(path);
  if (!in) UsageError("--script: cannot read " + path);
}

// The bot's record must be a file that can be written, found before anything
// starts; a file that is not there yet is not left behind by the check.
void CheckRecord(const std::string& path) {
  std::string why;
  if (!tl::MissingOrRegular(path, &why)) UsageError("--record: " + why);
  std::error_code ec;
  const bool existed = std::filesystem::exists(path, ec);
  if (!std::ofstream(path, std::ios::app)) UsageError("--record: cannot write " + path);
  if (!existed) std::filesystem::remove(path, ec);
}

// The data folder as an absolute path: files shared from it and messages
// name it whatever the working folder is later.
std::string DataFolder(const std::string& value) {
  if (value.empty()) UsageError("--data takes a folder, not ''");
  std::error_code ec;
  std::string dir = std::filesystem::absolute(value, ec).lexically_normal().string();
  if (ec) UsageError("--data: cannot find the folder " + value);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

// Fills `l` from the command line; exits on --help and on a bad flag.
void ParseFlags(int argc, char** argv, Launch& l) {
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "tidelorn: %s needs a value\n%s", a.c_str(), kUsage);
        std::exit(tl::kExitUsage);
      }
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      std::fputs(tl::Console::HelpText().c_str(), stdout);
      std::exit(tl::kExitOk);
    } else if (a == "--headless") {
      l.game.mode = tl::RunMode::Headless;
    } else if (a == "--offscreen") {
      l.game.mode = tl::RunMode::Offscreen;
    } else if (a == "--data") {
      l.game.dataDir = DataFolder(value());
    } else if (a == "--seed") {
      const char* v = value();
      l.game.seed = Require(tl::ParseUnsigned64(v), "--seed",
                            "a whole number from 0 to 18446744073709551615", v);
    } else if (a == "--lang") {
      l.game.lang = value();
    } else if (a == "--screen") {
      const char* v = value();
      auto s = Require(tl::ParseScreenSize(v, 16384), "--screen",
                       "WIDTHxHEIGHT in pixels, each from 1 to 16384", v);
      l.game.screenWidth = s.width;
      l.game.screenHeight = s.height;
    } else if (a == "--dt") {
      const char* v = value();
      l.game.dt = Require(tl::ParseDecimal(v, 1e-4f, 1.0f), "--dt",
                          "a frame time in seconds from 0.0001 to 1", v);
    } else if (a == "--script") {
      l.script = value();
      OpenScript(l.script, l.scriptFile);
    } else if (a == "--bench-frames") {
      const char* v = value();
      l.benchFrames =
          static_cast<int>(Require(tl::ParseWholeNumber(v, 1, 10000000), "--bench-frames",
                                   "a frame count from 1 to 10000000", v));
    } else if (a == "--world-scale") {
      const char* v = value();
      l.worldScale = Require(tl::ParseDecimal(v, 0.25f, 1.0f), "--world-scale",
                             "a share of full size from 0.25 to 1", v);
    } else if (a == "--autoplay") {
      const char* v = value();
      l.autoplay = static_cast<int>(
          Require(tl::ParseWholeNumber(v, 2, 78), "--autoplay", "a stage from 2 to 78", v));
    } else if (a == "--runs") {
      const char* v = value();
      l.runs = static_cast<int>(
          Require(tl::ParseWholeNumber(v, 1, 100000), "--runs", "a run count from 1 to 100000", v));
    } else if (a == "--record") {
      l.record = value();
      CheckRecord(l.record);
    } else if (a == "--services") {
      l.game.services = value();
    } else if (a == "--services-plain-http") {
      l.game.allowPlainHttp = true;
    } else if (a == "--verbose") {
      l.game.verbose = true;
    } else {
      std::fprintf(stderr, "tidelorn: unknown option %s\n%s", a.c_str(), kUsage);
      std::exit(tl::kExitUsage);
    }
  }
  // The variable takes what the flag takes, and the flag wins.
  if (const char* v = std::getenv("TIDELORN_WORLD_SCALE"); v && *v) {
    const float scale = Require(tl::ParseDecimal(v, 0.25f, 1.0f), "TIDELORN_WORLD_SCALE",
                                "a share of full size from 0.25 to 1", v);
    if (l.worldScale == 0) l.worldScale = scale;
  }
}

// The interactive loop: events, one frame at the smoothed frame time, present.
// Each frame's cost, until the GPU has finished it, chooses the world's
// resolution against the display's refresh interval.
void RunWindow(tl::Game& game, tl::SdlWindow& window, tl::gl::GlRenderer& gl, bool verbose) {
  using Clock = std::chrono::steady_clock;
  gl.SetFrameBudget(1000.0 / window.refreshHz());
  tl::ConsoleOverlay overlay(game);
  tl::WindowInput input(game, window, overlay);
  tl::FrameTimer timer;
  auto last = Clock::now();
  while (!input.quit() && !game.app().quitRequested) {
    window.PollEvents(input);
    if (input.quit()) break;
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
  Launch l;
  ParseFlags(argc, argv, l);
  const tl::RunMode mode = l.game.mode;

  // Declared before the game, so the window and its GL context outlive the
  // renderer the game is handed.
  tl::Backends backends;
  auto factory = tl::BackendFactory::Create(mode);
  std::string err;
  if (!factory->OpenStore(l.game, backends, &err)) {
    factory->ReportStartupFailure(err, backends);
    return tl::kExitStartup;
  }
  if (!factory->OpenDevices(l.game, backends, &err)) {
    std::fprintf(stderr, "tidelorn: %s\n", err.c_str());
    return tl::kExitUnavailable;
  }
  factory->OpenServices(l.game, backends);
  tl::gl::GlRenderer* gl = backends.gl;
  if (gl && l.worldScale > 0) gl->PinWorldScale(l.worldScale);
  tl::Game game(l.game, std::move(backends.store), std::move(backends.audio),
                std::move(backends.renderer), tl::MakeSceneAssets(backends.sound),
                std::move(backends.share), backends.services);
  if (!game.started()) {
    factory->ReportStartupFailure(game.failure(), backends);
    return tl::kExitStartup;
  }
  if (gl) gl->SetSpriteSource(game.scene().assets.images);

  if (l.autoplay != 0) {
    const int rc = tl::RunAutoPlay(game, l.autoplay, l.runs, 600, l.record, std::cout);
    game.SendQuit();
    return rc;
  }
  tl::Console console(game, std::cout, std::cerr);
  if (l.script == "-" || (l.script.empty() && mode != tl::RunMode::Window && l.benchFrames == 0)) {
    console.Run(std::cin);
  } else if (!l.script.empty()) {
    console.Run(l.scriptFile, l.script);
  }
  if (l.benchFrames > 0)
    tl::RunBench(game, gl, mode == tl::RunMode::Window ? backends.window.get() : nullptr,
                 l.benchFrames);
  if (mode == tl::RunMode::Window && !game.app().quitRequested)
    RunWindow(game, *backends.window, *gl, l.game.verbose);
  game.SendQuit();
  return console.failures() > 0 ? tl::kExitScriptFailed : game.app().exitCode;
}
