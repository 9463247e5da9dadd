// Settings kept in SQLite: one row per key, WAL journal, full sync, so that a
// batch is one transaction that survives a crash whole or not at all.
//
// Opening checks the file read-only first: a file that is not a database, a
// database of another program, or a damaged settings table is refused before
// anything is written to it. Our databases carry kApplicationId in their
// header; a store made before the mark existed is known by its table and
// gets the mark on its first open.
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/RegularFile.h"
#include "platform/Store.h"

namespace tl {

namespace {

// "TLRN" read as a big-endian 32-bit integer.
constexpr int kApplicationId = 0x544c524e;
constexpr const char* kSchema =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL, value NOT NULL)";

using Clock = std::chrono::steady_clock;

// One bounded wait for a lock per transaction: the deadline is set when a
// transaction starts, and every busy retry inside it shares that deadline.
struct LockWait {
  Clock::time_point deadline;
  std::chrono::milliseconds budget;
  int runOut = 0;  // lock waits that reached their deadline, over the store's life
  void Start() { deadline = Clock::now() + budget; }
  static int Retry(void* self, int) {
    auto* w = static_cast<LockWait*>(self);
    const auto now = Clock::now();
    if (now >= w->deadline) {
      ++w->runOut;
      return 0;
    }
    std::this_thread::sleep_for(
        std::min<Clock::duration>(std::chrono::milliseconds(5), w->deadline - now));
    return 1;
  }
};

bool Exec(sqlite3* db, const char* sql, std::string* error) {
  char* msg = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
    if (error) *error = msg ? msg : sqlite3_errmsg(db);
    sqlite3_free(msg);
    return false;
  }
  return true;
}

// The first column of the first row of `sql` as an int, or false.
bool QueryInt(sqlite3* db, const char* sql, int& out, std::string* error) {
  sqlite3_stmt* q = nullptr;
  bool ok =
      sqlite3_prepare_v2(db, sql, -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW;
  if (ok) out = sqlite3_column_int(q, 0);
  if (!ok && error) *error = sqlite3_errmsg(db);
  sqlite3_finalize(q);
  return ok;
}

enum class Shape { Empty, Ours, Foreign };

// What the database holds: nothing at all, exactly our settings table (and
// its key index), or anything else.
Shape ReadShape(sqlite3* db, std::string* error, bool& ok) {
  sqlite3_stmt* q = nullptr;
  ok = sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_master", -1, &q, nullptr) ==
       SQLITE_OK;
  int objects = 0;
  bool table = false, other = false;
  int rc = SQLITE_DONE;
  while (ok && (rc = sqlite3_step(q)) == SQLITE_ROW) {
    ++objects;
    auto text = [q](int c) {
      const unsigned char* t = sqlite3_column_text(q, c);
      return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    if (text(0) == "table" && text(1) == "settings" && text(2) == kSchema)
      table = true;
    else if (!(text(0) == "index" && text(1) == "sqlite_autoindex_settings_1"))
      other = true;
  }
  if (ok && rc != SQLITE_DONE) ok = false;
  if (!ok && error) *error = sqlite3_errmsg(db);
  sqlite3_finalize(q);
  if (objects == 0) return Shape::Empty;
  return table && !other ? Shape::Ours : Shape::Foreign;
}

class SqliteStore final : public MemoryStore {
 public:
  explicit SqliteStore(std::chrono::milliseconds budget) { wait_.budget = budget; }
  ~SqliteStore() override {
    for (auto* s : {upsert_, remove_})
      if (s) sqlite3_finalize(s);
    sqlite3_close(db_);
  }

  // Validates and reads the file at `path` without writing to it.
  bool Inspect(const std::string& path, std::string* error) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    if (ok) {
      sqlite3_busy_handler(db, &LockWait::Retry, &wait_);
      wait_.Start();
      ok = Check(db, error) && Load(db, error);
    } else if (error) {
      *error = db ? sqlite3_errmsg(db) : "cannot open " + path;
    }
    sqlite3_close(db);
    return ok;
  }

  bool Open(const std::string& path, std::string* error) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      if (error) *error = db_ ? sqlite3_errmsg(db_) : "cannot open " + path;
      return false;
    }
    sqlite3_busy_handler(db_, &LockWait::Retry, &wait_);
    if (sqlite3_db_readonly(db_, "main") == 1) {
      if (error) *error = path + " is read-only, so progress could not be kept";
      return false;
    }
    wait_.Start();
    if (!Exec(db_, "PRAGMA journal_mode=WAL", error) ||
        !Exec(db_, "PRAGMA synchronous=FULL", error))
      return false;
    // A new store gets its table and mark, an old one its mark. A store of
    // ours that has both is not written at start-up, so a lock held by
    // another process costs the saves, not the start.
    if (!(marked_ && hasTable_)) {
      std::string sql = std::string("CREATE TABLE IF NOT EXISTS") + (kSchema + 12);
      std::string mark = "PRAGMA application_id=" + std::to_string(kApplicationId);
      if (!Exec(db_, "BEGIN IMMEDIATE", error) || !Exec(db_, sql.c_str(), error) ||
          !Exec(db_, mark.c_str(), error) || !Exec(db_, "COMMIT", error)) {
        if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", nullptr);
        return false;
      }
    }
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3)"
                           " ON CONFLICT(key) DO UPDATE SET kind = ?2, value = ?3",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &remove_, nullptr) !=
            SQLITE_OK) {
      if (error) *error = sqlite3_errmsg(db_);
      return false;
    }
    return true;
  }

  void SetInt(const std::string& key, int v) override {
    MemoryStore::SetInt(key, v);
    Write(upsert_, key, [&](sqlite3_stmt* s) {
      sqlite3_bind_int(s, 2, 0);
      sqlite3_bind_int(s, 3, v);
    });
  }
  void SetFloat(const std::string& key, float v) override {
    MemoryStore::SetFloat(key, v);
    Write(upsert_, key, [&](sqlite3_stmt* s) {
      sqlite3_bind_int(s, 2, 1);
      sqlite3_bind_double(s, 3, v);
    });
  }
  void SetString(const std::string& key, const std::string& v) override {
    MemoryStore::SetString(key, v);
    Write(upsert_, key, [&](sqlite3_stmt* s) {
      sqlite3_bind_int(s, 2, 2);
      sqlite3_bind_text(s, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    });
  }
  void DeleteKey(const std::string& key) override {
    MemoryStore::DeleteKey(key);
    Write(remove_, key, [](sqlite3_stmt*) {});
  }
  void BeginBatch() override {
    if (depth_++ != 0) return;
    wait_.Start();
    batchFailed_ = !Exec(db_, "BEGIN IMMEDIATE", &error_);
  }
  bool CommitBatch() override {
    if (depth_ == 0 || --depth_ != 0) return true;
    bool ok = !batchFailed_ && Exec(db_, "COMMIT", &error_);
    if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK", nullptr);
    ok = ok && !looseFailed_;
    batchFailed_ = looseFailed_ = false;
    return ok;
  }
  std::string LastError() const override { return error_; }
  int LockWaitsRunOut() const override { return wait_.runOut; }

 private:
  // Checks the database's mark and shape; see the file comment.
  bool Check(sqlite3* db, std::string* error) {
    int id = 0;
    if (!QueryInt(db, "SELECT count(*) FROM sqlite_master", id, error) ||
        !QueryInt(db, "PRAGMA application_id", id, error))
      return false;
    bool ok = true;
    Shape shape = ReadShape(db, error, ok);
    if (!ok) return false;
    marked_ = id == kApplicationId;
    hasTable_ = shape == Shape::Ours;
    if (marked_ && shape == Shape::Ours) return true;
    if (id == 0 && shape != Shape::Foreign) return true;
    if (error)
      *error = id == kApplicationId ? "the settings table is damaged"
                                    : "the file is a database of another program";
    return false;
  }

  bool Load(sqlite3* db, std::string* error) {
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings", -1, &q, nullptr) !=
        SQLITE_OK) {
      // An empty database has no table yet: nothing to read.
      sqlite3_finalize(q);
      return true;
    }
    int rc;
    bool damaged = false;
    while (!damaged && (rc = sqlite3_step(q)) == SQLITE_ROW) {
      const unsigned char* k = sqlite3_column_text(q, 0);
      if (!k || sqlite3_column_type(q, 1) == SQLITE_NULL ||
          sqlite3_column_type(q, 2) == SQLITE_NULL) {
        damaged = true;
        break;
      }
      std::string key(reinterpret_cast<const char*>(k));
      // The value's own storage class decides its kind, not the kind column:
      // a value written by something else keeps every digit it has, and the
      // record's loader decides whether it converts to the field's kind.
      switch (sqlite3_column_type(q, 2)) {
        case SQLITE_INTEGER:
          values_[key] = static_cast<int64_t>(sqlite3_column_int64(q, 2));
          break;
        case SQLITE_FLOAT:
          values_[key] = sqlite3_column_double(q, 2);
          break;
        default: {
          const unsigned char* t = sqlite3_column_text(q, 2);
          const int n = sqlite3_column_bytes(q, 2);
          values_[key] = t ? std::string(reinterpret_cast<const char*>(t), n) : std::string();
        }
      }
    }
    if (!damaged && rc != SQLITE_DONE && error) *error = sqlite3_errmsg(db);
    if (damaged && error) *error = "the settings table is damaged: a row without a key or value";
    sqlite3_finalize(q);
    return !damaged && rc == SQLITE_DONE;
  }

  // Runs one write. Inside a batch whose start or an earlier write failed it
  // is skipped: the batch is lost anyway, and each skipped write would wait
  // for the lock again. Outside a batch it is a transaction of its own.
  template <class Bind>
  void Write(sqlite3_stmt* s, const std::string& key, Bind bind) {
    if (depth_ > 0 && batchFailed_) return;
    if (depth_ == 0) wait_.Start();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    bind(s);
    if (sqlite3_step(s) != SQLITE_DONE) {
      error_ = sqlite3_errmsg(db_);
      (depth_ > 0 ? batchFailed_ : looseFailed_) = true;
    }
    sqlite3_reset(s);
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  LockWait wait_;
  bool marked_ = false;    // the file already carried our mark
  bool hasTable_ = false;  // and our settings table
  int depth_ = 0;
  bool batchFailed_ = false;
  bool looseFailed_ = false;  // a write outside a batch failed since the last commit
  std::string error_;
};

}  // namespace

std::unique_ptr<SettingsStore> OpenSqliteStore(const std::string& path, std::string* error,
                                               int lockWaitMs) {
  // SQLite's own open would wait forever on a named pipe in place of the
  // database or one of its companion files.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    if (!MissingOrRegular(path + suffix, error)) return nullptr;
  auto store = std::make_unique<SqliteStore>(std::chrono::milliseconds(lockWaitMs));
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && !store->Inspect(path, error)) return nullptr;
  if (!store->Open(path, error)) return nullptr;
  return store;
}

}  // namespace tl
