// A settings file the game cannot use stops the start with exit 2, one line
// on standard error that says what is wrong and where, and the file as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

#include "BinaryRun.h"
#include "platform/Store.h"

namespace tl {
namespace {

struct Damage {
  const char* what;
  const char* mode;  // "" opens the game window
  bool database;     // a settings database with a bad value, else foreign bytes
  const char* reason;
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class StartupFailure : public ::testing::TestWithParam<Damage> {};

TEST_P(StartupFailure, SaysWhatAndWhereAndLeavesTheFile) {
  test::TempDir data;
  const std::string path = data.str() + "/settings.sqlite3";
  if (GetParam().database) {
    std::string err;
    auto s = OpenSqliteStore(path, &err);
    ASSERT_TRUE(s) << err;
    s->SetString("fishCoin", "12ab");
  } else {
    std::ofstream(path, std::ios::binary) << "not the game's settings\n";
  }
  const std::string before = test::ReadFileBytes(path);

  std::vector<std::string> args{"--data", data.str(), "--script", "/dev/null"};
  if (*GetParam().mode) args.insert(args.begin(), GetParam().mode);
  test::BinaryResult r = test::RunTidelorn(args);

  EXPECT_EQ(r.exitCode, 2) << GetParam().what << ": " << r.err;
  const std::string line = "tidelorn: cannot start: ";
  ASSERT_EQ(r.err.rfind(line, 0), 0u) << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  EXPECT_NE(r.err.find(GetParam().reason), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("The settings file " + path + " was left untouched."), std::string::npos)
      << r.err;
  EXPECT_EQ(test::ReadFileBytes(path), before) << GetParam().what;
}

// The window run finds no display here, so its message box cannot show: the
// line must still come, and nothing may wait for a click.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupFailure,
    ::testing::Values(Damage{"foreign file, headless", "--headless", false, "not a database"},
                      Damage{"foreign file, window", "", false, "not a database"},
                      Damage{"bad value, headless", "--headless", true, "not a number: 12ab"}));

// However long and whatever a damaged value holds, the message is one short
// line.
TEST(StartupFailure, AHugeDamagedValueGivesOneShortLine) {
  test::TempDir data;
  {
    std::string err;
    auto s = OpenSqliteStore(data.str() + "/settings.sqlite3", &err);
    ASSERT_TRUE(s) << err;
    std::string value;
    for (int i = 0; i < 1000000; ++i) value += "x\n\r\t";
    s->SetString("fishCoin", value);
  }
  test::BinaryResult r = test::RunTidelorn({"--headless", "--data", data.str()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err.substr(0, 200);
  EXPECT_LT(r.err.size(), 1000u);
  EXPECT_NE(r.err.find("fishCoin"), std::string::npos) << r.err;
}

TEST(StartupFailure, FolderThatCannotBeMade) {
  test::TempDir data;
  const std::string file = data.str() + "/plain-file";
  std::ofstream(file) << "x";
  test::BinaryResult r = test::RunTidelorn({"--headless", "--data", file + "/sub"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("cannot create the data folder " + file + "/sub"), std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace tl
