#pragma once
// A thin SQLite layer for the services store: a connection opened in WAL mode
// with full syncs, and prepared statements with bound parameters only. Every
// failure raises ServicesError with SQLite's message.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace tl::services {

struct ServicesError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class SqlDb {
 public:
  // Opens the database file, creating it unless `readOnly`. Read-only connections
  // never create and never write. A lock held by another process is waited
  // for up to `lockWaitMs`; then the call fails saying so.
  SqlDb(const std::string& path, bool readOnly, int lockWaitMs = 5000);
  // Inspect: read-only, and when no other connection has the file open (no
  // -wal beside it) without locks or -wal and -shm files of its own, so a
  // file that turns out not to be ours is left exactly as it was.
  enum class Mode { ReadWrite, ReadOnly, Inspect };
  SqlDb(const std::string& path, Mode mode, int lockWaitMs = 5000);
  ~SqlDb();
  SqlDb(const SqlDb&) = delete;
  SqlDb& operator=(const SqlDb&) = delete;

  void Exec(const std::string& sql);
  // Rows changed by the last statement.
  int Changes();
  sqlite3* handle() { return db_; }
  // The line a call that ran out of lock wait fails with.
  std::string Busy() const;

 private:
  sqlite3* db_ = nullptr;
  int lockWaitMs_ = 0;
};

class SqlStmt {
 public:
  SqlStmt(SqlDb& db, const char* sql);
  ~SqlStmt();
  SqlStmt(const SqlStmt&) = delete;
  SqlStmt& operator=(const SqlStmt&) = delete;

  // Parameters are numbered from 1, as in SQLite.
  SqlStmt& Bind(int i, int64_t v);
  SqlStmt& Bind(int i, const std::string& text);
  SqlStmt& BindBlob(int i, const std::string& bytes);
  // One step: true while a row is available, false when done.
  bool Step();
  // Steps to the end, for statements that return no rows.
  void Run();
  // Clears bindings and rewinds, so the statement can run again.
  void Reset();
  int64_t Int(int col) const;
  std::string Text(int col) const;
  std::string Blob(int col) const;
  bool IsNull(int col) const;

 private:
  SqlDb& db_;
  sqlite3_stmt* st_ = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT; rolls back when left without Commit().
class SqlTransaction {
 public:
  explicit SqlTransaction(SqlDb& db);
  ~SqlTransaction();
  void Commit();

 private:
  SqlDb& db_;
  bool done_ = false;
};

}  // namespace tl::services
