// Files of the data folder that are not plain files: a named pipe, a folder
// or an oversized file where the game keeps its settings or its token. The
// game says so in one line and goes on or stops, but never waits on a pipe
// (the run's 60 s alarm is only a hang guard).
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "BinaryRun.h"

namespace tl {
namespace {

namespace fs = std::filesystem;

struct OddFile {
  const char* name;  // in the data folder
  bool fifo;         // a named pipe, else a folder
  bool remote;       // the game uses a server (none listens: port 9)
  int exitCode;
  const char* line;  // the start of the line on standard error
};

void PrintTo(const OddFile& c, std::ostream* os) {
  *os << c.name << (c.fifo ? " as a pipe" : " as a folder");
}

class OddDataFile : public ::testing::TestWithParam<OddFile> {};

TEST_P(OddDataFile, IsNamedInOneLineWithoutWaiting) {
  const OddFile& c = GetParam();
  test::TempDir data;
  const fs::path odd = data.path / c.name;
  if (c.fifo)
    ASSERT_EQ(mkfifo(odd.c_str(), 0600), 0);
  else
    fs::create_directory(odd);
  std::vector<std::string> args{"--headless", "--data", data.str(), "--script", "/dev/null"};
  if (c.remote) args.insert(args.end(), {"--services", "http://127.0.0.1:9"});
  test::BinaryResult r = test::RunTidelorn(args);
  EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
  ASSERT_EQ(r.err.rfind(std::string("tidelorn: ") + c.line, 0), 0u) << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
  EXPECT_NE(r.err.find(odd.string() + (c.fifo ? " is a named pipe" : " is a folder")),
            std::string::npos)
      << r.err;
  // What was there is still there: no new account's token replaced it.
  EXPECT_EQ(fs::status(odd).type(), c.fifo ? fs::file_type::fifo : fs::file_type::directory);
}

INSTANTIATE_TEST_SUITE_P(
    Places, OddDataFile,
    ::testing::Values(
        OddFile{"settings.sqlite3", true, false, 2, "cannot start: cannot open the settings store"},
        OddFile{"settings.sqlite3-wal", true, false, 2, "cannot start"},
        OddFile{"services.sqlite3", true, false, 0,
                "game services unavailable: the services store"},
        OddFile{"services-local.token", true, false, 0,
                "game services unavailable: the token file"},
        OddFile{"services-local.token", false, false, 0,
                "game services unavailable: the token file"},
        OddFile{"services.token", true, true, 0, "game services unavailable: the token file"},
        OddFile{"services.token", false, true, 0, "game services unavailable: the token file"}));

// Temporary files of pictures cut short by a kill are gone after a start.
TEST(OddDataFile, StaleTemporaryPicturesAreClearedAtStart) {
  test::TempDir data;
  fs::create_directory(data.path / "Velmora");
  const fs::path stale[] = {data.path / "ScreenShot.png.tmp",
                            data.path / "Velmora" / "260101_120000.png.tmp"};
  for (const fs::path& p : stale) std::ofstream(p) << "half a picture";
  ASSERT_EQ(mkfifo((data.path / "Velmora" / "x.png.tmp").c_str(), 0600), 0);
  std::ofstream(data.path / "Velmora" / "260101_110000.png") << "a kept picture";
  test::BinaryResult r = test::RunTidelorn({"--headless", "--data", data.str()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p;
  EXPECT_FALSE(fs::exists(fs::symlink_status(data.path / "Velmora" / "x.png.tmp")));
  EXPECT_TRUE(fs::exists(data.path / "Velmora" / "260101_110000.png"));
}

// A pictures folder that cannot be made does not stop the game.
TEST(OddDataFile, APicturesFolderThatIsAFileOrADanglingLinkStartsTheGame) {
  for (bool link : {false, true}) {
    test::TempDir data;
    if (link)
      fs::create_symlink(data.path / "gone", data.path / "Velmora");
    else
      std::ofstream(data.path / "Velmora") << "not a folder";
    test::BinaryResult r = test::RunTidelorn({"--headless", "--data", data.str()});
    EXPECT_EQ(r.exitCode, 0) << (link ? "link: " : "file: ") << r.err;
  }
}

}  // namespace
}  // namespace tl
