#include "services/ServicesCore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>

#include "services/ServiceRules.h"
#include "services/SharedAttemptBudget.h"
#include "services/Token.h"

namespace tl::services {

namespace {

// Version 1 of the store, then what version 2 added (the saved games). A
// later version adds its tables and raises the schema version; nothing here
// is ever dropped or renamed. Both engines hold the same tables and columns.
const char kSchemaV1[] =
    "CREATE TABLE IF NOT EXISTS accounts("
    "  id INTEGER PRIMARY KEY,"
    "  name TEXT NOT NULL,"
    "  token_hash BLOB NOT NULL UNIQUE,"
    "  created_ms INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores("
    "  board TEXT NOT NULL,"
    "  account_id INTEGER NOT NULL REFERENCES accounts(id),"
    "  score INTEGER NOT NULL,"
    "  reached_ms INTEGER NOT NULL,"
    "  PRIMARY KEY(board, account_id));"
    "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores(board, score DESC, reached_ms, "
    "account_id);"
    "CREATE TABLE IF NOT EXISTS achievements("
    "  account_id INTEGER NOT NULL REFERENCES accounts(id),"
    "  achievement TEXT NOT NULL,"
    "  unlocked_ms INTEGER NOT NULL,"
    "  PRIMARY KEY(account_id, achievement));"
    "CREATE TABLE IF NOT EXISTS coupons("
    "  number INTEGER PRIMARY KEY,"
    "  answer INTEGER NOT NULL,"
    "  uses_left INTEGER NOT NULL CHECK(uses_left >= 0),"
    "  spent INTEGER NOT NULL DEFAULT 0,"
    "  created_ms INTEGER NOT NULL);";
const char kSchemaV2[] =
    "CREATE TABLE IF NOT EXISTS saved_games("
    "  id INTEGER PRIMARY KEY AUTOINCREMENT,"
    "  account_id INTEGER NOT NULL REFERENCES accounts(id),"
    "  name TEXT NOT NULL,"
    "  description TEXT NOT NULL,"
    "  played_ms INTEGER NOT NULL,"
    "  modified_ms INTEGER NOT NULL,"
    "  data BLOB NOT NULL);"
    "CREATE INDEX IF NOT EXISTS saved_games_by_slot ON saved_games(account_id, name);";
constexpr int64_t kVersion = 2;
// "TLSV" read as a big-endian 32-bit integer; the game's settings file
// carries "TLRN".
constexpr int64_t kApplicationId = 0x544c5356, kSettingsApplicationId = 0x544c524e;

// The schema objects of a database: type, name and SQL of each, sorted.
using Shape = std::vector<std::string>;

Shape ShapeOf(SqlConnection& db) {
  Shape out;
  // The statistics tables ANALYZE adds are the operator's, not a shape.
  SqlStmt q(db,
            "SELECT type, name, coalesce(sql, '') FROM sqlite_master "
            "WHERE name NOT LIKE 'sqlite\\_stat%' ESCAPE '\\' ORDER BY type, name");
  while (q.Step()) out.push_back(q.Text(0) + "\n" + q.Text(1) + "\n" + q.Text(2));
  return out;
}

// The shape a store of `version` has, as SQLite itself records our schema.
Shape ExpectedShape(int64_t version) {
  std::unique_ptr<SqlConnection> mem = OpenSqlite(":memory:", false);
  mem->Exec(kSchemaV1);
  if (version >= 2) mem->Exec(kSchemaV2);
  return ShapeOf(*mem);
}

// Looks at the file without writing to it (no journal mode change, no WAL);
// raises ServicesError with a line for the operator when it is not a
// services store of ours or an empty database. True when it needs the
// schema or the mark written.
bool CheckStore(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;
    throw ServicesError("cannot open " + path + ": " + std::strerror(errno));
  }
  if (!S_ISREG(st.st_mode)) throw ServicesError(path + " is not a regular file");
  if (st.st_size == 0) return true;
  const std::string refused = path + " is not a services store; it was left as it is";
  try {
    std::unique_ptr<SqlConnection> db = OpenSqlite(path, SqlDb::Mode::Inspect);
    SqlStmt a(*db, "PRAGMA application_id");
    const int64_t app = a.Step() ? a.Int(0) : 0;
    const int64_t version = db->SchemaVersion();
    const Shape shape = ShapeOf(*db);
    if (app == kSettingsApplicationId)
      throw ServicesError(path +
                          " is the game's settings file, not a services store; it was "
                          "left as it is");
    if (app != 0 && app != kApplicationId) throw ServicesError(refused);
    if (app == 0 && version == 0 && shape.empty()) return true;  // an empty database
    if (version > kVersion) throw ServicesError(path + " was made by a newer version");
    if (version < 1 || shape != ExpectedShape(version))
      throw ServicesError(app == kApplicationId
                              ? path + " is a damaged services store; it was left as it is"
                              : refused);
    return app != kApplicationId || version != kVersion;
  } catch (const ServicesError& e) {
    const std::string what = e.what();
    if (what.rfind(path, 0) == 0) throw;
    throw ServicesError(refused + " (" + what + ")");
  }
}

}  // namespace

ServicesCore::ServicesCore(const std::string& path, int readers, const StoreOptions& options) {
  if (IsPostgresUri(path)) {
    OpenShared(path, readers, options);
    return;
  }
  if (options.readOnly) {
    // Read-only use (the operator's listing): the file must be ours already,
    // and nothing is created or written.
    if (::access(path.c_str(), F_OK) != 0)
      throw ServicesError("cannot open " + path + ": " + std::strerror(errno));
    CheckStore(path);
    writer_ = OpenSqlite(path, true, options.lockWaitMs);
    return;
  }
  const bool write = CheckStore(path);
  writer_ = OpenSqlite(path, false, options.lockWaitMs);
  if (write) {
    SqlTransaction tx(*writer_);
    writer_->Exec(kSchemaV1);
    writer_->Exec(kSchemaV2);
    writer_->Exec("PRAGMA application_id=" + std::to_string(kApplicationId));
    writer_->SetSchemaVersion(kVersion);
    tx.Commit();
  }
  for (int i = 0; i < readers; ++i) {
    readers_.push_back(OpenSqlite(path, true, options.lockWaitMs));
    freeReaders_.push_back(readers_.back().get());
  }
}

namespace {

// The same on PostgreSQL: 64-bit integers, bytea for blobs, identities that
// are never reused for ids, and byte order ("C") for the text that rows are
// sorted or keyed by, as SQLite compares it. attempt_buckets holds the
// attempt budgets that all instances share.
const char kPostgresSchema[] =
    "CREATE TABLE IF NOT EXISTS accounts("
    "  id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,"
    "  name TEXT NOT NULL,"
    "  token_hash BYTEA NOT NULL UNIQUE,"
    "  created_ms BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS scores("
    "  board TEXT COLLATE \"C\" NOT NULL,"
    "  account_id BIGINT NOT NULL REFERENCES accounts(id),"
    "  score BIGINT NOT NULL,"
    "  reached_ms BIGINT NOT NULL,"
    "  PRIMARY KEY(board, account_id));"
    "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores(board, score DESC, reached_ms, "
    "account_id);"
    "CREATE TABLE IF NOT EXISTS achievements("
    "  account_id BIGINT NOT NULL REFERENCES accounts(id),"
    "  achievement TEXT COLLATE \"C\" NOT NULL,"
    "  unlocked_ms BIGINT NOT NULL,"
    "  PRIMARY KEY(account_id, achievement));"
    "CREATE TABLE IF NOT EXISTS coupons("
    "  number INTEGER PRIMARY KEY,"
    "  answer INTEGER NOT NULL,"
    "  uses_left BIGINT NOT NULL CHECK(uses_left >= 0),"
    "  spent BIGINT NOT NULL DEFAULT 0,"
    "  created_ms BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS saved_games("
    "  id BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,"
    "  account_id BIGINT NOT NULL REFERENCES accounts(id),"
    "  name TEXT COLLATE \"C\" NOT NULL,"
    "  description TEXT NOT NULL,"
    "  played_ms BIGINT NOT NULL,"
    "  modified_ms BIGINT NOT NULL,"
    "  data BYTEA NOT NULL);"
    "CREATE INDEX IF NOT EXISTS saved_games_by_slot ON saved_games(account_id, name);"
    // The attempt budgets of SharedAttemptBudget.cpp.
    "CREATE TABLE IF NOT EXISTS attempt_buckets("
    "  bucket TEXT COLLATE \"C\" PRIMARY KEY,"
    "  tokens DOUBLE PRECISION NOT NULL,"
    "  at_ms BIGINT NOT NULL,"
    "  burst DOUBLE PRECISION NOT NULL,"
    "  refill_s DOUBLE PRECISION NOT NULL);";

// How long PostgreSQL-backed processes answer leaderboard reads from their
// own copy of the board.
constexpr std::chrono::milliseconds kSharedBoardMaxAge{1000};

bool KnownBoard(const std::string& board) { return board == kFishLevelBoard; }

}  // namespace

void ServicesCore::OpenShared(const std::string& uri, int connections,
                              const StoreOptions& options) {
  dialect_ = SqlDialect::Postgres;
  boardMaxAge_ = kSharedBoardMaxAge;
  std::unique_ptr<SqlConnection> first = OpenStore(uri, false);
  if (options.readOnly) {
    const int64_t version = first->SchemaVersion();
    if (version == 0) throw ServicesError("the PostgreSQL store holds no services store yet");
    if (version > kVersion) throw ServicesError("the store was made by a newer version");
  } else {
    SqlTransaction tx(*first);
    // Instances starting together on a new database create the schema one
    // after the other.
    first->Exec("SELECT pg_advisory_xact_lock(7361830)");
    const int64_t version = first->SchemaVersion();
    if (version > kVersion) throw ServicesError("the store was made by a newer version");
    if (version != kVersion) {
      first->Exec(kPostgresSchema);
      first->Exec(kAttemptBudgetSchema);
      first->SetSchemaVersion(kVersion);
    }
    tx.Commit();
  }
  readers_.push_back(std::move(first));
  for (int i = 1; i < connections; ++i) readers_.push_back(OpenStore(uri, false));
  for (auto& db : readers_) freeReaders_.push_back(db.get());
}

ServicesCore::~ServicesCore() = default;

SqlConnection& ServicesCore::TakeReader(std::unique_lock<std::mutex>& lock) {
  readCv_.wait(lock, [this] { return !freeReaders_.empty(); });
  SqlConnection* db = freeReaders_.back();
  freeReaders_.pop_back();
  return *db;
}

void ServicesCore::ReturnReader(SqlConnection& db) {
  {
    std::lock_guard<std::mutex> lock(readMu_);
    freeReaders_.push_back(&db);
  }
  readCv_.notify_one();
}

SignInResult ServicesCore::SignIn(const std::string& name) {
  if (!IsValidPlayerName(name)) throw std::invalid_argument("invalid player name");
  SignInResult r;
  r.token = NewToken();
  r.account.name = name;
  WriteLease w(*this);
  SqlConnection& db = w.db();
  SqlTransaction tx(db);
  SqlStmt ins(db,
              "INSERT INTO accounts(name, token_hash, created_ms) VALUES(?, ?, ?) RETURNING id");
  ins.Bind(1, name).BindBlob(2, TokenHash(r.token)).Bind(3, NowMs());
  if (!ins.Step()) throw ServicesError("account not created");
  r.account.id = ins.Int(0);
  ins.Reset();
  tx.Commit();
  return r;
}

std::optional<Account> ServicesCore::Authenticate(std::string_view token) {
  if (!IsTokenShaped(token)) return std::nullopt;
  const std::string hash = TokenHash(token);
  {
    std::shared_lock<std::shared_mutex> lock(authMu_);
    if (auto it = authCache_.find(hash); it != authCache_.end()) return it->second;
  }
  ReaderLease lease(*this);
  SqlStmt q(lease.db(), "SELECT id, name FROM accounts WHERE token_hash = ?");
  q.BindBlob(1, hash);
  if (!q.Step()) return std::nullopt;
  Account a{q.Int(0), q.Text(1)};
  std::unique_lock<std::shared_mutex> lock(authMu_);
  // Only known accounts are kept, so unknown tokens cannot grow the cache;
  // a bound keeps a huge player base from holding all of it in memory.
  if (authCache_.size() >= 100000) authCache_.clear();
  authCache_.emplace(hash, a);
  return a;
}

ScoreResult ServicesCore::ReportScore(int64_t account, const std::string& board, int64_t score) {
  ScoreResult r;
  if (!KnownBoard(board)) {
    r.status = ScoreStatus::UnknownBoard;
    return r;
  }
  if (score < kMinScore || score > kMaxScore) {
    r.status = ScoreStatus::OutOfRange;
    return r;
  }
  const int64_t now = NowMs();
  bool changed = false;
  WriteLease w(*this);
  SqlConnection& db = w.db();
  SqlTransaction tx(db);
  {
    // A better score replaces the best and the time it was reached.
    SqlStmt up(db,
               "INSERT INTO scores(board, account_id, score, reached_ms) VALUES(?, ?, ?, ?) "
               "ON CONFLICT(board, account_id) DO UPDATE SET score = excluded.score, "
               "reached_ms = excluded.reached_ms WHERE excluded.score > scores.score");
    up.Bind(1, board).Bind(2, account).Bind(3, score).Bind(4, now).Run();
    changed = db.Changes() > 0;
    SqlStmt best(db, "SELECT score FROM scores WHERE board = ? AND account_id = ?");
    best.Bind(1, board).Bind(2, account);
    r.best = best.Step() ? best.Int(0) : score;
  }
  SqlStmt unlock(db,
                 "INSERT INTO achievements(account_id, achievement, unlocked_ms) VALUES(?, ?, ?) "
                 "ON CONFLICT DO NOTHING");
  for (const AchievementRule& a : kAchievements) {
    if (r.best < a.level) continue;
    unlock.Bind(1, account).Bind(2, std::string(a.id)).Bind(3, now);
    unlock.Run();
    if (db.Changes() > 0) r.newlyUnlocked.push_back(a.id);
    unlock.Reset();
  }
  tx.Commit();
  if (changed) ++boardVersion_;
  return r;
}

std::shared_ptr<const ServicesCore::BoardSnapshot> ServicesCore::Board() {
  const uint64_t version = boardVersion_;
  const auto now = std::chrono::steady_clock::now();
  auto current = [&] {
    return board_ && board_->version >= version &&
           (boardMaxAge_.count() == 0 || now - board_->built < boardMaxAge_);
  };
  bool onlyAged = false;
  {
    std::lock_guard<std::mutex> lock(boardMu_);
    if (current()) return board_;
    onlyAged = board_ && board_->version >= version;
  }
  // One reader rebuilds; the others wait for its snapshot, except that a
  // board which has only aged (no change of this process since) is still
  // answered while another reader rebuilds it.
  std::unique_lock<std::mutex> build(boardBuildMu_, std::defer_lock);
  if (!onlyAged) {
    build.lock();
  } else if (!build.try_lock()) {
    std::lock_guard<std::mutex> lock(boardMu_);
    return board_;
  }
  {
    std::lock_guard<std::mutex> lock(boardMu_);
    if (current()) return board_;
  }
  auto snap = std::make_shared<BoardSnapshot>();
  // Rows read back after they aged may hold other processes' scores: they
  // are a new version of the board.
  if (boardMaxAge_.count() > 0) ++boardVersion_;
  // The version is read before the rows: a change committed meanwhile makes
  // the next read rebuild again.
  snap->version = boardVersion_;
  snap->built = std::chrono::steady_clock::now();
  ReaderLease lease(*this);
  SqlStmt q(lease.db(),
            "SELECT s.account_id, a.name, s.score FROM scores s "
            "JOIN accounts a ON a.id = s.account_id WHERE s.board = ? "
            "ORDER BY s.score DESC, s.reached_ms, s.account_id");
  q.Bind(1, std::string(kFishLevelBoard));
  while (q.Step()) {
    LeaderboardEntry e{0, q.Text(1), q.Int(2), false};
    const size_t i = snap->rows.size();
    e.rank = i > 0 && snap->rows[i - 1].score == e.score ? snap->rows[i - 1].rank
                                                         : static_cast<int64_t>(i) + 1;
    snap->rowOf.emplace(q.Int(0), i);
    snap->accounts.push_back(q.Int(0));
    snap->rows.push_back(std::move(e));
  }
  std::lock_guard<std::mutex> lock(boardMu_);
  if (!board_ || board_->version <= snap->version) board_ = snap;
  return board_;
}

std::optional<LeaderboardPage> ServicesCore::Leaderboard(int64_t account, const std::string& board,
                                                         int top) {
  if (!KnownBoard(board)) return std::nullopt;
  top = std::clamp(top, 1, kMaxLeaderboardRows);
  std::shared_ptr<const BoardSnapshot> snap = Board();
  LeaderboardPage page;
  page.board = board;
  page.players = static_cast<int64_t>(snap->rows.size());
  page.version = snap->version;
  for (size_t i = 0; i < snap->rows.size() && i < static_cast<size_t>(top); ++i) {
    page.top.push_back(snap->rows[i]);
    page.top.back().own = snap->accounts[i] == account;
  }
  if (auto it = snap->rowOf.find(account); it != snap->rowOf.end()) {
    page.own = snap->rows[it->second];
    page.own->own = true;
  }
  return page;
}

std::vector<AchievementState> ServicesCore::Achievements(int64_t account) {
  std::vector<AchievementState> out;
  for (const AchievementRule& a : kAchievements) out.push_back({a.id, a.name, a.level, false, 0});
  ReaderLease lease(*this);
  SqlStmt q(lease.db(), "SELECT achievement, unlocked_ms FROM achievements WHERE account_id = ?");
  q.Bind(1, account);
  while (q.Step()) {
    std::string id = q.Text(0);
    for (AchievementState& s : out)
      if (s.id == id) {
        s.unlocked = true;
        s.unlockedMs = q.Int(1);
      }
  }
  return out;
}

std::optional<int32_t> ServicesCore::SpendCoupon(int32_t number) {
  WriteLease w(*this);
  SqlTransaction tx(w.db());
  // On PostgreSQL a concurrent spend of the same coupon waits for this row
  // and then checks uses_left again, so the last use pays once.
  SqlStmt q(w.db(),
            "UPDATE coupons SET uses_left = uses_left - 1, spent = spent + 1 "
            "WHERE number = ? AND uses_left > 0 RETURNING answer");
  q.Bind(1, number);
  std::optional<int32_t> answer;
  if (q.Step()) answer = static_cast<int32_t>(q.Int(0));
  q.Reset();
  tx.Commit();
  return answer;
}

bool ServicesCore::AddCoupon(int32_t number, int32_t answer, int64_t uses) {
  if (uses < 1) throw std::invalid_argument("a coupon needs at least one use");
  WriteLease w(*this);
  SqlTransaction tx(w.db());
  SqlStmt q(w.db(),
            "INSERT INTO coupons(number, answer, uses_left, created_ms) VALUES(?, ?, ?, ?) "
            "ON CONFLICT DO NOTHING");
  q.Bind(1, number).Bind(2, answer).Bind(3, uses).Bind(4, NowMs()).Run();
  bool added = w.db().Changes() > 0;
  tx.Commit();
  return added;
}

bool ServicesCore::RemoveCoupon(int32_t number) {
  WriteLease w(*this);
  SqlTransaction tx(w.db());
  SqlStmt q(w.db(), "DELETE FROM coupons WHERE number = ?");
  q.Bind(1, number).Run();
  bool removed = w.db().Changes() > 0;
  tx.Commit();
  return removed;
}

void ServicesCore::WithConnection(const std::function<void(SqlConnection&)>& f) {
  WriteLease w(*this);
  f(w.db());
}

std::vector<Coupon> ServicesCore::Coupons() {
  std::vector<Coupon> out;
  ReaderLease lease(*this);
  SqlStmt q(lease.db(), "SELECT number, answer, uses_left, spent FROM coupons ORDER BY number");
  while (q.Step())
    out.push_back(
        {static_cast<int32_t>(q.Int(0)), static_cast<int32_t>(q.Int(1)), q.Int(2), q.Int(3)});
  return out;
}

}  // namespace tl::services
