// The SQLite store against files it did not write and against writes that
// cannot reach the disk.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>

#include "TestSupport.h"
#include "platform/Store.h"

namespace tl {
namespace {

using test::ReadFileBytes;
using test::TempDir;

// Opens settings files through OpenSqliteStore while Other, a second raw SQLite connection,
// prepares the file or gets in the way of writes. The file tests build a database, close it, and
// check whether the store refuses, marks or loads it. The write tests block a first batch with a
// lock or a trigger, lift the block, and expect the next batch to succeed. The schema text here is
// the one the store accepts as its own.
constexpr const char* kOurTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL, value NOT NULL)";

// A connection of another process's kind to the file at `path`.
struct Other {
  explicit Other(const std::string& path) { EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK); }
  ~Other() { sqlite3_close(db); }
  void Exec(const std::string& sql) {
    char* msg = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg), SQLITE_OK)
        << sql << ": " << (msg ? msg : "");
    sqlite3_free(msg);
  }
  // Gives the first column of the first row, or -1 when there is no row. A statement that fails to
  // prepare also ends in -1, because q stays null, stepping it returns an error code and
  // finalizing null does nothing.
  int Int(const char* sql) {
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &q, nullptr);
    int v = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : -1;
    sqlite3_finalize(q);
    return v;
  }
  sqlite3* db = nullptr;
};

// Declares an existing loose table as ours, as a damaged file of ours would
// look: our schema text over rows that break it.
const char* kDisguise =
    "PRAGMA writable_schema=ON;"
    "UPDATE sqlite_master SET sql='CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL, value NOT NULL)' WHERE name='settings';"
    "PRAGMA writable_schema=OFF;";

TEST(SqliteStoreFiles, RefusesForeignOrDamagedDatabasesWithoutTouchingThem) {
  struct Case {
    const char* what;
    std::string sql;
  } cases[] = {
      {"a row with a NULL key",
       "CREATE TABLE settings (key TEXT, kind INTEGER, value);"
       "INSERT INTO settings VALUES(NULL, 0, 1);" +
           std::string(kDisguise)},
      {"a row with a NULL value",
       "CREATE TABLE settings (key TEXT, kind INTEGER, value);"
       "INSERT INTO settings VALUES('MusicOn', 0, NULL);" +
           std::string(kDisguise)},
      {"a loose table of the same name",
       "CREATE TABLE settings (key, kind, value); INSERT INTO settings VALUES(NULL, 0, 1);"},
      {"another program's database", "CREATE TABLE notes (id INTEGER, body TEXT);"},
      {"another program's mark on our table",
       std::string(kOurTable) + "; PRAGMA application_id=1234;"},
      {"our table beside others", std::string(kOurTable) + "; CREATE TABLE extra (x);"},
      {"our table with a trigger",
       std::string(kOurTable) +
           "; CREATE TRIGGER t AFTER INSERT ON settings BEGIN DELETE FROM settings; END;"},
  };
  // Each case gets its own directory, so no file or journal from one case can affect the next.
  for (const Case& c : cases) {
    TempDir dir;
    const std::string path = dir.str() + "/settings.sqlite3";
    {
      // The inner scope closes this connection before the bytes are read, so the snapshot holds
      // the finished file and no lock is left to cause the refusal.
      Other o(path);
      o.Exec(c.sql);
    }
    const std::string before = ReadFileBytes(path);
    std::string err;
    EXPECT_FALSE(OpenSqliteStore(path, &err)) << c.what;
    EXPECT_FALSE(err.empty()) << c.what;
    EXPECT_EQ(ReadFileBytes(path), before) << c.what;
    // Unchanged bytes in the main file are not enough: a leftover -wal would show that the refused
    // open had started journalling beside it.
    EXPECT_FALSE(std::filesystem::exists(path + "-wal")) << c.what;
  }
}

TEST(SqliteStoreFiles, AnOldUnmarkedStoreLoadsAndIsMarked) {
  TempDir dir;
  const std::string path = dir.str() + "/settings.sqlite3";
  {
    Other o(path);
    o.Exec(std::string(kOurTable) + "; INSERT INTO settings VALUES('fishCoin', 2, '77');");
    // SQLite gives a new database the application id 0, so this confirms the file starts without a
    // mark.
    EXPECT_EQ(o.Int("PRAGMA application_id"), 0);
  }
  std::string err;
  auto s = OpenSqliteStore(path, &err);
  ASSERT_TRUE(s) << err;
  EXPECT_EQ(s->GetString("fishCoin"), "77");
  // Closing the store first means the mark is read back from the file with no store open on it.
  s.reset();
  Other o(path);
  EXPECT_NE(o.Int("PRAGMA application_id"), 0);
  // A new store is marked from the start.
  auto fresh = OpenSqliteStore(dir.str() + "/new.sqlite3", &err);
  ASSERT_TRUE(fresh) << err;
  fresh.reset();
  Other n(dir.str() + "/new.sqlite3");
  EXPECT_EQ(n.Int("PRAGMA application_id"), o.Int("PRAGMA application_id"));
}

TEST(SqliteStoreFiles, AReadOnlyStoreIsRefused) {
  TempDir dir;
  const std::string path = dir.str() + "/settings.sqlite3";
  std::string err;
  // The returned store is a temporary that is destroyed at the end of this statement, so the file
  // exists and is closed before its permissions change.
  ASSERT_TRUE(OpenSqliteStore(path, &err)) << err;
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  // A user such as root can write despite mode 0444, and then the refusal cannot be provoked.
  if (access(path.c_str(), W_OK) == 0) GTEST_SKIP() << "file permissions do not bind this user";
  EXPECT_FALSE(OpenSqliteStore(path, &err));
  EXPECT_NE(err.find("read-only"), std::string::npos) << err;
}

// Two batches of a save's size; the first runs while `blocked` holds.
struct SaveRun {
  bool first, second;
};
// Saves 1 and then 2 under the same twenty keys, key0 to key19, calling unblock in between. A
// later read of 2 therefore comes from the second batch, and the two results tell whether each
// commit succeeded.
SaveRun TwoSaves(SettingsStore& s, const std::function<void()>& unblock) {
  auto save = [&s](int v) {
    s.BeginBatch();
    for (int k = 0; k < 20; ++k) s.SetInt("key" + std::to_string(k), v);
    return s.CommitBatch();
  };
  SaveRun r{};
  r.first = save(1);
  unblock();
  r.second = save(2);
  return r;
}

TEST(SqliteStoreWrites, ALockedStoreFailsTheSaveAfterOneWaitAndTheNextSaveWrites) {
  TempDir dir;
  const std::string path = dir.str() + "/settings.sqlite3";
  std::string err;
  auto s = OpenSqliteStore(path, &err, 200);
  ASSERT_TRUE(s) << err;
  Other lock(path);
  // BEGIN IMMEDIATE takes the write lock at once, without needing a write, and holds it until the
  // COMMIT passed as unblock.
  lock.Exec("BEGIN IMMEDIATE");
  SaveRun r = TwoSaves(*s, [&] { lock.Exec("COMMIT"); });
  EXPECT_FALSE(r.first);
  EXPECT_NE(s->LastError().find("locked"), std::string::npos) << s->LastError();
  // One wait for the batch that runs out, not one per write (20 of them).
  EXPECT_EQ(s->LockWaitsRunOut(), 1);
  EXPECT_TRUE(r.second);
  EXPECT_EQ(s->GetInt("key7"), 2);
  // Reopening makes the value come from the file rather than from the memory of the store that
  // wrote it.
  s.reset();
  auto again = OpenSqliteStore(path, &err);
  ASSERT_TRUE(again) << err;
  EXPECT_EQ(again->GetInt("key19"), 2);
}

TEST(SqliteStoreWrites, RefusedWritesFailTheCommitAndKeepTheValuesInMemory) {
  TempDir dir;
  const std::string path = dir.str() + "/settings.sqlite3";
  std::string err;
  auto s = OpenSqliteStore(path, &err);
  ASSERT_TRUE(s) << err;
  Other other(path);
  // The trigger aborts each insert into the table with the message 'full', which is the text
  // looked for in LastError below.
  other.Exec("CREATE TRIGGER no BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'full'); END");
  SaveRun r = TwoSaves(*s, [&] { other.Exec("DROP TRIGGER no"); });
  EXPECT_FALSE(r.first);
  EXPECT_NE(s->LastError().find("full"), std::string::npos) << s->LastError();
  EXPECT_TRUE(r.second);
  // A write outside a batch that fails is told by the next commit.
  other.Exec("CREATE TRIGGER no BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'full'); END");
  s->SetString("alone", "x");
  EXPECT_EQ(s->GetString("alone"), "x");
  // Both batches are empty, so the first can fail only because of the earlier single write. The
  // second succeeds although the trigger is still there, which shows that the failure is told once
  // and then cleared.
  s->BeginBatch();
  EXPECT_FALSE(s->CommitBatch());
  s->BeginBatch();
  EXPECT_TRUE(s->CommitBatch());
}

}  // namespace
}  // namespace tl
