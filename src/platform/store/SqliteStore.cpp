// Settings kept in SQLite: one row per key, WAL journal, full sync, so that a
// batch is one transaction that survives a crash whole or not at all.
#include <sqlite3.h>

#include "platform/Store.h"

namespace tl {

namespace {

class SqliteStore final : public MemoryStore {
 public:
  explicit SqliteStore(sqlite3* db) : db_(db) {}
  ~SqliteStore() override {
    for (auto* s : {upsert_, remove_})
      if (s) sqlite3_finalize(s);
    sqlite3_close(db_);
  }

  bool Prepare(std::string* error) {
    const char* schema =
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL,"
        " kind INTEGER NOT NULL, value NOT NULL)";
    if (!Exec(schema, error)) return false;
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3)"
                           " ON CONFLICT(key) DO UPDATE SET kind = ?2, value = ?3",
                           -1, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &remove_, nullptr) !=
            SQLITE_OK) {
      if (error) *error = sqlite3_errmsg(db_);
      return false;
    }
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM settings", -1, &q, nullptr) !=
        SQLITE_OK) {
      if (error) *error = sqlite3_errmsg(db_);
      return false;
    }
    int rc;
    while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
      std::string key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
      switch (sqlite3_column_int(q, 1)) {
        case 0:
          values_[key] = sqlite3_column_int(q, 2);
          break;
        case 1:
          values_[key] = static_cast<float>(sqlite3_column_double(q, 2));
          break;
        default: {
          const unsigned char* t = sqlite3_column_text(q, 2);
          values_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "");
        }
      }
    }
    sqlite3_finalize(q);
    if (rc != SQLITE_DONE) {
      if (error) *error = sqlite3_errmsg(db_);
      return false;
    }
    return true;
  }

  bool Exec(const char* sql, std::string* error) {
    char* msg = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
      if (error) *error = msg ? msg : sqlite3_errmsg(db_);
      sqlite3_free(msg);
      return false;
    }
    return true;
  }

  void SetInt(const std::string& key, int v) override {
    MemoryStore::SetInt(key, v);
    Write(key, 0, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 3, v); });
  }
  void SetFloat(const std::string& key, float v) override {
    MemoryStore::SetFloat(key, v);
    Write(key, 1, [&](sqlite3_stmt* s) { sqlite3_bind_double(s, 3, v); });
  }
  void SetString(const std::string& key, const std::string& v) override {
    MemoryStore::SetString(key, v);
    Write(key, 2, [&](sqlite3_stmt* s) {
      sqlite3_bind_text(s, 3, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    });
  }
  void DeleteKey(const std::string& key) override {
    MemoryStore::DeleteKey(key);
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_step(remove_);
    sqlite3_reset(remove_);
  }
  void BeginBatch() override {
    if (depth_++ == 0) Exec("BEGIN IMMEDIATE", nullptr);
  }
  void CommitBatch() override {
    if (depth_ == 0) return;
    if (--depth_ == 0) Exec("COMMIT", nullptr);
  }

 private:
  template <class Bind>
  void Write(const std::string& key, int kind, Bind bind) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert_, 2, kind);
    bind(upsert_);
    sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
  }

  sqlite3* db_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  int depth_ = 0;
};

}  // namespace

std::unique_ptr<SettingsStore> OpenSqliteStore(const std::string& path, std::string* error) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    if (error) *error = db ? sqlite3_errmsg(db) : "cannot open " + path;
    sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  auto store = std::make_unique<SqliteStore>(db);
  // Reading the schema first proves the file is a database before anything
  // is written to it; a foreign file is never touched.
  if (!store->Exec("SELECT count(*) FROM sqlite_master", error) ||
      !store->Exec("PRAGMA journal_mode=WAL", error) ||
      !store->Exec("PRAGMA synchronous=FULL", error) || !store->Prepare(error))
    return nullptr;
  return store;
}

}  // namespace tl
