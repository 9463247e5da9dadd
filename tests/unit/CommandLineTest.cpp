// The executable's flags: every wrong value is refused with exit 64 and a
// line naming the flag, before anything starts; good values still run.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

#include "BinaryRun.h"

namespace tl {
namespace {

// One bad command line for the test below. An argument may be a marker such as @DIR, which the
// test swaps for a real path, since the temporary folder exists only while a case runs.
struct BadFlag {
  std::vector<std::string> args;
  std::string message;  // part of the line on standard error
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadFlag. Without it a failing case would be shown as raw bytes instead of its arguments.
void PrintTo(const BadFlag& f, std::ostream* os) {
  for (const std::string& a : f.args) *os << a << ' ';
}

class CommandLine : public ::testing::TestWithParam<BadFlag> {};

TEST_P(CommandLine, WrongValueIsAUsageError) {
  test::TempDir data;
  // A case's arguments come after these, so the row with an empty --data gives that flag twice and
  // the second must still be refused. The row of just --seed ends the line with no value after it.
  std::vector<std::string> args{"--headless", "--data", data.str()};
  // @MISSING is an absent file in a folder that exists, while @NOFOLDER lies in a folder that does
  // not, so it cannot be created either.
  for (const std::string& a : GetParam().args)
    args.push_back(a == "@DIR"        ? data.str()
                   : a == "@MISSING"  ? data.str() + "/none.txt"
                   : a == "@NOFOLDER" ? data.str() + "/none/run.txt"
                                      : a);
  test::BinaryResult r = test::RunTidelorn(args);
  // A run that hangs or crashes gives -1 here, so it cannot pass as a refusal.
  EXPECT_EQ(r.exitCode, 64) << r.err;
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  // Refused before start-up: no settings file was made.
  EXPECT_FALSE(std::filesystem::exists(data.path / "settings.sqlite3"));
}

// Some rows sit just past a limit: 18446744073709551616 is 2^64, one more than an unsigned 64-bit
// number holds, and 79 is one past the last stage.
INSTANTIATE_TEST_SUITE_P(
    Values, CommandLine,
    ::testing::Values(
        BadFlag{{"--seed", "abc"}, "--seed takes a whole number"},
        BadFlag{{"--seed", "-1"}, "--seed takes a whole number"},
        BadFlag{{"--seed", "12x"}, "not '12x'"},
        BadFlag{{"--seed", "18446744073709551616"}, "--seed takes"},
        BadFlag{{"--autoplay", "0"}, "--autoplay takes a stage from 2 to 78"},
        BadFlag{{"--autoplay", "abc"}, "--autoplay takes a stage"},
        BadFlag{{"--autoplay", "79"}, "--autoplay takes a stage"},
        BadFlag{{"--runs", "-1"}, "--runs takes a run count"},
        BadFlag{{"--runs", "1e12"}, "--runs takes a run count"},
        BadFlag{{"--runs", "0"}, "--runs takes a run count"},
        BadFlag{{"--screen", "1280x"}, "--screen takes WIDTHxHEIGHT"},
        BadFlag{{"--screen", "1280x720abc"}, "--screen takes WIDTHxHEIGHT"},
        BadFlag{{"--screen", "0x720"}, "--screen takes WIDTHxHEIGHT"},
        BadFlag{{"--screen", "99999x720"}, "--screen takes WIDTHxHEIGHT"},
        BadFlag{{"--dt", "1e-30"}, "--dt takes a frame time in seconds from 0.0001 to 1"},
        BadFlag{{"--dt", "0"}, "--dt takes"}, BadFlag{{"--dt", "2"}, "--dt takes"},
        BadFlag{{"--dt", "nan"}, "--dt takes"}, BadFlag{{"--dt", "0.01s"}, "--dt takes"},
        BadFlag{{"--bench-frames", "0"}, "--bench-frames takes a frame count"},
        BadFlag{{"--script", "@DIR"}, "is a folder, not a file of console commands"},
        BadFlag{{"--script", "@MISSING"}, "--script: cannot read"},
        BadFlag{{"--record", "@NOFOLDER"}, "--record: cannot write"},
        BadFlag{{"--record", "@DIR"}, "--record: "},
        BadFlag{{"--world-scale", "garbage"}, "--world-scale takes"},
        BadFlag{{"--data", ""}, "--data takes a folder, not ''"},
        BadFlag{{"--seed"}, "--seed needs a value"}, BadFlag{{"--fast"}, "unknown option --fast"}));

// The variable is refused as the flag is; the flag, given too, wins.
TEST(CommandLine, AWorldScaleVariableIsCheckedLikeTheFlag) {
  test::TempDir data;
  // The child inherits this process's environment through fork and exec, so a variable set here
  // reaches the game. It is removed before the checks, so runs started by later tests do not see
  // it.
  setenv("TIDELORN_WORLD_SCALE", "garbage", 1);
  test::BinaryResult bad = test::RunTidelorn({"--headless", "--data", data.str()});
  setenv("TIDELORN_WORLD_SCALE", "0.5", 1);
  test::BinaryResult good = test::RunTidelorn({"--headless", "--data", data.str()});
  unsetenv("TIDELORN_WORLD_SCALE");
  EXPECT_EQ(bad.exitCode, 64);
  EXPECT_NE(bad.err.find("TIDELORN_WORLD_SCALE takes a share of full size from 0.25 to 1"),
            std::string::npos)
      << bad.err;
  EXPECT_EQ(good.exitCode, 0) << good.err;
}

// A data folder given relative to the working folder is used as an absolute
// path, so the files shared from it are named in full.
TEST(CommandLine, ARelativeDataFolderIsMadeAbsolute) {
  test::TempDir data;
  const std::string relative = std::filesystem::relative(data.path).string();
  ASSERT_NE(relative.front(), '/');
  const std::string script = data.str() + "/script.txt";
  std::ofstream(script) << "get Data.screenShotFile\n";
  // The added /./ means the folder must be tidied as well as made absolute: the path looked for
  // below has no dot in it.
  test::BinaryResult r =
      test::RunTidelorn({"--headless", "--data", relative + "/./", "--script", script});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("\"" + data.str() + "/ScreenShot.png\""), std::string::npos) << r.out;
}

TEST(CommandLine, ValuesAtTheEndsOfTheirRangesRun) {
  test::TempDir data;
  const std::string script = data.str() + "/script.txt";
  std::ofstream(script) << "expect Data.fishCoin 3000\nstep 2\n";
  test::BinaryResult r =
      test::RunTidelorn({"--headless", "--data", data.str(), "--seed", "18446744073709551615",
                         "--dt", "0.0001", "--screen", "16384x1", "--script", script});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // This run shares the data folder with the one before, so the script's 3000 coins must hold
  // again on whatever that run left there.
  r = test::RunTidelorn({"--headless", "--data", data.str(), "--seed", "0", "--dt", "1", "--screen",
                         "1x16384", "--script", script});
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

}  // namespace
}  // namespace tl
