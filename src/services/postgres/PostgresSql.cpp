/*
 * Runs the store's statements on one libpq connection. Prepare turns the `?` text into a named
 * server-side statement, cached by its text, and hands out a cursor that holds the name and the
 * bound values. The cursor's first Step sends them through the connection's Run, which buffers the
 * whole result; later steps walk its rows. Outside a transaction, Exec and Prepare reopen a
 * dropped connection, which also empties the statement cache. Cursors refer to their connection,
 * so it must outlive their stepping.
 */
#include "services/postgres/PostgresSql.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tl::services {

namespace {

std::string Trimmed(const char* msg) {
  std::string s = msg ? msg : "";
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// `?` parameters as PostgreSQL numbers them ($1, $2, ...); quoted text is
// left alone.
std::string NumberedParameters(const char* sql, int* count) {
  std::string out;
  int n = 0;
  // Holds the open quote character, or 0 outside quotes: `a = ? AND b = '?'` becomes `a = $1 AND b
  // = '?'` with a count of 1. A doubled quote closes and reopens at once, so it needs no case of
  // its own.
  char quote = 0;
  for (const char* p = sql; *p; ++p) {
    if (quote) {
      if (*p == quote) quote = 0;
      out += *p;
    } else if (*p == '\'' || *p == '"') {
      quote = *p;
      out += *p;
    } else if (*p == '?') {
      out += '$' + std::to_string(++n);
    } else {
      out += *p;
    }
  }
  *count = n;
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

class PgDb;

class PgCursor : public SqlCursor {
 public:
  PgCursor(PgDb& db, std::string name, int params)
      : db_(db),
        name_(std::move(name)),
        values_(static_cast<size_t>(params)),
        formats_(static_cast<size_t>(params), 0) {}
  ~PgCursor() override { PQclear(res_); }

  void Bind(int i, int64_t v) override { Set(i, std::to_string(v), 0); }
  void BindText(int i, const std::string& text) override {
    // PostgreSQL's text cannot hold a NUL; refusing it here beats a
    // truncated value.
    if (text.find('\0') != std::string::npos) throw ServicesError("bind: text holds a NUL");
    Set(i, text, 0);
  }
  // Binary format: the length that Run passes bounds the value, so NUL bytes go through.
  void BindBlob(int i, const std::string& bytes) override { Set(i, bytes, 1); }
  bool Step() override;
  void Reset() override {
    PQclear(res_);
    res_ = nullptr;
    row_ = -1;
    for (auto& v : values_) v.reset();
  }
  int64_t Int(int col) const override {
    return std::strtoll(PQgetvalue(res_, row_, col), nullptr, 10);
  }
  std::string Text(int col) const override {
    return std::string(PQgetvalue(res_, row_, col),
                       static_cast<size_t>(PQgetlength(res_, row_, col)));
  }
  // bytea in the text format is hex: \x then two digits a byte.
  std::string Blob(int col) const override {
    std::string_view hex(PQgetvalue(res_, row_, col),
                         static_cast<size_t>(PQgetlength(res_, row_, col)));
    if (hex.size() < 2 || hex[0] != '\\' || hex[1] != 'x') return std::string();
    std::string out;
    out.reserve((hex.size() - 2) / 2);
    // For example \x4a6f gives 4*16+10 = 74 and 6*16+15 = 111, the bytes of "Jo".
    for (size_t i = 2; i + 1 < hex.size(); i += 2)
      out += static_cast<char>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1]));
    return out;
  }
  bool IsNull(int col) const override { return PQgetisnull(res_, row_, col) != 0; }

 private:
  void Set(int i, std::string v, int format) {
    if (i < 1 || static_cast<size_t>(i) > values_.size()) throw ServicesError("bind: no such ?");
    values_[static_cast<size_t>(i - 1)] = std::move(v);
    formats_[static_cast<size_t>(i - 1)] = format;
  }

  PgDb& db_;
  std::string name_;
  std::vector<std::optional<std::string>> values_;  // none: NULL
  std::vector<int> formats_;                        // 0 text, 1 binary
  PGresult* res_ = nullptr;
  int row_ = -1;
};

class PgDb : public SqlConnection {
 public:
  explicit PgDb(const std::string& uri) {
    conn_ = PQconnectdb(uri.c_str());
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
      std::string msg = conn_ ? Trimmed(PQerrorMessage(conn_)) : "out of memory";
      PQfinish(conn_);
      conn_ = nullptr;
      throw ServicesError("cannot connect to the PostgreSQL store: " + msg);
    }
    Setup();
  }
  ~PgDb() override { PQfinish(conn_); }

  SqlDialect dialect() const override { return SqlDialect::Postgres; }

  void Exec(const std::string& sql) override {
    Reconnect();
    PGresult* r = PQexec(conn_, sql.c_str());
    Check(r, "exec");
    changes_ = std::atoi(PQcmdTuples(r));
    PQclear(r);
  }
  int Changes() override { return changes_; }

  std::unique_ptr<SqlCursor> Prepare(const char* sql) override {
    Reconnect();
    auto it = prepared_.find(sql);
    if (it == prepared_.end()) {
      int count = 0;
      std::string text = NumberedParameters(sql, &count);
      // The cache size makes a fresh name (s0, s1, ...): entries leave only when the session is
      // replaced, and a failed prepare adds none.
      std::string name = "s" + std::to_string(prepared_.size());
      PGresult* r = PQprepare(conn_, name.c_str(), text.c_str(), 0, nullptr);
      Check(r, "prepare");
      PQclear(r);
      it = prepared_.emplace(sql, Prepared{name, count}).first;
    }
    return std::make_unique<PgCursor>(*this, it->second.name, it->second.params);
  }

  void Begin() override {
    // The flag is set only after BEGIN succeeds, so this Exec may still reopen a dropped
    // connection, and a failed BEGIN leaves reconnecting allowed.
    Exec("BEGIN");
    inTransaction_ = true;
  }
  void Commit() override {
    inTransaction_ = false;
    Exec("COMMIT");
  }
  void Rollback() noexcept override {
    inTransaction_ = false;
    // PQexec is called directly because Exec may reconnect or throw; the server itself drops the
    // open transaction of a lost session.
    if (PQstatus(conn_) != CONNECTION_OK) return;
    PQclear(PQexec(conn_, "ROLLBACK"));
  }

  // The version is the one row of store_version; a database without that
  // table holds no store yet. Reading it writes nothing.
  int64_t SchemaVersion() override {
    // to_regclass gives NULL for a missing table instead of an error, which would abort a
    // surrounding transaction. Results come as text, so true reads as t.
    auto has = Prepare("SELECT to_regclass('store_version') IS NOT NULL");
    if (!has->Step() || has->Text(0) != "t") return 0;
    auto q = Prepare("SELECT max(version) FROM store_version");
    // max over an empty table still returns one row, holding NULL.
    if (!q->Step() || q->IsNull(0)) return 0;
    return q->Int(0);
  }
  void SetSchemaVersion(int64_t v) override {
    Exec("CREATE TABLE IF NOT EXISTS store_version(version BIGINT NOT NULL)");
    Exec("DELETE FROM store_version");
    auto q = Prepare("INSERT INTO store_version(version) VALUES(?)");
    q->Bind(1, v);
    q->Step();
  }

  // Runs a prepared statement; the result belongs to the caller.
  PGresult* Run(const std::string& name, const std::vector<std::optional<std::string>>& values,
                const std::vector<int>& formats) {
    std::vector<const char*> ptrs(values.size());
    std::vector<int> lengths(values.size());
    for (size_t i = 0; i < values.size(); ++i) {
      // A null pointer sends NULL; an empty string has a non-null pointer and stays an empty
      // value.
      ptrs[i] = values[i] ? values[i]->data() : nullptr;
      lengths[i] = values[i] ? static_cast<int>(values[i]->size()) : 0;
    }
    // There is no reconnect here, because the name exists only in the session that prepared it.
    // The last 0 asks for text results, which Int and Blob parse.
    PGresult* r = PQexecPrepared(conn_, name.c_str(), static_cast<int>(values.size()), ptrs.data(),
                                 lengths.data(), formats.data(), 0);
    Check(r, "step");
    changes_ = std::atoi(PQcmdTuples(r));
    return r;
  }

 private:
  struct Prepared {
    std::string name;
    int params;
  };

  void Setup() {
    // Notices (a table that exists already) are not for the operator's log.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    // A commit returns only once it is on disk, whatever the server's
    // default; times and text compare the same on every server.
    Exec("SET synchronous_commit = on");
    Exec("SET client_encoding = 'UTF8'");
    prepared_.clear();
  }

  // A connection the server dropped (a restart, a failover) is opened again
  // between transactions; inside one, the failure is the caller's to see.
  void Reconnect() {
    // The status turns bad only once a call has failed on the broken link, so that call raises its
    // error and a later one reopens.
    if (PQstatus(conn_) == CONNECTION_OK || inTransaction_) return;
    PQreset(conn_);
    if (PQstatus(conn_) != CONNECTION_OK)
      throw ServicesError("the PostgreSQL store is unreachable: " + Trimmed(PQerrorMessage(conn_)));
    // Setup's own Exec calls come back here and return at once, since the status is now good.
    Setup();
  }

  void Check(PGresult* r, const char* what) {
    ExecStatusType s = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK) return;
    std::string msg = r ? Trimmed(PQresultErrorMessage(r)) : Trimmed(PQerrorMessage(conn_));
    // Freed before the throw, so callers release only results that passed; msg already holds a
    // copy.
    PQclear(r);
    throw ServicesError(std::string(what) + ": " + msg);
  }

  PGconn* conn_ = nullptr;
  int changes_ = 0;
  bool inTransaction_ = false;
  // Statements are prepared once per connection, by their text.
  std::unordered_map<std::string, Prepared> prepared_;
};

bool PgCursor::Step() {
  // The statement runs on the first step, where row_ goes from -1 to 0, so a result of two rows
  // gives true, true, false. Only Reset makes it run again.
  if (!res_) res_ = db_.Run(name_, values_, formats_);
  return ++row_ < PQntuples(res_);
}

}  // namespace

std::unique_ptr<SqlConnection> OpenPostgres(const std::string& uri) {
  return std::make_unique<PgDb>(uri);
}

void EnablePostgres() { SetPostgresOpener(OpenPostgres); }

}  // namespace tl::services
