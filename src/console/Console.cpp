#include "console/Console.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/PngWriter.h"
#include "scene/Game.h"

namespace tl {

namespace {

// Splits the rest of a line into JSON values separated by spaces; strings,
// arrays and objects may contain spaces.
std::vector<Json> ParseValues(const std::string& s, size_t pos) {
  std::vector<Json> vals;
  size_t i = pos;
  while (true) {
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    if (i >= s.size()) break;
    size_t start = i;
    int depth = 0;
    bool inString = false;
    for (; i < s.size(); ++i) {
      char c = s[i];
      if (inString) {
        if (c == '\\')
          ++i;
        else if (c == '"')
          inString = false;
        if (!inString && depth == 0) {
          ++i;
          break;
        }
        continue;
      }
      if (c == '"')
        inString = true;
      else if (c == '[' || c == '{')
        ++depth;
      else if (c == ']' || c == '}') {
        if (--depth == 0) {
          ++i;
          break;
        }
      } else if (depth == 0 && std::isspace(static_cast<unsigned char>(c)))
        break;
    }
    std::string tok = s.substr(start, i - start);
    try {
      vals.push_back(Json::parse(tok));
    } catch (const Json::exception&) {
      throw ConsoleError("not a JSON value: " + tok);
    }
  }
  return vals;
}

bool Matches(const Json& want, const Json& got) {
  if (want.is_number() && got.is_number()) {
    if (want.is_number_integer() && got.is_number_integer())
      return want.get<int64_t>() == got.get<int64_t>() ||
             (want.is_number_unsigned() && got.is_number_unsigned() &&
              want.get<uint64_t>() == got.get<uint64_t>());
    double a = want.get<double>(), b = got.get<double>();
    return std::fabs(a - b) <= 1e-4 * std::max(std::fabs(a), std::fabs(b)) || a == b;
  }
  if (want.is_array() && got.is_array()) {
    if (want.size() != got.size()) return false;
    for (size_t i = 0; i < want.size(); ++i)
      if (!Matches(want[i], got[i])) return false;
    return true;
  }
  if (want.is_object() && got.is_object()) {
    if (want.size() != got.size()) return false;
    for (auto it = want.begin(); it != want.end(); ++it)
      if (!got.contains(it.key()) || !Matches(it.value(), got[it.key()])) return false;
    return true;
  }
  return want == got;
}

float ToFloat(const Json& j, const char* what) {
  if (!j.is_number()) throw ConsoleError(std::string("expected a number for ") + what);
  return static_cast<float>(j.get<double>());
}

}  // namespace

const char* Console::HelpText() {
  return "Console commands:\n"
         "  get NAME                 print a field as JSON\n"
         "  set NAME JSON            assign a field\n"
         "  call NAME [JSON...]      run an operation; prints its result if any\n"
         "  expect NAME JSON         compare a field (or a no-argument operation's result)\n"
         "  active PATH              whether a scene object is active\n"
         "  step [N]                 run N frames (default 1)\n"
         "  wait SECONDS             run frames until that much game time has passed\n"
         "  pointer down|move X Y    primary pointer, screen pixels from the bottom left\n"
         "  pointer up               release the pointer\n"
         "  tap X Y                  pointer down this frame, up the next\n"
         "  key back                 the back key goes down this frame\n"
         "  app pause|resume|quit    application notifications\n"
         "  dump                     the game state record as JSON\n"
         "  shot FILE                PNG of the next frame (needs a renderer)\n"
         "  seed N                   reseed the random generator\n"
         "  # ...                    comment\n";
}

void Console::Error(const std::string& msg) {
  ++failures_;
  err_ << "error: " << msg << "\n";
  err_.flush();
}

void Console::RunFrames(int n) {
  for (int i = 0; i < n && !game_.app().quitRequested; ++i) game_.Frame();
}

bool Console::Execute(const std::string& rawLine) {
  std::string line = rawLine;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  size_t b = line.find_first_not_of(" \t");
  if (b == std::string::npos || line[b] == '#') return !game_.app().quitRequested;
  std::istringstream words(line.substr(b));
  std::string cmd;
  words >> cmd;
  auto rest = [&]() {
    std::string r;
    std::getline(words, r);
    return r;
  };
  Engine& e = game_.engine();
  Registry& reg = e.registry;
  try {
    if (cmd == "get") {
      std::string name;
      words >> name;
      std::string v = reg.Get(name).dump();
      out_ << name << " = " << v << "\n";
    } else if (cmd == "set") {
      std::string name;
      words >> name;
      auto vals = ParseValues(rest(), 0);
      if (vals.size() != 1) throw ConsoleError("set takes one value");
      reg.Set(name, vals[0]);
    } else if (cmd == "call") {
      std::string name;
      words >> name;
      auto result = reg.Call(name, ParseValues(rest(), 0));
      if (result) out_ << name << " -> " << result->dump() << "\n";
    } else if (cmd == "expect") {
      std::string name;
      words >> name;
      auto vals = ParseValues(rest(), 0);
      if (vals.size() != 1) throw ConsoleError("expect takes one value");
      Json got;
      if (reg.HasField(name)) {
        got = reg.Get(name);
      } else if (reg.HasOp(name)) {
        auto r = reg.Call(name, {});
        got = r ? *r : Json(nullptr);
      } else {
        throw ConsoleError("unknown name " + name);
      }
      if (!Matches(vals[0], got)) {
        ++failures_;
        out_ << "FAIL " << name << ": expected " << vals[0].dump() << ", got " << got.dump()
             << "\n";
      }
    } else if (cmd == "active") {
      std::string path;
      words >> path;
      SceneObject* o = reg.Object(path);
      out_ << path << " = " << ((o && o->activeInHierarchy()) ? "true" : "false") << "\n";
    } else if (cmd == "step") {
      int n = 1;
      if (!(words >> n)) n = 1;
      if (n < 0) throw ConsoleError("step takes a frame count of 0 or more");
      RunFrames(n);
    } else if (cmd == "wait") {
      double s;
      if (!(words >> s) || !(s >= 0)) throw ConsoleError("wait takes seconds");
      double until = e.time.time + s - 1e-9;
      while (e.time.time < until && !game_.app().quitRequested) game_.Frame();
    } else if (cmd == "pointer") {
      std::string what;
      words >> what;
      if (what == "up") {
        e.input.PointerRelease();
      } else if (what == "down" || what == "move") {
        auto vals = ParseValues(rest(), 0);
        if (vals.size() != 2) throw ConsoleError("pointer " + what + " takes X Y");
        Vec2 p{ToFloat(vals[0], "X"), ToFloat(vals[1], "Y")};
        if (what == "down")
          e.input.PointerPress(p);
        else
          e.input.PointerMove(p);
      } else {
        throw ConsoleError("pointer takes down, move or up");
      }
    } else if (cmd == "tap") {
      auto vals = ParseValues(rest(), 0);
      if (vals.size() != 2) throw ConsoleError("tap takes X Y");
      e.input.PointerPress({ToFloat(vals[0], "X"), ToFloat(vals[1], "Y")});
      RunFrames(1);
      e.input.PointerRelease();
      RunFrames(1);
    } else if (cmd == "key") {
      std::string k;
      words >> k;
      if (k != "back") throw ConsoleError("unknown key " + k);
      e.input.backDown = true;
      RunFrames(1);
    } else if (cmd == "app") {
      std::string what;
      words >> what;
      if (what == "pause")
        e.Pause(true);
      else if (what == "resume")
        e.Pause(false);
      else if (what == "quit") {
        game_.SendQuit();
        game_.app().Quit();
      } else
        throw ConsoleError("app takes pause, resume or quit");
    } else if (cmd == "dump") {
      Json j = Json::object();
      for (const auto& n : GameScene::RecordFieldNames()) j[n] = reg.Get("Data." + n);
      out_ << j.dump() << "\n";
    } else if (cmd == "shot") {
      std::string file = rest();
      size_t fb = file.find_first_not_of(" \t");
      if (fb == std::string::npos) throw ConsoleError("shot takes a file name");
      file = file.substr(fb);
      RunFrames(1);
      Image img;
      if (!game_.renderer().Capture(img)) throw ConsoleError("no renderer in this mode");
      if (!WritePng(file, img)) throw ConsoleError("cannot write " + file);
    } else if (cmd == "seed") {
      uint64_t n;
      if (!(words >> n)) throw ConsoleError("seed takes a number");
      e.random.Seed(n);
    } else if (cmd == "help") {
      out_ << HelpText();
    } else {
      throw ConsoleError("unknown command " + cmd);
    }
  } catch (const std::exception& ex) {
    Error(ex.what());
  }
  out_.flush();
  if (game_.app().quitRequested) {
    game_.SendQuit();
    return false;
  }
  return true;
}

void Console::Run(std::istream& in) {
  std::string line;
  while (std::getline(in, line))
    if (!Execute(line)) break;
}

}  // namespace tl
