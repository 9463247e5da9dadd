// tidelorn: flags, backend choice and the main loop.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "console/AutoPlay.h"
#include "console/Console.h"
#include "scene/Assets.h"
#include "scene/Game.h"

namespace {

const char kUsage[] =
    "Usage: tidelorn [options]\n"
    "  --headless          run without a window, sound device or renderer\n"
    "  --data DIR          folder for settings and pictures (default $XDG_DATA_HOME/tidelorn)\n"
    "  --seed N            seed of the random generator (default 1)\n"
    "  --lang CODE         language code instead of the system's (en, ko, ja, zh, ...)\n"
    "  --screen WxH        screen size in pixels for headless runs (default 1280x720)\n"
    "  --dt SECONDS        fixed frame time of headless runs (default 1/60)\n"
    "  --script FILE|-     run console commands from FILE, or standard input for -\n"
    "  --autoplay STAGE    let the bot play stage STAGE (2..78) and print each run\n"
    "  --runs N            runs of --autoplay (default 1)\n"
    "  --record FILE       write the bot's drags as a console script\n"
    "  --verbose           print diagnostics on standard error\n"
    "  --help              show this text\n";

bool ParseScreen(const char* s, int& w, int& h) {
  return std::sscanf(s, "%dx%d", &w, &h) == 2 && w > 0 && h > 0 && w <= 16384 && h <= 16384;
}

}  // namespace

int main(int argc, char** argv) {
  tl::GameOptions opt;
  std::string script;
  bool headless = false;
  int autoplay = 0, runs = 1;
  std::string record;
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
      headless = true;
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
  if (!headless) {
    std::fprintf(stderr, "tidelorn: this build has no window yet; use --headless\n");
    return 64;
  }
  opt.mode = tl::RunMode::Headless;

  tl::Game game(opt, nullptr, nullptr, nullptr, tl::MakeSceneAssets(false));
  if (!game.started()) {
    if (opt.verbose) std::fprintf(stderr, "[state] %s\n", game.failure().c_str());
    return 2;
  }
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
    console.Run(in);
  } else {
    console.Run(std::cin);
  }
  game.SendQuit();
  return console.failures() > 0 ? 1 : game.app().exitCode;
}
