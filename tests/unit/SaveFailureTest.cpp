// A save that does not reach the disk is told to the player: on stderr, in
// the window and in a script's exit status. The game keeps its state and
// the next save writes it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "TestSupport.h"
#include "app/Game.h"
#include "shell/SaveWarning.h"
#include "state/Data.h"

namespace tl {
namespace {

using test::ReadFileBytes;
using test::TempDir;

// A store whose commits fail while `full` is set, as a full disk does.
struct FullDiskStore : MemoryStore {
  bool full = true;
  bool CommitBatch() override { return !full; }
  std::string LastError() const override { return "database or disk is full"; }
};

TEST(SaveFailure, IsToldOnStderrInTheWindowAndInTheExitStatusAndTheNextSaveRetries) {
  TempDir dir;
  auto owned = std::make_unique<FullDiskStore>();
  FullDiskStore* store = owned.get();
  GameOptions o;
  o.dataDir = dir.str();
  Game game(o, std::move(owned));
  ASSERT_TRUE(game.started()) << game.failure();
  SaveWarning& warning = *game.scene().saveWarning;
  game.Frame();
  EXPECT_FALSE(warning.Showing());

  game.scene().ctx.data.fishCoin = 4321;
  testing::internal::CaptureStderr();
  game.scene().data->DataSave();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("progress could not be saved: database or disk is full"), std::string::npos)
      << err;
  EXPECT_EQ(game.engine().saveStatus.failures, 1);
  EXPECT_EQ(game.app().exitCode, 1);
  game.Frame();
  EXPECT_TRUE(warning.Showing());
  for (int i = 0; i < 60 * 7; ++i) game.Frame();
  EXPECT_FALSE(warning.Showing()) << "the notice goes after a few seconds";

  // The state is kept, and the next save writes it; the run still ends as
  // one that lost a save.
  EXPECT_EQ(game.scene().ctx.data.fishCoin, 4321);
  store->full = false;
  game.scene().data->DataSave();
  EXPECT_FALSE(game.engine().saveStatus.lastFailed);
  EXPECT_EQ(store->GetString("fishCoin"), "4321");
  EXPECT_EQ(game.app().exitCode, 1);
  game.Frame();
  EXPECT_FALSE(warning.Showing());
}

TEST(SaveFailure, AScriptThatSavesIntoALockedStoreEndsWithStatusOne) {
  TempDir dir;
  const std::string path = dir.str() + "/settings.sqlite3";
  std::string err;
  ASSERT_TRUE(OpenSqliteStore(path, &err)) << err;
  const std::string script = dir.str() + "/save.txt";
  std::ofstream(script) << "set Data.fishCoin 55\ncall Data.DataSave\n";
  sqlite3* lock = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &lock), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(lock, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const std::string cmd = std::string(TIDELORN_BINARY) + " --headless --data " + dir.str() +
                          " --script " + script + " >/dev/null 2>" + dir.str() + "/err.txt";
  const int status = std::system(cmd.c_str());
  sqlite3_exec(lock, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(lock);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_NE(ReadFileBytes(dir.path / "err.txt").find("progress could not be saved"),
            std::string::npos);
}

}  // namespace
}  // namespace tl
