/*
 * Implements connections and cursors on SQLite and picks the backend for a store string. SqlDb
 * owns one sqlite3 handle and lends it to the SqliteCursor objects it prepares, so cursors must be
 * destroyed before their connection. Failed calls surface as ServicesError, except in Rollback,
 * and Step and Exec word an expired lock wait specially. PostgreSQL is reached through an opener
 * registered at run time, which OpenStore fetches under a mutex.
 */
#include "services/Sql.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <mutex>

namespace tl::services {

namespace {

// Reads the handle's latest error, so call it right after the failing call, before another one
// replaces the message.
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  throw ServicesError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// `path` as a file: URI that opens it without locks or side files: for a
// file no other connection has open (it has no -wal beside it).
std::string ImmutableUri(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  // Unsigned, so bytes above 127 stay positive and c >> 4 is a valid index into kHex.
  for (unsigned char c : path) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
        c == '.' || c == '-' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      // A '?' is 0x3F and becomes %3F, so it cannot begin the URI's query part early; '%' itself
      // becomes %25.
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

// The line a call that ran out of lock wait fails with.
std::string Busy(int lockWaitMs) {
  char secs[32];
  std::snprintf(secs, sizeof secs, "%.1f", lockWaitMs / 1000.0);
  return std::string("the services store is locked by another program (waited ") + secs + " s)";
}

class SqliteCursor : public SqlCursor {
 public:
  SqliteCursor(sqlite3* db, const char* sql, int lockWaitMs) : db_(db), lockWaitMs_(lockWaitMs) {
    // On failure SQLite leaves st_ null, so nothing leaks even though a throwing constructor never
    // reaches the destructor.
    if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) Fail(db, "prepare");
  }
  ~SqliteCursor() override { sqlite3_finalize(st_); }

  void Bind(int i, int64_t v) override {
    if (sqlite3_bind_int64(st_, i, v) != SQLITE_OK) Fail(db_, "bind");
  }
  void BindText(int i, const std::string& text) override {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's string may be a temporary.
    if (sqlite3_bind_text(st_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
      Fail(db_, "bind");
  }
  void BindBlob(int i, const std::string& bytes) override {
    // data() is non-null even for an empty string, so that binds a zero-length blob and not NULL.
    if (sqlite3_bind_blob(st_, i, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
      Fail(db_, "bind");
  }
  bool Step() override {
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // The low byte is the primary code: SQLITE_BUSY_SNAPSHOT, 517, masks to 5, SQLITE_BUSY. The
    // message is copied before the reset, which may change it.
    std::string msg = (rc & 0xff) == SQLITE_BUSY ? Busy(lockWaitMs_) : sqlite3_errmsg(db_);
    sqlite3_reset(st_);
    throw ServicesError("step: " + msg);
  }
  void Reset() override {
    // A reset keeps the bindings, so they are cleared separately; a parameter not bound again is
    // NULL in the next run.
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
  }
  int64_t Int(int col) const override { return sqlite3_column_int64(st_, col); }
  std::string Text(int col) const override {
    // Fetch the text before its length: the first call may convert the value, and the byte count
    // must describe the converted form. NULL reads as an empty string; IsNull tells them apart.
    const unsigned char* t = sqlite3_column_text(st_, col);
    int n = sqlite3_column_bytes(st_, col);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(n))
             : std::string();
  }
  std::string Blob(int col) const override {
    const void* b = sqlite3_column_blob(st_, col);
    int n = sqlite3_column_bytes(st_, col);
    return b ? std::string(static_cast<const char*>(b), static_cast<size_t>(n)) : std::string();
  }
  bool IsNull(int col) const override { return sqlite3_column_type(st_, col) == SQLITE_NULL; }

 private:
  sqlite3* db_;
  int lockWaitMs_;
  sqlite3_stmt* st_ = nullptr;
};

// Guards gPostgresOpener.
std::mutex gOpenerMu;
SqlOpener gPostgresOpener;

}  // namespace

SqlDb::SqlDb(const std::string& path, Mode mode, int lockWaitMs) : lockWaitMs_(lockWaitMs) {
  const bool readOnly = mode != Mode::ReadWrite;
  int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  flags |= SQLITE_OPEN_NOMUTEX;  // each connection is used by one thread at a time
  std::string name = path;
  // A -wal file may hold commits not yet in the main file, which an immutable open would ignore,
  // so Inspect then opens as an ordinary reader.
  if (mode == Mode::Inspect && ::access((path + "-wal").c_str(), F_OK) != 0) {
    name = ImmutableUri(path);
    flags |= SQLITE_OPEN_URI;
  }
  if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // A failed open usually still yields a handle, which carries the message and has to be closed
    // here, since the destructor will not run.
    std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw ServicesError("cannot open " + path + ": " + msg);
  }
  // Writers of other processes (the operator's command beside the server)
  // are waited for instead of failing at once.
  sqlite3_busy_timeout(db_, lockWaitMs);
  // The busy timeout is already set, so switching to WAL waits for locks too. FULL syncs the log
  // at each commit, so a commit survives a power loss.
  if (!readOnly && path != ":memory:") {
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=FULL");
  }
  // SQLite keeps this setting per connection, not in the file, so it is set on every open.
  Exec("PRAGMA foreign_keys=ON");
}

SqlDb::~SqlDb() { sqlite3_close(db_); }

void SqlDb::Exec(const std::string& sql) {
  char* err = nullptr;
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    std::string msg = (rc & 0xff) == SQLITE_BUSY ? Busy(lockWaitMs_) : err ? err : "error";
    sqlite3_free(err);
    throw ServicesError(msg);
  }
}

// Covers the latest completed INSERT, UPDATE or DELETE, so read it before running another.
int SqlDb::Changes() { return sqlite3_changes(db_); }

std::unique_ptr<SqlCursor> SqlDb::Prepare(const char* sql) {
  return std::make_unique<SqliteCursor>(db_, sql, lockWaitMs_);
}

// Takes the write lock up front, so waiting happens here and not at the first write, after rows
// have been read.
void SqlDb::Begin() { Exec("BEGIN IMMEDIATE"); }

void SqlDb::Commit() { Exec("COMMIT"); }

// Errors are dropped, such as the one SQLite gives when no transaction is open.
void SqlDb::Rollback() noexcept {
  char* err = nullptr;
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, &err);
  sqlite3_free(err);
}

int64_t SqlDb::SchemaVersion() {
  SqliteCursor v(db_, "PRAGMA user_version", lockWaitMs_);
  return v.Step() ? v.Int(0) : 0;
}

void SqlDb::SetSchemaVersion(int64_t v) { Exec("PRAGMA user_version=" + std::to_string(v)); }

bool IsPostgresUri(const std::string& store) {
  // rfind with position 0 matches only at the start, so it is a prefix test.
  return store.rfind("postgresql://", 0) == 0 || store.rfind("postgres://", 0) == 0;
}

std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path, SqlDb::Mode mode,
                                          int lockWaitMs) {
  return std::make_unique<SqlDb>(path, mode, lockWaitMs);
}

std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path, bool readOnly, int lockWaitMs) {
  return std::make_unique<SqlDb>(path, readOnly, lockWaitMs);
}

void SetPostgresOpener(SqlOpener opener) {
  std::lock_guard<std::mutex> lock(gOpenerMu);
  gPostgresOpener = std::move(opener);
}

std::unique_ptr<SqlConnection> OpenStore(const std::string& store, bool readOnly, int lockWaitMs) {
  if (!IsPostgresUri(store)) return OpenSqlite(store, readOnly, lockWaitMs);
  SqlOpener open;
  {
    std::lock_guard<std::mutex> lock(gOpenerMu);
    // Copied so that the opener runs without the mutex; a slow connection then does not hold up
    // other callers.
    open = gPostgresOpener;
  }
  if (!open) throw ServicesError("this program has no PostgreSQL store");
  return open(store);
}

}  // namespace tl::services
