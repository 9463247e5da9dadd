/*
 * Runs console commands against a started game in this process and checks what they print, how
 * many failures they count and what they change. The console tests build a ConsoleGame, feed it
 * single lines through Execute or whole scripts through Run, then read its two text streams and
 * the game's state. Errors go to one stream and failed expectations to the other, and the failure
 * count adds up over a console's life even when a test empties the streams. The handler tests
 * compare names used by buttons and delayed calls with the registry, and one help test also reads
 * the script folders of the source tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "TestSupport.h"
#include "app/Game.h"
#include "console/Console.h"
#include "scene/HandlerNames.h"

namespace tl {
namespace {

// A started game on an in-memory store with a console whose output and
// errors are kept.
struct ConsoleGame {
  explicit ConsoleGame(float dt = 1.0f / 60.0f) {
    GameOptions o;
    o.dataDir = dir.str();
    o.dt = dt;
    game = std::make_unique<Game>(o, std::make_unique<MemoryStore>());
    console = std::make_unique<Console>(*game, out, err);
  }
  // Runs `text` as a script named `path` (no file needs to exist there).
  void Script(const std::string& text, const std::string& path = "") {
    std::istringstream in(text);
    console->Run(in, path);
  }
  // Parent folders are made first because ofstream does not create them. The stream is a
  // temporary, so the file is flushed and closed when the statement ends and can be read at once.
  void Write(const std::string& rel, const std::string& text) {
    std::filesystem::create_directories((dir.path / rel).parent_path());
    std::ofstream(dir.path / rel) << text;
  }
  std::string Path(const std::string& rel) const { return (dir.path / rel).string(); }
  // Member order matters: members are destroyed in reverse, so the console goes before the streams
  // and the game it was given, and the folder is removed last.
  test::TempDir dir;
  std::unique_ptr<Game> game;
  std::ostringstream out, err;
  std::unique_ptr<Console> console;
};

// Builds nested arrays: Nested(3, "1") is [[[1]]], and an empty inner gives brackets alone.
std::string Nested(int depth, const std::string& inner = "") {
  return std::string(static_cast<size_t>(depth), '[') + inner +
         std::string(static_cast<size_t>(depth), ']');
}

TEST(HandlerNames, EveryNameTheSceneBindsOrCallsByNameIsRegistered) {
  ConsoleGame g;
  for (const HandlerUse& u : UnboundHandlerNames(g.game->engine()))
    ADD_FAILURE() << u.name << " used by " << u.user;
}

TEST(HandlerNames, AMisspeltButtonHandlerIsReportedWithItsButton) {
  ConsoleGame g;
  Engine& e = g.game->engine();
  SceneObject* menu = g.game->scene().canvas->Find("Main_Menu");
  ASSERT_NE(menu, nullptr);
  SceneObject* b = e.scene.Create("TypoBtn", menu);
  // One registered name and one misspelt name on the same button: only the second may be listed,
  // so the check has to look at each handler, not just the first.
  b->AddComponent<UiButton>()->onClick = {"UI_Control.AquariumMenuBtn", "UI_Control.AquariumBtn"};
  const auto unbound = UnboundHandlerNames(e);
  ASSERT_EQ(unbound.size(), 1u);
  EXPECT_EQ(unbound[0].name, "UI_Control.AquariumBtn");
  EXPECT_EQ(unbound[0].user, "Canvas/Main_Menu/TypoBtn");
#ifndef NDEBUG
  // Debug builds stop with an exception, while builds with NDEBUG only print the name and go on,
  // so each kind of build tests its own branch.
  EXPECT_THROW(CheckHandlerNames(e), std::logic_error);
#else
  testing::internal::CaptureStderr();
  CheckHandlerNames(e);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("UI_Control.AquariumBtn"),
            std::string::npos);
#endif
}

TEST(HandlerNames, StrictNamesRefuseAnUnknownNameAtTheCallButNotAPendingOne) {
  test::EngineFixture f;
  Registry& r = f.engine.registry;
  r.AddAction("Known.Op", [] {});
  r.strictNames = true;
  r.pendingNames = {"Later.Op"};
  // Nothing advances the clock in this test, so the exception expected for Known.Typo must come
  // from Invoke itself and not from the delayed call one second later.
  EXPECT_NO_THROW(f.engine.scheduler.Invoke("Known.Op", 1));
  EXPECT_NO_THROW(f.engine.scheduler.Invoke("Later.Op", 1));
  EXPECT_THROW(f.engine.scheduler.Invoke("Known.Typo", 1), std::logic_error);
  EXPECT_THROW(r.CallQuiet("Known.Typo"), std::logic_error);
  EXPECT_NO_THROW(r.CallQuiet("Later.Op"));
  // Without strict names an unknown name only reports.
  r.strictNames = false;
  std::string reported;
  r.onError = [&](const std::string& m) { reported = m; };
  r.CallQuiet("Known.Typo");
  EXPECT_NE(reported.find("Known.Typo"), std::string::npos);
}

// A deeply nested or huge argument is refused with a short error, and never
// crashes the console by recursing through it.
TEST(ConsoleBounds, NestedAndHugeValuesGiveShortErrors) {
  const std::string deep = Nested(100000);
  const std::string longText = "\"" + std::string(100000, 'x') + "\"";
  struct Case {
    std::string line, error;
  };
  // The rows with 65 and 64 brackets pin the limit: 65 is refused for its depth, while 64 is
  // parsed and then refused for its type. The run of '{' is not valid JSON at all, yet the depth
  // is reported first.
  const Case cases[] = {
      {"set Data.fishCoin " + deep, "nested deeper than 64 levels"},
      {"expect Data.fishCoin " + deep, "nested deeper than 64 levels"},
      {"set Data.FishLevelCount_List [" + deep + "]", "nested deeper than 64 levels"},
      {"call Store.SetInt \"k\" " + Nested(65, "1"), "nested deeper than 64 levels"},
      {"set Data.fishCoin " + Nested(64, "1"), "expected an integer, got [[[["},
      {"set Data.fishCoin " + longText, "expected an integer, got \"xxxx"},
      {"set Data.fishCoin " + std::string(100000, '{'), "nested deeper than 64 levels"},
      {"set Data.fishCoin " + std::string(100000, 'z'), "not a JSON value: zzzz"},
  };
  // A fresh game for each row keeps the failure count at exactly 1 and the purse at its starting
  // 3000, which shows that a refused set changed nothing.
  for (const Case& c : cases) {
    ConsoleGame g;
    g.console->Execute(c.line);
    const std::string err = g.err.str();
    EXPECT_EQ(g.console->failures(), 1) << c.error;
    EXPECT_NE(err.find(c.error), std::string::npos) << err.substr(0, 300);
    EXPECT_LT(err.size(), 400u) << c.error;
    EXPECT_EQ(g.game->scene().ctx.data.fishCoin, 3000) << c.error;
  }
}

TEST(ConsoleBounds, AFailedExpectationShowsAWholeRecordListButNotAPastedFlood) {
  ConsoleGame g;
  g.console->Execute("expect Data.FishLevelCount_List [1]");
  EXPECT_NE(g.out.str().find("got [3,2,0,"), std::string::npos);
  EXPECT_NE(g.out.str().find(",0]"), std::string::npos);  // the list's end is shown
  g.out.str("");
  g.console->Execute("expect Data.fishCoin \"" + std::string(100000, 'x') + "\"");
  EXPECT_EQ(g.console->failures(), 2);
  // The bound is looser than the 400 characters allowed for errors above, as a whole level list
  // has to fit in this message, but 100,000 pasted characters must still be cut.
  EXPECT_LT(g.out.str().size(), 2200u);
}

TEST(ConsoleBounds, StepAndWaitRefuseWhatTheyCannotFinishAndRunNothing) {
  // 36001 is one more than Console::kMaxFrames. At the default 1/60 s per frame, 36000 frames last
  // 600 s, so a wait of 601 could not finish within them.
  const char* refused[] = {"step 36001", "step 99999999999", "step -1",  "step 5x",    "step abc",
                           "wait 601",   "wait -1",          "wait nan", "wait 1e300", "wait"};
  for (const char* line : refused) {
    ConsoleGame g;
    g.console->Execute(line);
    EXPECT_EQ(g.console->failures(), 1) << line;
    // Frame 0 shows that the line was refused before any frame ran, not stopped part of the way.
    EXPECT_EQ(g.game->engine().time.frame, 0u) << line;
    EXPECT_NE(g.err.str().find("error: "), std::string::npos) << line;
  }
  ConsoleGame g;
  g.console->Execute("step 3");
  g.console->Execute("wait 0.5");
  EXPECT_EQ(g.console->failures(), 0) << g.err.str();
  // Half a second at 1/60 s per frame is 30 frames, on top of the 3 stepped.
  EXPECT_EQ(g.game->engine().time.frame, 3u + 30u);
}

TEST(ConsoleBounds, WaitGivesUpWhenTheClockCrawls) {
  // At a millionth of a second per frame, one second needs 1,000,000 frames; the 36000 allowed
  // cover only 0.036 s, so the wait must give up.
  ConsoleGame g(1e-6f);
  g.console->Execute("wait 1");
  EXPECT_EQ(g.console->failures(), 1);
  EXPECT_NE(g.err.str().find("wait gave up after 36000 frames"), std::string::npos) << g.err.str();
  EXPECT_EQ(g.game->engine().time.frame, static_cast<uint64_t>(Console::kMaxFrames));
}

// Every record field answers `help NAME` with its line of the record table.
TEST(ConsoleHelp, RecordFieldsDescribeThemselvesAndUnknownNamesAreErrors) {
  ConsoleGame g;
  for (const DataFieldInfo& f : DataFieldInfos()) {
    g.out.str("");
    g.console->Execute(std::string("help Data.") + f.name);
    EXPECT_EQ(g.out.str(), std::string("Data.") + f.name + ": " + f.help + "\n");
  }
  g.console->Execute("help Data.noSuchField");
  EXPECT_EQ(g.console->failures(), 1);
}

// The operation names the console scripts reach with `call` or `expect`, each
// with the first place that uses it ("tests/scripts/x.txt:12").
std::map<std::string, std::string> ScriptNameUses() {
  namespace fs = std::filesystem;
  const fs::path root(TIDELORN_SOURCE_DIR);
  std::map<std::string, std::string> uses;
  for (const char* dir : {"tests/scripts", "tests/services/scripts"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      if (entry.path().extension() != ".txt") continue;
      std::ifstream in(entry.path());
      std::string line;
      for (int n = 1; std::getline(in, line); ++n) {
        std::istringstream words(line);
        std::string cmd, name;
        words >> cmd >> name;
        // Only the first two words count, so a line starting with # is passed over. emplace keeps
        // the entry already there, and the folder walk has no fixed file order, so the place named
        // for a shared operation may differ between machines.
        if (cmd == "call" || cmd == "expect")
          uses.emplace(name, fs::relative(entry.path(), root).string() + ":" + std::to_string(n));
      }
    }
  }
  return uses;
}

// `help NAME` explains every operation that something other than the
// developer's typing reaches by name: a button's handler, a delayed call, and
// what the scripts call or expect. A name a script uses that the game does not
// register at all is reported too.
TEST(ConsoleHelp, EveryOperationAButtonAScheduleOrAScriptUsesHasHelp) {
  ConsoleGame g;
  const Registry& r = g.game->engine().registry;
  std::vector<HandlerUse> uses = HandlerUses(g.game->engine());
  const std::map<std::string, std::string> scripted = ScriptNameUses();
  // Without this, folders holding no usable script lines would let the test pass with nothing
  // checked.
  ASSERT_FALSE(scripted.empty());
  for (const auto& [name, where] : scripted) {
    if (r.HasField(name)) continue;
    if (!r.HasOp(name))
      ADD_FAILURE() << name << " (" << where << ") is no field or operation of the game";
    else
      uses.push_back({name, where});
  }
  // Keyed by name, so an operation used in several places is reported once, with its first user.
  std::map<std::string, std::string> missing;
  for (const HandlerUse& u : uses)
    if (r.HasOp(u.name) && r.HelpOf(u.name).empty()) missing.emplace(u.name, u.user);
  for (const auto& [name, user] : missing) ADD_FAILURE() << name << " (" << user << ") has no help";
  g.console->Execute("help Option_Menu.MusicBtn_OnClick");
  EXPECT_EQ(g.out.str().find("(no description)"), std::string::npos) << g.out.str();
}

TEST(ConsoleInclude, IncludesResolveFromTheIncludingScriptAndReportWhereErrorsAre) {
  ConsoleGame g;
  // Each include is looked up from the folder of the script that holds it: more/coins.txt, named
  // in scripts/common/setup.txt, is scripts/common/more/coins.txt and not scripts/more/coins.txt.
  g.Write("scripts/main.txt", "include common/setup.txt\nexpect Data.fishCoin 42\n");
  g.Write("scripts/common/setup.txt", "# sets the purse\ninclude more/coins.txt\nbogus\n");
  g.Write("scripts/common/more/coins.txt", "set Data.fishCoin 42\nexpect Data.fishCoin 1\n");
  std::ifstream in(g.Path("scripts/main.txt"));
  EXPECT_TRUE(g.console->Run(in, g.Path("scripts/main.txt")));
  EXPECT_EQ(g.game->scene().ctx.data.fishCoin, 42);
  // The two failures are the expectation of 1 in coins.txt and the unknown command in setup.txt.
  // The last line of main.txt still runs after both and passes, as the purse holds 42.
  EXPECT_EQ(g.console->failures(), 2);
  EXPECT_NE(g.err.str().find(g.Path("scripts/common/setup.txt") + ":3: error: unknown command"),
            std::string::npos)
      << g.err.str();
  EXPECT_NE(g.out.str().find(g.Path("scripts/common/more/coins.txt") + ":2: FAIL Data.fishCoin"),
            std::string::npos)
      << g.out.str();
}

TEST(ConsoleInclude, LoopsAndMissingFilesAreErrorsAtTheIncludeLine) {
  ConsoleGame g;
  g.Write("self.txt", "include self.txt\n");
  g.Write("a.txt", "set Data.fishCoin 7\ninclude b.txt\n");
  g.Write("b.txt", "\ninclude ./a.txt\n");
  struct Case {
    std::string script, error;
  };
  const Case cases[] = {
      {"self.txt", g.Path("self.txt") + ":1: error: include loop"},
      {"a.txt", g.Path("b.txt") + ":2: error: include loop: " + g.Path("a.txt") + " -> "},
  };
  for (const Case& c : cases) {
    g.err.str("");
    std::ifstream in(g.Path(c.script));
    g.console->Run(in, g.Path(c.script));
    EXPECT_NE(g.err.str().find(c.error), std::string::npos) << g.err.str();
  }
  EXPECT_EQ(g.console->failures(), 2);
  g.err.str("");
  g.Script("\n\ninclude gone/missing.txt\n", g.Path("main.txt"));
  EXPECT_NE(g.err.str().find(g.Path("main.txt") + ":3: error: include: no such file " +
                             g.Path("gone/missing.txt")),
            std::string::npos)
      << g.err.str();
  g.err.str("");
  g.console->Execute("include");
  EXPECT_NE(g.err.str().find("include takes a file name"), std::string::npos);
}

TEST(ConsoleInclude, QuittingInsideAnIncludeEndsTheWholeScript) {
  ConsoleGame g;
  g.Write("quit.txt", "app quit\n");
  // If quitting ended only the included file, the next line would set the purse to 9 instead of
  // leaving it at 3000.
  g.Script("include quit.txt\nset Data.fishCoin 9\n", g.Path("main.txt"));
  EXPECT_TRUE(g.game->app().quitRequested);
  EXPECT_EQ(g.game->scene().ctx.data.fishCoin, 3000);
}

}  // namespace
}  // namespace tl
