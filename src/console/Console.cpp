/*
 * Turns text lines into calls on the game and prints the results. Run and Include read scripts and
 * pass each line to Execute, which finds the first word in the kRows table and calls that row's
 * handler with the remaining words. Handlers throw on bad input; Execute catches it, reports it
 * through Error and lets the script go on, while a mismatch in `expect` goes through Fail without
 * a throw. sources_ is the stack of running scripts, used for the position in messages and for
 * refusing include loops. Once quitRequested is set, Execute returns false and the readers stop.
 */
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
    // The scan finds only where a value ends and leaves its syntax to Json::parse: `1 "a b" [2,
    // 3]` is cut into three tokens, and an unclosed string or array runs to the end of the line
    // and is refused there.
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

// Compares an expected value with an actual one, recursing through arrays and objects so that
// numbers inside them get the same tolerance. Anything else, mixed types included, falls to the
// plain equality at the end.
bool Matches(const Json& want, const Json& got) {
  if (want.is_number() && got.is_number()) {
    if (want.is_number_integer() && got.is_number_integer())
      return want.get<int64_t>() == got.get<int64_t>() ||
             (want.is_number_unsigned() && got.is_number_unsigned() &&
              want.get<uint64_t>() == got.get<uint64_t>());
    double a = want.get<double>(), b = got.get<double>();
    // The tolerance is relative: 100 matches 100.005 (off by 0.005, allowed about 0.01) but not
    // 100.02, and 0 matches no other finite number.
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
  // from_chars skips no blanks and takes no leading plus, and comparing ptr with end refuses
  // trailing text such as `12x`. A number too large for long long sets ec and so gets the first
  // message, while 40000 gets the second.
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

Registry& Console::reg() { return game_.engine().registry; }

std::string Console::Where() const {
  if (sources_.empty()) return "";
  return sources_.back().path + ":" + std::to_string(sources_.back().line) + ": ";
}

void Console::Error(const std::string& msg) {
  ++failures_;
  err_ << Where() << "error: " << msg << "\n";
  err_.flush();
}

// Counts like an error but goes to out_, and does not throw, so the script carries on after a
// failed expectation.
void Console::Fail(const std::string& msg) {
  ++failures_;
  out_ << Where() << "FAIL " << msg << "\n";
}

void Console::RunFrames(int n) {
  for (int i = 0; i < n && !game_.app().quitRequested; ++i) game_.Frame();
}

void Console::Wait(double s) {
  // Written as !(s >= 0) so that NaN is refused along with negative values.
  if (!(s >= 0) || s > kMaxWaitSeconds)
    throw ConsoleError("wait takes from 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds)) +
                       " seconds");
  const Time& t = game_.engine().time;
  // The small slack keeps rounding in the summed frame times from costing an extra frame when the
  // total lands just under the target. With `wait 0` the target is already reached and no frame
  // runs.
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
  // The canonical form resolves links and `..`, so two spellings of one file give the same key.
  const std::string key = fs::weakly_canonical(p, ec).string();
  // Only scripts still running are compared, so including the same file twice in a row is allowed
  // while a script that reaches itself is refused.
  for (const Source& src : sources_)
    if (src.key == key) {
      std::string chain;
      for (const Source& s : sources_) chain += s.path + " -> ";
      throw ConsoleError("include loop: " + chain + p.string());
    }
  sources_.push_back({p.string(), key, 0});
  std::string line;
  while (std::getline(in, line)) {
    // back() is looked up afresh for each line because a nested include pushes onto sources_,
    // which can move its elements.
    ++sources_.back().line;
    if (!Execute(line)) break;
  }
  sources_.pop_back();
}

struct Console::Commands {
  // The words of one command line after the command's name.
  class Words {
   public:
    explicit Words(const std::string& text) : in_(text) {}
    // The next word; empty when the line has no more.
    std::string Word() {
      std::string w;
      in_ >> w;
      return w;
    }
    // Whether a next word was there and read as `v`.
    template <class T>
    bool Read(T& v) {
      return static_cast<bool>(in_ >> v);
    }
    // The rest of the line, as typed.
    std::string Rest() {
      std::string r;
      std::getline(in_, r);
      return r;
    }
    // The rest of the line without its leading and trailing blanks.
    std::string RestTrimmed() {
      const std::string r = Rest();
      const size_t b = r.find_first_not_of(" \t");
      if (b == std::string::npos) return "";
      return r.substr(b, r.find_last_not_of(" \t") - b + 1);
    }
    std::vector<Json> Values() { return ParseValues(Rest(), 0); }

   private:
    std::istringstream in_;
  };

  using Handler = void (*)(Console&, Words&);
  struct Row {
    const char* name;
    const char* usage;  // the arguments after the name, as `help` shows them
    const char* help;   // one line; "\n" starts a continuation line
    Handler run;
  };
  static const Row kRows[];

  static const Row* Find(const std::string& name);

  static void Get(Console& c, Words& w) {
    const std::string name = w.Word();
    const std::string v = c.reg().Get(name).dump();
    c.out_ << name << " = " << v << "\n";
  }

  static void Set(Console& c, Words& w) {
    const std::string name = w.Word();
    auto vals = w.Values();
    if (vals.size() != 1) throw ConsoleError("set takes one value");
    c.reg().Set(name, vals[0]);
  }

  static void Call(Console& c, Words& w) {
    const std::string name = w.Word();
    auto result = c.reg().Call(name, w.Values());
    if (result) c.out_ << name << " -> " << result->dump() << "\n";
  }

  static void Expect(Console& c, Words& w) {
    const std::string name = w.Word();
    auto vals = w.Values();
    if (vals.size() != 1) throw ConsoleError("expect takes one value");
    Registry& reg = c.reg();
    Json got;
    // A field wins over an operation of the same name. The operation is really run, with whatever
    // effects it has, and one without a result counts as null, so `expect NAME null` matches it.
    if (reg.HasField(name)) {
      got = reg.Get(name);
    } else if (reg.HasOp(name)) {
      auto r = reg.Call(name, {});
      got = r ? *r : Json(nullptr);
    } else {
      throw ConsoleError("unknown name " + name);
    }
    if (!Matches(vals[0], got))
      c.Fail(name + ": expected " + ErrorText(vals[0], kFailTextChars) + ", got " +
             ErrorText(got, kFailTextChars));
  }

  static void Active(Console& c, Words& w) {
    const std::string path = w.Word();
    SceneObject* o = c.reg().Object(path);
    c.out_ << path << " = " << ((o && o->activeInHierarchy()) ? "true" : "false") << "\n";
  }

  static void Step(Console& c, Words& w) {
    std::string n;
    // Reading the count as text first lets a missing word mean one frame, while a malformed one
    // still reaches FrameCount and is refused.
    c.RunFrames(w.Read(n) ? FrameCount(n) : 1);
  }

  static void Wait(Console& c, Words& w) {
    double s;
    if (!w.Read(s)) throw ConsoleError("wait takes seconds");
    c.Wait(s);
  }

  static void Include(Console& c, Words& w) {
    const std::string file = w.RestTrimmed();
    if (file.empty()) throw ConsoleError("include takes a file name");
    c.Include(file);
  }

  // Changes only the input state and runs no frame, so a script has to run frames with a separate
  // command, unlike with `tap`.
  static void Pointer(Console& c, Words& w) {
    Input& input = c.game_.engine().input;
    const std::string what = w.Word();
    if (what == "up") {
      input.PointerRelease();
    } else if (what == "down" || what == "move") {
      auto vals = w.Values();
      if (vals.size() != 2) throw ConsoleError("pointer " + what + " takes X Y");
      Vec2 p{ToFloat(vals[0], "X"), ToFloat(vals[1], "Y")};
      if (what == "down")
        input.PointerPress(p);
      else
        input.PointerMove(p);
    } else {
      throw ConsoleError("pointer takes down, move or up");
    }
  }

  // Both coordinates are checked before the press, so bad input leaves the pointer alone. A frame
  // runs between press and release because otherwise both would fall before the same frame; the
  // second frame runs with the pointer already up.
  static void Tap(Console& c, Words& w) {
    auto vals = w.Values();
    if (vals.size() != 2) throw ConsoleError("tap takes X Y");
    Input& input = c.game_.engine().input;
    input.PointerPress({ToFloat(vals[0], "X"), ToFloat(vals[1], "Y")});
    c.RunFrames(1);
    input.PointerRelease();
    c.RunFrames(1);
  }

  static void Key(Console& c, Words& w) {
    const std::string k = w.Word();
    if (k != "back") throw ConsoleError("unknown key " + k);
    c.game_.engine().input.backDown = true;
    c.RunFrames(1);
  }

  static void App(Console& c, Words& w) {
    const std::string what = w.Word();
    if (what == "pause") {
      c.game_.engine().Pause(true);
    } else if (what == "resume") {
      c.game_.engine().Pause(false);
    } else if (what == "quit") {
      c.game_.SendQuit();
      c.game_.app().Quit();
    } else {
      throw ConsoleError("app takes pause, resume or quit");
    }
  }

  static void Dump(Console& c, Words&) {
    Json j = Json::object();
    for (const auto& n : GameScene::RecordFieldNames()) j[n] = c.reg().Get("Data." + n);
    c.out_ << j.dump() << "\n";
  }

  static void Shot(Console& c, Words& w) {
    // A file name may hold blanks inside; only leading ones are dropped.
    std::string file = w.Rest();
    const size_t fb = file.find_first_not_of(" \t");
    if (fb == std::string::npos) throw ConsoleError("shot takes a file name");
    file = file.substr(fb);
    // A frame is run first so that the picture shows what earlier commands changed; the file name
    // is checked before it, so a missing name costs no frame.
    c.RunFrames(1);
    Image img;
    if (!c.game_.renderer().Capture(img)) throw ConsoleError("no renderer in this mode");
    if (!WritePng(file, img)) throw ConsoleError("cannot write " + file);
  }

  static void Seed(Console& c, Words& w) {
    uint64_t n;
    if (!w.Read(n)) throw ConsoleError("seed takes a number");
    c.game_.engine().random.Seed(n);
  }

  static void Help(Console& c, Words& w) {
    const std::string name = w.Word();
    if (name.empty()) {
      c.out_ << HelpText();
      return;
    }
    const Registry& reg = c.reg();
    // The name is looked up in the registry and not in kRows, so a command's own name is unknown
    // here unless a field or operation shares it.
    const std::string text = reg.HelpOf(name);
    if (text.empty() && !reg.HasField(name) && !reg.HasOp(name))
      throw ConsoleError("unknown name " + name);
    c.out_ << name << ": " << (text.empty() ? "(no description)" : text) << "\n";
  }
};

// The row order is the order of the help text and of CommandNames. The limits quoted for `step`
// and `wait` are typed out, so they must be changed along with kMaxFrames and kMaxWaitSeconds.
const Console::Commands::Row Console::Commands::kRows[] = {
    {"get", "NAME", "print a field as JSON", Get},
    {"set", "NAME JSON", "assign a field", Set},
    {"call", "NAME [JSON...]", "run an operation; prints its result if any", Call},
    {"expect", "NAME JSON", "compare a field (or a no-argument operation's result)", Expect},
    {"active", "PATH", "whether a scene object is active", Active},
    {"step", "[N]", "run N frames (default 1, at most 36000)", Step},
    {"wait", "SECONDS",
     "run frames until that much game time has passed\n(at most 600 s and 36000 frames)", Wait},
    {"pointer", "down|move|up X Y",
     "primary pointer at X Y, screen pixels from the bottom left;\n`pointer up` releases it",
     Pointer},
    {"tap", "X Y", "pointer down this frame, up the next", Tap},
    {"key", "back", "the back key goes down this frame", Key},
    {"app", "pause|resume|quit", "application notifications", App},
    {"dump", "", "the game state record as JSON", Dump},
    {"shot", "FILE", "PNG of the next frame (needs a renderer)", Shot},
    {"seed", "N", "reseed the random generator", Seed},
    {"include", "FILE", "run another script, found relative to this one", Include},
    {"help", "[NAME]", "this text, or what a field or operation is", Help},
};

const Console::Commands::Row* Console::Commands::Find(const std::string& name) {
  for (const Row& row : kRows)
    if (name == row.name) return &row;
  return nullptr;
}

std::string Console::HelpText() {
  constexpr size_t kColumn = 25;  // where the help column starts after the indent
  std::string text = "Console commands:\n";
  auto line = [&](std::string left, const char* help) {
    // Padding to 25 lines up the help column, and size() + 1 keeps at least one blank after a
    // longer entry. `pointer down|move|up X Y` has 24 characters and just fits.
    left.resize(std::max(kColumn, left.size() + 1), ' ');
    std::string rest = help;
    for (size_t nl; (nl = rest.find('\n')) != std::string::npos;) {
      text += "  " + left + rest.substr(0, nl) + "\n";
      left.assign(kColumn, ' ');
      rest.erase(0, nl + 1);
    }
    text += "  " + left + rest + "\n";
  };
  for (const Commands::Row& row : Commands::kRows)
    line(*row.usage ? std::string(row.name) + " " + row.usage : std::string(row.name), row.help);
  // Comments have no row in kRows because Execute drops them before the lookup, so their line is
  // added by hand.
  line("# ...", "comment");
  return text;
}

std::vector<std::string> Console::CommandNames() {
  std::vector<std::string> names;
  for (const Commands::Row& row : Commands::kRows) names.emplace_back(row.name);
  return names;
}

bool Console::Execute(const std::string& rawLine) {
  // A script with CRLF endings can leave a '\r' on each line, which would otherwise become part of
  // a file name.
  std::string line = rawLine;
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  size_t b = line.find_first_not_of(" \t");
  if (b == std::string::npos || line[b] == '#') return !game_.app().quitRequested;
  Commands::Words words(line.substr(b));
  try {
    const std::string cmd = words.Word();
    const Commands::Row* row = Commands::Find(cmd);
    if (!row) throw ConsoleError("unknown command " + cmd);
    // An exception derived from std::exception ends only this command: it is counted and printed,
    // and the caller goes on to the next line. Whatever the command did before throwing stays
    // done.
    row->run(*this, words);
  } catch (const std::exception& ex) {
    Error(ex.what());
  }
  out_.flush();
  // Checked after each command that ran, since the flag may also be set during frames run by
  // `step`, `tap` or `wait`, not only by `app quit`.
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
