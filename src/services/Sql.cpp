#include "services/Sql.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>

namespace tl::services {

namespace {
[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
  throw ServicesError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}
}  // namespace

namespace {

// `path` as a file: URI that opens it without locks or side files: for a
// file no other connection has open (it has no -wal beside it).
std::string ImmutableUri(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : path) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
        c == '.' || c == '-' || c == '_' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

SqlDb::SqlDb(const std::string& path, bool readOnly, int lockWaitMs)
    : SqlDb(path, readOnly ? Mode::ReadOnly : Mode::ReadWrite, lockWaitMs) {}

SqlDb::SqlDb(const std::string& path, Mode mode, int lockWaitMs) : lockWaitMs_(lockWaitMs) {
  const bool readOnly = mode != Mode::ReadWrite;
  int flags = readOnly ? SQLITE_OPEN_READONLY : (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  flags |= SQLITE_OPEN_NOMUTEX;  // each connection is used by one thread at a time
  std::string name = path;
  if (mode == Mode::Inspect && ::access((path + "-wal").c_str(), F_OK) != 0) {
    name = ImmutableUri(path);
    flags |= SQLITE_OPEN_URI;
  }
  if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw ServicesError("cannot open " + path + ": " + msg);
  }
  // Writers of other processes (the operator's command beside the server)
  // are waited for instead of failing at once.
  sqlite3_busy_timeout(db_, lockWaitMs);
  if (!readOnly && path != ":memory:") {
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=FULL");
  }
  Exec("PRAGMA foreign_keys=ON");
}

SqlDb::~SqlDb() { sqlite3_close(db_); }

std::string SqlDb::Busy() const {
  char secs[32];
  std::snprintf(secs, sizeof secs, "%.1f", lockWaitMs_ / 1000.0);
  return std::string("the services store is locked by another program (waited ") + secs + " s)";
}

void SqlDb::Exec(const std::string& sql) {
  char* err = nullptr;
  const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err);
  if (rc != SQLITE_OK) {
    std::string msg = (rc & 0xff) == SQLITE_BUSY ? Busy() : err ? err : "error";
    sqlite3_free(err);
    throw ServicesError(msg);
  }
}

int SqlDb::Changes() { return sqlite3_changes(db_); }

SqlStmt::SqlStmt(SqlDb& db, const char* sql) : db_(db) {
  if (sqlite3_prepare_v2(db.handle(), sql, -1, &st_, nullptr) != SQLITE_OK)
    Fail(db.handle(), "prepare");
}

SqlStmt::~SqlStmt() { sqlite3_finalize(st_); }

SqlStmt& SqlStmt::Bind(int i, int64_t v) {
  if (sqlite3_bind_int64(st_, i, v) != SQLITE_OK) Fail(db_.handle(), "bind");
  return *this;
}

SqlStmt& SqlStmt::Bind(int i, const std::string& text) {
  if (sqlite3_bind_text(st_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
      SQLITE_OK)
    Fail(db_.handle(), "bind");
  return *this;
}

SqlStmt& SqlStmt::BindBlob(int i, const std::string& bytes) {
  if (sqlite3_bind_blob(st_, i, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT) !=
      SQLITE_OK)
    Fail(db_.handle(), "bind");
  return *this;
}

bool SqlStmt::Step() {
  int rc = sqlite3_step(st_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  std::string msg = (rc & 0xff) == SQLITE_BUSY ? db_.Busy() : sqlite3_errmsg(db_.handle());
  sqlite3_reset(st_);
  throw ServicesError("step: " + msg);
}

void SqlStmt::Run() {
  while (Step()) {
  }
}

void SqlStmt::Reset() {
  sqlite3_reset(st_);
  sqlite3_clear_bindings(st_);
}

int64_t SqlStmt::Int(int col) const { return sqlite3_column_int64(st_, col); }

std::string SqlStmt::Text(int col) const {
  const unsigned char* t = sqlite3_column_text(st_, col);
  int n = sqlite3_column_bytes(st_, col);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(n)) : std::string();
}

std::string SqlStmt::Blob(int col) const {
  const void* b = sqlite3_column_blob(st_, col);
  int n = sqlite3_column_bytes(st_, col);
  return b ? std::string(static_cast<const char*>(b), static_cast<size_t>(n)) : std::string();
}

bool SqlStmt::IsNull(int col) const { return sqlite3_column_type(st_, col) == SQLITE_NULL; }

SqlTransaction::SqlTransaction(SqlDb& db) : db_(db) { db_.Exec("BEGIN IMMEDIATE"); }

SqlTransaction::~SqlTransaction() {
  if (!done_) {
    char* err = nullptr;
    sqlite3_exec(db_.handle(), "ROLLBACK", nullptr, nullptr, &err);
    sqlite3_free(err);
  }
}

void SqlTransaction::Commit() {
  db_.Exec("COMMIT");
  done_ = true;
}

}  // namespace tl::services
