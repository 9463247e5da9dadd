// The executable's flags: every wrong value is refused with exit 64 and a
// line naming the flag, before anything starts; good values still run.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

#include "BinaryRun.h"

namespace tl {
namespace {

struct BadFlag {
  std::vector<std::string> args;
  std::string message;  // part of the line on standard error
};

void PrintTo(const BadFlag& f, std::ostream* os) {
  for (const std::string& a : f.args) *os << a << ' ';
}

class CommandLine : public ::testing::TestWithParam<BadFlag> {};

TEST_P(CommandLine, WrongValueIsAUsageError) {
  test::TempDir data;
  std::vector<std::string> args{"--headless", "--data", data.str()};
  for (const std::string& a : GetParam().args)
    args.push_back(a == "@DIR" ? data.str() : a == "@MISSING" ? data.str() + "/none.txt" : a);
  test::BinaryResult r = test::RunTidelorn(args);
  EXPECT_EQ(r.exitCode, 64) << r.err;
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  // Refused before start-up: no settings file was made.
  EXPECT_FALSE(std::filesystem::exists(data.path / "settings.sqlite3"));
}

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
        BadFlag{{"--seed"}, "--seed needs a value"}, BadFlag{{"--fast"}, "unknown option --fast"}));

TEST(CommandLine, ValuesAtTheEndsOfTheirRangesRun) {
  test::TempDir data;
  const std::string script = data.str() + "/script.txt";
  std::ofstream(script) << "expect Data.fishCoin 3000\nstep 2\n";
  test::BinaryResult r =
      test::RunTidelorn({"--headless", "--data", data.str(), "--seed", "18446744073709551615",
                         "--dt", "0.0001", "--screen", "16384x1", "--script", script});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  r = test::RunTidelorn({"--headless", "--data", data.str(), "--seed", "0", "--dt", "1", "--screen",
                         "1x16384", "--script", script});
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

}  // namespace
}  // namespace tl
