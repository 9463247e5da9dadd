#include "console/Console.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

#include "app/Game.h"
#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/PngWriter.h"

namespace tl {

namespace {

// The text of values shown in a failed expectation: long enough for the
// longest record lists, but never a whole pasted value.
constexpr size_t kFailTextChars = 2000;

// Splits the rest of a line into JSON values separated by spaces; strings,
// arrays and objects may contain spaces. A value nested deeper than
// Console::kMaxValueDepth is refused before it is parsed, so neither the parse
// nor any later use of the value recurses without bound.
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
      else if (c == '[' || c == '{') {
        if (++depth > Console::kMaxValueDepth)
          throw ConsoleError("a value nested deeper than " +
                             std::to_string(Console::kMaxValueDepth) + " levels");
      } else if (c == ']' || c == '}') {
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
      throw ConsoleError("not a JSON value: " + ErrorText(tok));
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

// A frame count: a whole number from 0 to Console::kMaxFrames.
int FrameCount(const std::string& word) {
  long long n = -1;
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, n);
  if (ec != std::errc() || ptr != end || n < 0)
    throw ConsoleError("step takes a frame count of 0 or more, not " + ErrorText(word));
  if (n > Console::kMaxFrames)
    throw ConsoleError("step takes at most " + std::to_string(Console::kMaxFrames) +
                       " frames at a time");
  return static_cast<int>(n);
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
         "  step [N]                 run N frames (default 1, at most 36000)\n"
         "  wait SECONDS             run frames until that much game time has passed\n"
         "                           (at most 600 s and 36000 frames)\n"
         "  pointer down|move X Y    primary pointer, screen pixels from the bottom left\n"
         "  pointer up               release the pointer\n"
         "  tap X Y                  pointer down this frame, up the next\n"
         "  key back                 the back key goes down this frame\n"
         "  app pause|resume|quit    application notifications\n"
         "  dump                     the game state record as JSON\n"
         "  shot FILE                PNG of the next frame (needs a renderer)\n"
         "  seed N                   reseed the random generator\n"
         "  include FILE             run another script, found relative to this one\n"
         "  help [NAME]              this text, or what a field or operation is\n"
         "  # ...                    comment\n";
}

std::string Console::Where() const {
  if (sources_.empty()) return "";
  return sources_.back().path + ":" + std::to_string(sources_.back().line) + ": ";
}

void Console::Error(const std::string& msg) {
  ++failures_;
  err_ << Where() << "error: " << msg << "\n";
  err_.flush();
}

void Console::Fail(const std::string& msg) {
  ++failures_;
  out_ << Where() << "FAIL " << msg << "\n";
}

void Console::RunFrames(int n) {
  for (int i = 0; i < n && !game_.app().quitRequested; ++i) game_.Frame();
}

void Console::Wait(double s) {
  if (!(s >= 0) || s > kMaxWaitSeconds)
    throw ConsoleError("wait takes from 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds)) +
                       " seconds");
  const Time& t = game_.engine().time;
  const double until = t.time + s - 1e-9;
  for (int frames = 0; t.time < until && !game_.app().quitRequested; ++frames) {
    // A clock that stands still or crawls would otherwise hold the script forever.
    if (frames == kMaxFrames) {
      std::ostringstream msg;
      msg << "wait gave up after " << kMaxFrames << " frames with " << (until - t.time)
          << " s of game time still to go";
      throw ConsoleError(msg.str());
    }
    game_.Frame();
  }
}

void Console::Include(const std::string& file) {
  namespace fs = std::filesystem;
  // Relative to the including script's folder; from standard input or a typed
  // line, relative to the working folder.
  fs::path p(file);
  if (p.is_relative() && !sources_.empty() && !sources_.back().key.empty())
    p = fs::path(sources_.back().path).parent_path() / p;
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) throw ConsoleError("include: no such file " + p.string());
  std::ifstream in(p);
  if (!in) throw ConsoleError("include: cannot read " + p.string());
  const std::string key = fs::weakly_canonical(p, ec).string();
  for (const Source& src : sources_)
    if (src.key == key) {
      std::string chain;
      for (const Source& s : sources_) chain += s.path + " -> ";
      throw ConsoleError("include loop: " + chain + p.string());
    }
  sources_.push_back({p.string(), key, 0});
  std::string line;
  while (std::getline(in, line)) {
    ++sources_.back().line;
    if (!Execute(line)) break;
  }
  sources_.pop_back();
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
      if (!Matches(vals[0], got))
        Fail(name + ": expected " + ErrorText(vals[0], kFailTextChars) + ", got " +
             ErrorText(got, kFailTextChars));
    } else if (cmd == "active") {
      std::string path;
      words >> path;
      SceneObject* o = reg.Object(path);
      out_ << path << " = " << ((o && o->activeInHierarchy()) ? "true" : "false") << "\n";
    } else if (cmd == "step") {
      std::string n;
      RunFrames((words >> n) ? FrameCount(n) : 1);
    } else if (cmd == "wait") {
      double s;
      if (!(words >> s)) throw ConsoleError("wait takes seconds");
      Wait(s);
    } else if (cmd == "include") {
      std::string file = rest();
      const size_t fb = file.find_first_not_of(" \t");
      const size_t fe = file.find_last_not_of(" \t");
      if (fb == std::string::npos) throw ConsoleError("include takes a file name");
      Include(file.substr(fb, fe - fb + 1));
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
      std::string name;
      words >> name;
      if (name.empty()) {
        out_ << HelpText();
      } else {
        std::string text = reg.HelpOf(name);
        if (text.empty() && !reg.HasField(name) && !reg.HasOp(name))
          throw ConsoleError("unknown name " + name);
        out_ << name << ": " << (text.empty() ? "(no description)" : text) << "\n";
      }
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

bool Console::Run(std::istream& in, const std::string& path) {
  std::error_code ec;
  std::string key;
  if (!path.empty()) key = std::filesystem::weakly_canonical(path, ec).string();
  sources_.push_back({path.empty() ? "<stdin>" : path, key, 0});
  bool running = true;
  std::string line;
  while (running && std::getline(in, line)) {
    ++sources_.back().line;
    running = Execute(line);
  }
  sources_.pop_back();
  return running;
}

}  // namespace tl
