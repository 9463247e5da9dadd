/*
 * Copies the tables through one loop, driven by a list that pairs each SELECT with an INSERT of
 * the same columns. MigrateStore checks the source, lets ServicesCore build the target's schema,
 * then holds a transaction on each side: the source is counted and read in one, the target is
 * checked for emptiness, filled and recounted in the other. The counts taken first decide whether
 * the copy may commit and are also what the caller gets back.
 */
#include "services/ServicesMigration.h"

#include <filesystem>
#include <memory>

#include "services/ServicesCore.h"
#include "services/Sql.h"

namespace tl::services {

namespace {

// One table's rows, by the columns both schemas share.
struct Table {
  const char* name;
  // Result column c feeds parameter c + 1 of insert, so both must list the same columns in the
  // same order.
  const char* select;
  const char* insert;
  int columns;
  int blobColumn;  // -1 when none
  // Lets CountAll fill the matching StoreCounts member without a branch per table.
  int64_t StoreCounts::*count;
};

// accounts comes first, so rows carrying an account_id go in after the account they name.
const Table kTables[] = {
    {"accounts", "SELECT id, name, token_hash, created_ms FROM accounts ORDER BY id",
     "INSERT INTO accounts(id, name, token_hash, created_ms) VALUES(?, ?, ?, ?)", 4, 2,
     &StoreCounts::accounts},
    {"scores", "SELECT board, account_id, score, reached_ms FROM scores",
     "INSERT INTO scores(board, account_id, score, reached_ms) VALUES(?, ?, ?, ?)", 4, -1,
     &StoreCounts::scores},
    {"achievements", "SELECT account_id, achievement, unlocked_ms FROM achievements",
     "INSERT INTO achievements(account_id, achievement, unlocked_ms) VALUES(?, ?, ?)", 3, -1,
     &StoreCounts::achievements},
    {"coupons", "SELECT number, answer, uses_left, spent, created_ms FROM coupons",
     "INSERT INTO coupons(number, answer, uses_left, spent, created_ms) VALUES(?, ?, ?, ?, ?)", 5,
     -1, &StoreCounts::coupons},
    {"saved_games",
     "SELECT id, account_id, name, description, played_ms, modified_ms, data FROM saved_games "
     "ORDER BY id",
     "INSERT INTO saved_games(id, account_id, name, description, played_ms, modified_ms, data) "
     "VALUES(?, ?, ?, ?, ?, ?, ?)",
     7, 6, &StoreCounts::savedGames},
};

// Text columns of each table, by position; the others are integers or the
// blob.
bool IsText(const Table& t, int col) {
  // A text column left out here would be read with Int, and SQLite turns non-numeric text into 0.
  const std::string name = t.name;
  if (name == "accounts") return col == 1;
  if (name == "scores") return col == 0;
  if (name == "achievements") return col == 1;
  if (name == "saved_games") return col == 2 || col == 3;
  return false;
}

int64_t Count(SqlConnection& db, const char* table) {
  // A table name cannot be a bound parameter; the names joined in here come from kTables.
  SqlStmt q(db, (std::string("SELECT count(*) FROM ") + table).c_str());
  return q.Step() ? q.Int(0) : 0;
}

StoreCounts CountAll(SqlConnection& db, bool hasSavedGames) {
  StoreCounts c;
  // Without the table, savedGames stays 0, which equals the target's count after the copy skips
  // it.
  for (const Table& t : kTables)
    if (hasSavedGames || std::string(t.name) != "saved_games") c.*t.count = Count(db, t.name);
  return c;
}

}  // namespace

StoreCounts MigrateStore(const std::string& from, const std::string& to) {
  if (IsPostgresUri(from)) throw ServicesError("the store to copy from is a SQLite file");
  if (!std::filesystem::exists(from)) throw ServicesError("no store at " + from);
  std::unique_ptr<SqlConnection> source = OpenSqlite(from, true);
  const int64_t version = source->SchemaVersion();
  if (version > 2) throw ServicesError("the store to copy from was made by a newer version");
  bool hasSavedGames = false;
  {
    // Asks the catalogue because a SELECT on an absent table would already throw when prepared.
    SqlStmt q(*source, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?");
    q.Bind(1, std::string("saved_games"));
    hasSavedGames = q.Step() && q.Int(0) > 0;
  }
  // The target's schema, made as any server would make it.
  { ServicesCore made(to, 1); }
  std::unique_ptr<SqlConnection> target = OpenStore(to, false);

  // A read transaction on the source, so every table is copied as of one
  // moment even while a server writes to it.
  source->Exec("BEGIN");
  // SQLite's plain BEGIN fixes its snapshot at the first read, which is this count, so the rows
  // copied later are the rows counted here.
  const StoreCounts want = CountAll(*source, hasSavedGames);
  SqlTransaction tx(*target);
  // Locked before the emptiness check, so no other writer can add rows between that check and the
  // commit. Plain reads still pass this lock mode.
  if (target->dialect() == SqlDialect::Postgres)
    target->Exec(
        "LOCK TABLE accounts, scores, achievements, coupons, saved_games IN EXCLUSIVE MODE");
  if (!(CountAll(*target, true) == StoreCounts{}))
    throw ServicesError("the target store holds data already; copy only into an empty one");

  for (const Table& t : kTables) {
    if (!hasSavedGames && std::string(t.name) == "saved_games") continue;
    SqlStmt read(*source, t.select);
    SqlStmt write(*target, t.insert);
    while (read.Step()) {
      for (int c = 0; c < t.columns; ++c) {
        // Columns count from 0 and parameters from 1: in accounts, token_hash is column 2 and goes
        // to parameter 3 as a blob.
        if (c == t.blobColumn)
          write.BindBlob(c + 1, read.Blob(c));
        else if (IsText(t, c))
          write.Bind(c + 1, read.Text(c));
        else
          write.Bind(c + 1, read.Int(c));
      }
      write.Run();
      write.Reset();
    }
  }
  // Inserting explicit ids does not advance a PostgreSQL sequence. With a highest id of 41 the
  // sequence is set to 42, and false means 42 itself is handed out next; an empty table starts at
  // 1.
  if (target->dialect() == SqlDialect::Postgres) {
    // New ids continue after the copied ones.
    target->Exec(
        "SELECT setval(pg_get_serial_sequence('accounts', 'id'), coalesce(max(id), 0) + 1, false) "
        "FROM accounts;"
        "SELECT setval(pg_get_serial_sequence('saved_games', 'id'), coalesce(max(id), 0) + 1, "
        "false) FROM saved_games");
  }
  // Counted inside the still open transaction, so a mismatch throws before anything is committed.
  if (!(CountAll(*target, true) == want))
    throw ServicesError("the copy's row counts differ from the store's; nothing was copied");
  tx.Commit();
  // The source was only read; this just ends its snapshot.
  source->Rollback();
  return want;
}

}  // namespace tl::services
