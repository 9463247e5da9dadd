// The web build's entry: the game on the page's canvas, driven by the
// browser's animation frames. The page (web/tidelorn.js) has already brought
// the data folder back from IndexedDB, sized the canvas and chosen the flags:
//   --data DIR --lang CODE --services embedded|none|URL [--seed N] [--verbose]
// Input, the page's visibility and the console reach the game through the
// tl_web_* functions below; nothing here runs on a thread of its own.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "console/Console.h"
#include "console/ConsoleOverlay.h"
#include "platform/Ui.h"
#include "platform/desktop/DesktopApplication.h"
#include "platform/gl/GlRenderer.h"
#include "platform/sdl/FrameTimer.h"
#include "platform/stb/StbGlyphRasterizer.h"
#include "platform/store/SettingsFile.h"
#include "platform/web/WebAudioDevice.h"
#include "platform/web/WebClipMaker.h"
#include "platform/web/WebHttpClient.h"
#include "platform/web/WebShare.h"
#include "scene/Assets.h"
#include "state/GameConfig.h"

namespace tl {
namespace {

constexpr int kGlyphAtlasSize = 2048;              // as on the desktop
constexpr const char* kFontPath = "/font/ui.ttf";  // embedded at link time

struct WebGame {
  std::unique_ptr<WebClipMaker> clips;
  gl::GlRenderer* gl = nullptr;
  std::unique_ptr<Game> game;
  std::unique_ptr<ConsoleOverlay> overlay;
  std::ostringstream consoleOut;
  std::unique_ptr<Console> console;
  FrameTimer timer;
  double last = 0;  // ms, emscripten_get_now
  size_t urlsOpened = 0;
  std::string lastPicture;
  bool fieldFocused = false;
  bool paused = false;
  bool held = false;        // frames stopped for a still picture (tests)
  bool saveFailed = false;  // the last write to IndexedDB was refused
  uint64_t frames = 0;
};

WebGame* web = nullptr;

// Tells the page the game cannot start; it shows `text` over the canvas.
void ReportFailure(const std::string& text) {
  std::fprintf(stderr, "tidelorn: %s\n", text.c_str());
  EM_ASM({ Module.tlFailed(UTF8ToString($0)); }, text.c_str());
}

void AfterFrame(double costMs) {
  Game& g = *web->game;
  // Addresses the game opened go to a new tab (DesktopApplication records
  // them when it launches nothing).
  auto& app = static_cast<DesktopApplication&>(g.app());
  for (; web->urlsOpened < app.openedUrls.size(); ++web->urlsOpened)
    EM_ASM({ Module.tlOpenUrl(UTF8ToString($0)); }, app.openedUrls[web->urlsOpened].c_str());
  // A picture the picture menu saved is handed to the browser's downloads.
  const Json saved = g.engine().registry.Get("UI_Control.lastSavedPicture");
  if (saved.is_string() && saved.get<std::string>() != web->lastPicture) {
    web->lastPicture = saved.get<std::string>();
    if (!web->lastPicture.empty())
      EM_ASM({ Module.tlDownloadFile(UTF8ToString($0)); }, web->lastPicture.c_str());
  }
  // A focused input field brings up the phone's keyboard.
  const bool focused = g.engine().ui.focusedField != nullptr;
  if (focused != web->fieldFocused) {
    web->fieldFocused = focused;
    EM_ASM({ Module.tlTextInput($0); }, focused ? 1 : 0);
  }
  EM_ASM({ Module.tlAfterFrame($0); }, costMs);
}

void Frame() {
  if (web->paused || web->held) {
    web->last = emscripten_get_now();
    return;
  }
  const double now = emscripten_get_now();
  const float dt = web->timer.Tick((now - web->last) / 1000.0);
  web->last = now;
  // The clips are made one a frame once the first frame is up.
  if (web->clips && web->frames > 0) web->clips->Step();
  gl::GlRenderer& gl = *web->gl;
  gl.SetOverlay(web->overlay->open() ? web->overlay->Lines() : std::vector<std::string>{},
                web->overlay->open());
  web->game->Frame(dt);
  double cost = emscripten_get_now() - now;
  const bool measuring = EM_ASM_INT({ return Module.tlMeasuring ? 1 : 0; });
  if (!gl.worldScalePinned() || measuring) {
    gl.Finish();
    // WebGL's finish does not wait for the GPU; reading a pixel back does.
    if (measuring)
      EM_ASM({ GLctx.readPixels(0, 0, 1, 1, GLctx.RGBA, GLctx.UNSIGNED_BYTE, new Uint8Array(4)); });
    cost = emscripten_get_now() - now;
    if (!gl.worldScalePinned()) gl.AddFrameCost(cost);
  }
  ++web->frames;
  AfterFrame(cost);
}

struct Flags {
  GameOptions game;
  bool ok = true;
};

Flags ParseFlags(int argc, char** argv) {
  Flags f;
  f.game.mode = RunMode::Headless;  // launches nothing itself: see AfterFrame
  f.game.dataDir = "/data";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--data") {
      f.game.dataDir = v;
    } else if (a == "--lang") {
      f.game.lang = v;
    } else if (a == "--services") {
      f.game.services = v;
    } else if (a == "--seed") {
      f.game.seed = std::strtoull(v.c_str(), nullptr, 10);
    } else if (a == "--verbose") {
      f.game.verbose = v == "1";
    } else {
      f.ok = false;
    }
  }
  return f;
}

bool Start(int argc, char** argv) {
  Flags flags = ParseFlags(argc, argv);
  GameOptions& o = flags.game;
  int w = 0, h = 0;
  emscripten_get_canvas_element_size("#canvas", &w, &h);
  o.screenWidth = w > 0 ? w : 1280;
  o.screenHeight = h > 0 ? h : 720;

  SettingsFile file = OpenSettingsFile(o.dataDir);
  if (!file.store) {
    ReportFailure("cannot start: " + file.error);
    return false;
  }
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = false;
  attrs.depth = true;
  attrs.stencil = false;
  attrs.antialias = false;
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context("#canvas", &attrs);
  if (ctx <= 0 || emscripten_webgl_make_context_current(ctx) != EMSCRIPTEN_RESULT_SUCCESS) {
    ReportFailure("cannot start: this browser gives the page no WebGL 2");
    return false;
  }
  std::string err;
  auto atlas = OpenStbAtlas(kFontPath, kGlyphAtlasSize, &err);
  if (!atlas) std::fprintf(stderr, "tidelorn: texts will not show: %s\n", err.c_str());
  auto renderer = gl::GlRenderer::Create(
      [](const char* name) { return emscripten_webgl_get_proc_address(name); },
      gl::GlslDialect::Es300, std::move(atlas), &err);
  if (!renderer) {
    ReportFailure("cannot start the renderer: " + err);
    return false;
  }
  web->gl = renderer.get();

  ServiceSettings s;
  s.dataDir = o.dataDir;
  s.services = o.services;
  s.couponUrl = GameConfig::FromEnvironment().CouponServiceURL;
  const bool verbose = o.verbose;
  ServicesMaker services = [s, verbose](MainLoopQueue& mainLoop) {
    std::string why;
    ServiceBackends b =
        MakeServiceBackends(s, mainLoop, std::make_unique<WebHttpClient>(mainLoop), &why);
    if (!why.empty() && verbose) std::fprintf(stderr, "[services] unavailable: %s\n", why.c_str());
    return b;
  };

  // The scene's looks come from the art module as on the desktop; its clips
  // from the maker on this loop.
  SceneAssets assets = MakeSceneAssets(false);
  web->clips = std::make_unique<WebClipMaker>();
  assets.clips = [clips = web->clips.get()](const std::string& n) { return clips->Get(n); };
  web->game = std::make_unique<Game>(o, std::move(file.store), std::make_unique<WebAudioDevice>(),
                                     std::move(renderer), std::move(assets),
                                     std::make_unique<WebShare>(), services);
  if (!web->game->started()) {
    ReportFailure("cannot start: " + web->game->failure() + ". The saved game was left untouched.");
    return false;
  }
  web->gl->SetSpriteSource(web->game->scene().assets.images);
  web->gl->SetFrameBudget(1000.0 / 60.0);
  // A refused save tells the page too, which keeps its own notice of it.
  web->overlay = std::make_unique<ConsoleOverlay>(*web->game);
  web->console = std::make_unique<Console>(*web->game, web->consoleOut, web->consoleOut);
  web->last = emscripten_get_now();
  return true;
}

Vec2 FromPage(float x, float y) {
  return {x, static_cast<float>(web->game->engine().screen.height) - y};
}

}  // namespace
}  // namespace tl

using tl::web;

int main(int argc, char** argv) {
  web = new tl::WebGame();
  if (!tl::Start(argc, argv)) return 2;
  EM_ASM({ Module.tlStarted(); });
  // Rendered on the browser's animation frames; main returns and the
  // runtime stays.
  emscripten_set_main_loop(tl::Frame, 0, 0);
  return 0;
}

extern "C" {

// Runs one console line as --script does; returns what the console printed.
EMSCRIPTEN_KEEPALIVE const char* tl_web_console(const char* line) {
  static std::string result;
  if (!web || !web->console) return "";
  web->consoleOut.str("");
  web->consoleOut.clear();
  web->console->Execute(line);
  result = web->consoleOut.str();
  EM_ASM({ Module.tlAfterFrame(-1); });  // persists what the line changed
  return result.c_str();
}

EMSCRIPTEN_KEEPALIVE int tl_web_console_failures() {
  return web && web->console ? web->console->failures() : 0;
}

// The primary pointer in canvas pixels, origin top left: 0 down, 1 move, 2 up.
EMSCRIPTEN_KEEPALIVE void tl_web_pointer(int kind, float x, float y) {
  if (!web || !web->game) return;
  tl::Input& in = web->game->engine().input;
  const tl::Vec2 p = tl::FromPage(x, y);
  if (kind == 0) {
    in.PointerPress(p);
  } else if (kind == 1) {
    in.PointerMove(p);
  } else {
    in.PointerMove(p);
    in.PointerRelease();
  }
}

EMSCRIPTEN_KEEPALIVE void tl_web_wheel(float notches) {
  if (web && web->game) web->game->engine().input.wheel += notches;
}

// Keys: 0 back (Escape, the browser's back), 1 the console, 2 Enter,
// 3 Backspace, 4 Up, 5 Down, 6 Left, 7 Right, 8 Home, 9 End, 10 Delete.
EMSCRIPTEN_KEEPALIVE void tl_web_key(int key) {
  if (!web || !web->game) return;
  tl::ConsoleOverlay& overlay = *web->overlay;
  tl::UiInputField* field = web->game->engine().ui.focusedField;
  const bool console = overlay.open();
  switch (key) {
    case 0:
      if (console)
        overlay.Close();
      else
        web->game->engine().input.backDown = true;
      break;
    case 1:
      overlay.Toggle();
      break;
    case 2:
      if (console) {
        overlay.Submit();
      } else if (field) {
        // Enter ends the edit as leaving the field would.
        field->focused = false;
        web->game->engine().ui.focusedField = nullptr;
        for (auto& f : field->onEndEdit) f(field->text);
      }
      break;
    case 3:
      if (console)
        overlay.Backspace();
      else if (field)
        field->Backspace();
      break;
    case 4:
      if (console) overlay.HistoryUp();
      break;
    case 5:
      if (console) overlay.HistoryDown();
      break;
    case 6:
      if (!console && field) field->CaretLeft();
      break;
    case 7:
      if (!console && field) field->CaretRight();
      break;
    case 8:
      if (!console && field) field->CaretHome();
      break;
    case 9:
      if (!console && field) field->CaretEnd();
      break;
    case 10:
      if (!console && field) field->Delete();
      break;
    default:
      break;
  }
}

EMSCRIPTEN_KEEPALIVE void tl_web_text(const char* utf8) {
  if (!web || !web->game) return;
  if (web->overlay->open())
    web->overlay->Type(utf8);
  else if (tl::UiInputField* f = web->game->engine().ui.focusedField)
    f->Type(utf8);
}

// The canvas's backing size changed (pixels).
EMSCRIPTEN_KEEPALIVE void tl_web_resize(int w, int h) {
  if (web && web->game && w > 0 && h > 0) web->game->engine().screen = {w, h};
}

// The page went hidden (1) or came back (0): the application's pause.
EMSCRIPTEN_KEEPALIVE void tl_web_pause(int paused) {
  if (!web || !web->game || web->paused == (paused != 0)) return;
  web->paused = paused != 0;
  web->game->engine().Pause(web->paused);
  if (!web->paused) {
    web->timer.Reset();
    web->last = emscripten_get_now();
  }
  EM_ASM({ Module.tlAfterFrame(-1); });  // the pause saves: keep it now
}

// The browser refused to keep the data folder (`why`), or kept it after a
// refusal: the player sees the failed-save notice the desktop shows.
EMSCRIPTEN_KEEPALIVE void tl_web_save_result(int kept, const char* why) {
  if (!web || !web->game) return;
  if (!kept || web->saveFailed) web->game->engine().saveStatus.Note(kept != 0, why);
  web->saveFailed = !kept;
}

// Pins the world's resolution (0 < scale <= 1), or lets frame costs choose
// it again (0).
EMSCRIPTEN_KEEPALIVE void tl_web_world_scale(float scale) {
  if (web && web->gl) web->gl->PinWorldScale(scale);
}

// Stops drawing new frames (1) so that the last one stays on the page, or
// goes on (0). The game's clock does not run meanwhile.
EMSCRIPTEN_KEEPALIVE void tl_web_hold(int held) {
  if (web) web->held = held != 0;
}

// The screen rectangle [x, y, w, h] (pixels, from the bottom left) of the
// first active UI object called `name`, as JSON; "null" when none shows.
EMSCRIPTEN_KEEPALIVE const char* tl_web_ui_rect(const char* name) {
  static std::string result;
  result = "null";
  if (!web || !web->game) return result.c_str();
  tl::Engine& e = web->game->engine();
  for (const auto& o : e.scene.objects())
    if (o->name == name && o->activeInHierarchy() && o->GetComponent<tl::RectTransform>()) {
      const tl::UiRect r = e.ui.ScreenRect(*o);
      result = tl::Json::array({r.x, r.y, r.w, r.h}).dump();
      break;
    }
  return result.c_str();
}

}  // extern "C"
