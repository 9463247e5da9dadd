#pragma once
// The services store's SQL connections: one interface, two engines. SQLite
// (a file in WAL mode with full syncs) serves one machine and the game's
// embedded services; PostgreSQL (a libpq connection string, its library
// linked only by the server) serves many instances on one database.
//
// Statements are written once for both: `?` parameters, bound by position,
// never spliced into the text; upserts with ON CONFLICT and RETURNING, which
// both engines take alike. What differs (column types, the schema version
// record, how a write transaction starts) is the connection's dialect.
// Every failure raises ServicesError with the engine's message.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

struct sqlite3;

namespace tl::services {

struct ServicesError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class SqlDialect { Sqlite, Postgres };

// One prepared statement of a connection, as the engine runs it.
class SqlCursor {
 public:
  virtual ~SqlCursor() = default;
  virtual void Bind(int i, int64_t v) = 0;
  virtual void BindText(int i, const std::string& text) = 0;
  virtual void BindBlob(int i, const std::string& bytes) = 0;
  virtual bool Step() = 0;
  virtual void Reset() = 0;
  virtual int64_t Int(int col) const = 0;
  virtual std::string Text(int col) const = 0;
  virtual std::string Blob(int col) const = 0;
  virtual bool IsNull(int col) const = 0;
};

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  SqlConnection() = default;
  SqlConnection(const SqlConnection&) = delete;
  SqlConnection& operator=(const SqlConnection&) = delete;

  virtual SqlDialect dialect() const = 0;
  // Runs statements without parameters (several, separated by semicolons).
  virtual void Exec(const std::string& sql) = 0;
  // Rows changed by the last statement.
  virtual int Changes() = 0;
  virtual std::unique_ptr<SqlCursor> Prepare(const char* sql) = 0;
  // A write transaction: SQLite takes the file's write lock at once, so
  // that it never has to be upgraded; PostgreSQL runs in read committed,
  // where conditional updates and row locks settle concurrent writers.
  virtual void Begin() = 0;
  virtual void Commit() = 0;
  // Never throws; a connection that is gone has nothing to roll back.
  virtual void Rollback() noexcept = 0;
  // The store's schema version (0 for a new store) and setting it.
  virtual int64_t SchemaVersion() = 0;
  virtual void SetSchemaVersion(int64_t v) = 0;
};

// Whether `store` names a PostgreSQL database (a libpq URI) rather than a
// SQLite file.
bool IsPostgresUri(const std::string& store);

// A SQLite connection: a file in WAL mode with full syncs.
class SqlDb : public SqlConnection {
 public:
  // Inspect: read-only, and when no other connection has the file open (no
  // -wal beside it) without locks or -wal and -shm files of its own, so a
  // file that turns out not to be ours is left exactly as it was.
  enum class Mode { ReadWrite, ReadOnly, Inspect };
  // Opens the database file, creating it unless read-only. Read-only
  // connections never create and never write. A lock held by another
  // process is waited for up to `lockWaitMs`; then the call fails saying so.
  SqlDb(const std::string& path, Mode mode, int lockWaitMs = 5000);
  SqlDb(const std::string& path, bool readOnly, int lockWaitMs = 5000)
      : SqlDb(path, readOnly ? Mode::ReadOnly : Mode::ReadWrite, lockWaitMs) {}
  ~SqlDb() override;

  SqlDialect dialect() const override { return SqlDialect::Sqlite; }
  void Exec(const std::string& sql) override;
  int Changes() override;
  std::unique_ptr<SqlCursor> Prepare(const char* sql) override;
  void Begin() override;
  void Commit() override;
  void Rollback() noexcept override;
  int64_t SchemaVersion() override;
  void SetSchemaVersion(int64_t v) override;

 private:
  sqlite3* db_ = nullptr;
  int lockWaitMs_;
};

// The same as a connection of the common interface.
std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path, bool readOnly,
                                          int lockWaitMs = 5000);
std::unique_ptr<SqlConnection> OpenSqlite(const std::string& path, SqlDb::Mode mode,
                                          int lockWaitMs = 5000);

// Opens a SQLite file or a PostgreSQL database by `store`. PostgreSQL needs
// EnablePostgres (tidelorn_services_pg) first; programs without it refuse
// such a store with a clear error.
std::unique_ptr<SqlConnection> OpenStore(const std::string& store, bool readOnly,
                                         int lockWaitMs = 5000);
using SqlOpener = std::function<std::unique_ptr<SqlConnection>(const std::string& uri)>;
void SetPostgresOpener(SqlOpener opener);

class SqlStmt {
 public:
  SqlStmt(SqlConnection& db, const char* sql) : cursor_(db.Prepare(sql)) {}

  // Parameters are numbered from 1, in the order of the `?` in the text.
  SqlStmt& Bind(int i, int64_t v) {
    cursor_->Bind(i, v);
    return *this;
  }
  SqlStmt& Bind(int i, const std::string& text) {
    cursor_->BindText(i, text);
    return *this;
  }
  SqlStmt& BindBlob(int i, const std::string& bytes) {
    cursor_->BindBlob(i, bytes);
    return *this;
  }
  // One step: true while a row is available, false when done.
  bool Step() { return cursor_->Step(); }
  // Steps to the end, for statements that return no rows.
  void Run() {
    while (Step()) {
    }
  }
  // Clears bindings and rewinds, so the statement can run again.
  void Reset() { cursor_->Reset(); }
  int64_t Int(int col) const { return cursor_->Int(col); }
  std::string Text(int col) const { return cursor_->Text(col); }
  std::string Blob(int col) const { return cursor_->Blob(col); }
  bool IsNull(int col) const { return cursor_->IsNull(col); }

 private:
  std::unique_ptr<SqlCursor> cursor_;
};

// Begin ... Commit; rolls back when left without Commit().
class SqlTransaction {
 public:
  explicit SqlTransaction(SqlConnection& db) : db_(db) { db_.Begin(); }
  ~SqlTransaction() {
    if (!done_) db_.Rollback();
  }
  SqlTransaction(const SqlTransaction&) = delete;
  SqlTransaction& operator=(const SqlTransaction&) = delete;
  void Commit() {
    db_.Commit();
    done_ = true;
  }

 private:
  SqlConnection& db_;
  bool done_ = false;
};

}  // namespace tl::services
