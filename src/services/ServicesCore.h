#pragma once
// The game services' rules and store: accounts with tokens, the fish-level
// leaderboard, the achievements it unlocks, and coupons. The store is one
// SQLite file in WAL mode, or a PostgreSQL database that any number of
// processes share; every change is one transaction that is on disk before
// the call returns. Thread-safe. On SQLite, writes go through one
// connection in turn, reads through a small pool of read-only connections,
// or through the writer's connection in turn when the pool is empty. On
// PostgreSQL every call borrows one connection of a pool, and concurrent
// writers are settled by the database (conditional updates, row locks), so
// the rules hold across processes as they do across threads.
//
// Every account operation takes the account id that Authenticate returned
// for the caller's token, so one account can only reach its own rows; saved
// games are keyed the same way (account, slot name).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "services/Sql.h"

namespace tl::services {

struct Account {
  int64_t id = 0;
  std::string name;
};

struct SignInResult {
  Account account;
  std::string token;  // shown once; only its hash is kept
};

struct LeaderboardEntry {
  int64_t rank = 0;  // 1 is best; equal scores share a rank
  std::string name;
  int64_t score = 0;
  bool own = false;  // the caller's entry
};

struct LeaderboardPage {
  std::string board;
  std::vector<LeaderboardEntry> top;
  std::optional<LeaderboardEntry> own;  // none before the first score
  int64_t players = 0;                  // accounts with a score
  // Changes whenever the board does: pages of equal versions list the same
  // rows (their `own` flags aside).
  uint64_t version = 0;
};

struct AchievementState {
  std::string id, name;
  int level = 0;
  bool unlocked = false;
  int64_t unlockedMs = 0;  // Unix time in milliseconds, 0 while locked
};

enum class ScoreStatus { Ok, UnknownBoard, OutOfRange };

struct ScoreResult {
  ScoreStatus status = ScoreStatus::Ok;
  int64_t best = 0;                        // the account's best after the report
  std::vector<std::string> newlyUnlocked;  // achievement ids
};

struct Coupon {
  int32_t number = 0, answer = 0;
  int64_t usesLeft = 0, spent = 0;
};

// One snapshot of a saved-game slot. A slot holds one snapshot, or several
// after devices committed over each other; the next open keeps the one with
// the longest played time.
struct SavedGameMeta {
  std::string name, description;
  int64_t playedMs = 0;    // the played time the game gave with the commit
  int64_t modifiedMs = 0;  // Unix time in milliseconds of the commit (or creation)
  int64_t version = 0;     // the snapshot's id; a commit names the one it replaces
  int64_t size = 0;        // data bytes
};

enum class SlotStatus { Ok, Invalid, NotFound, TooMany };

struct SlotResult {
  SlotStatus status = SlotStatus::Ok;
  SavedGameMeta meta;
  std::string data;  // only from ReadSavedGame
};

struct StoreOptions {
  // Opens an existing store for reading only: nothing is created or written.
  bool readOnly = false;
  // How long a call waits for another process's lock before it fails.
  int lockWaitMs = 5000;
};

class ServicesCore {
 public:
  // Opens or creates the store `store` names: a SQLite file, or a
  // postgresql:// URI once EnablePostgres was called (raises ServicesError).
  // A SQLite file is checked before anything is written to it: a missing or
  // empty file (or an empty database) becomes a new store; a store of ours
  // is opened (an older one upgraded); anything else, the game's settings
  // file included, is refused with a line that names it and is left byte
  // for byte as it was. A PostgreSQL database gets the schema when it has
  // none, and is refused when a newer version made it.
  // On SQLite, `readers` read-only connections serve reads side by side;
  // with 0 the reads take turns with the writes on one connection, which is
  // all a single player needs and keeps one page cache and schema instead of
  // two. On PostgreSQL, max(1, `readers`) connections serve every call.
  explicit ServicesCore(const std::string& store, int readers = 4,
                        const StoreOptions& options = {});
  ~ServicesCore();

  SqlDialect dialect() const { return dialect_; }
  // How long a leaderboard read may answer from this process's copy of the
  // board without seeing scores that other processes reported. Scores
  // reported through this process show at once. Zero (SQLite's default, one
  // process) never goes back to the store between its own changes.
  void SetBoardFreshness(std::chrono::milliseconds maxAge) { boardMaxAge_ = maxAge; }

  // Creates an account named `name` (IsValidPlayerName; raises
  // std::invalid_argument otherwise) and returns its new token.
  SignInResult SignIn(const std::string& name);
  // The account of a token, or none for a malformed or unknown token.
  std::optional<Account> Authenticate(std::string_view token);

  // Keeps the account's best score on `board` and unlocks every achievement
  // whose level the score reaches. Scores outside kMinScore..kMaxScore and
  // unknown boards are refused and change nothing.
  ScoreResult ReportScore(int64_t account, const std::string& board, int64_t score);
  // The first `top` entries (1..kMaxLeaderboardRows) and the account's own;
  // none for an unknown board.
  std::optional<LeaderboardPage> Leaderboard(int64_t account, const std::string& board, int top);
  std::vector<AchievementState> Achievements(int64_t account);

  // Spends one use of a coupon: its answer, or none when the number is
  // unknown or used up.
  std::optional<int32_t> SpendCoupon(int32_t number);
  // False when the number exists already; `uses` must be at least 1.
  bool AddCoupon(int32_t number, int32_t answer, int64_t uses);
  bool RemoveCoupon(int32_t number);
  std::vector<Coupon> Coupons();

  // Runs `f` on a connection of the pool, for state that processes on one
  // PostgreSQL store share beside the rules (SharedAttemptBudget).
  void WithConnection(const std::function<void(SqlConnection&)>& f);

  // Saved-game slots (ServicesSavedGames.cpp). Names are IsValidSlotName;
  // data is at most kMaxSavedGameBytes, descriptions kMaxDescriptionBytes of
  // UTF-8 without NUL, played times 0..kMaxPlayedMs; anything else is Invalid and
  // changes nothing.
  //
  // The account's slots, most recently modified first, each as its winning
  // snapshot.
  std::vector<SavedGameMeta> ListSavedGames(int64_t account);
  // Opens `name`, creating an empty slot when there is none (TooMany past
  // kMaxSlotsPerAccount). When several snapshots are kept it resolves them:
  // the longest played time wins (then the later modified time), the others
  // are dropped.
  SlotResult OpenSavedGame(int64_t account, const std::string& name);
  // Commits over the snapshot `version` that an open returned. When that
  // snapshot is still the slot's only one it is replaced; when another
  // commit came first (or it is gone) this one is kept beside it until the
  // next open. NotFound when the slot does not exist.
  SlotResult CommitSavedGame(int64_t account, const std::string& name, int64_t version,
                             const std::string& description, int64_t playedMs,
                             const std::string& data);
  // The winning snapshot's data and metadata; NotFound without the slot.
  SlotResult ReadSavedGame(int64_t account, const std::string& name);
  // False when there was no such slot.
  bool DeleteSavedGame(int64_t account, const std::string& name);

 private:
  class ReaderLease;
  class WriteLease;
  // The fish-level board as ranked rows, rebuilt from the store on the first
  // read after a score changed; reads between changes cost no query.
  struct BoardSnapshot {
    uint64_t version = 0;
    std::chrono::steady_clock::time_point built;
    std::vector<LeaderboardEntry> rows;  // best first, ranks filled in
    std::vector<int64_t> accounts;       // the account of each row
    std::unordered_map<int64_t, size_t> rowOf;
  };
  std::shared_ptr<const BoardSnapshot> Board();

  // The PostgreSQL side of the constructor: a pool of `connections`.
  void OpenShared(const std::string& uri, int connections, const StoreOptions& options);
  SqlConnection& TakeReader(std::unique_lock<std::mutex>& lock);
  void ReturnReader(SqlConnection& db);

  SqlDialect dialect_ = SqlDialect::Sqlite;
  std::chrono::milliseconds boardMaxAge_{0};
  std::mutex writeMu_;
  std::unique_ptr<SqlConnection> writer_;  // SQLite's only writer; none on PostgreSQL
  std::mutex readMu_;
  std::condition_variable readCv_;
  std::vector<std::unique_ptr<SqlConnection>> readers_;
  std::vector<SqlConnection*> freeReaders_;

  std::atomic<uint64_t> boardVersion_{1};
  std::mutex boardBuildMu_;
  std::mutex boardMu_;
  std::shared_ptr<const BoardSnapshot> board_;
  // Accounts by token hash; accounts are never removed, so entries stay true.
  std::shared_mutex authMu_;
  std::unordered_map<std::string, Account> authCache_;
};

// A connection borrowed from the pool for one call (read-only on SQLite),
// or the writer's connection, held as a write is, when there is no pool.
class ServicesCore::ReaderLease {
 public:
  inline explicit ReaderLease(ServicesCore& core) : core_(core) {
    if (core.readers_.empty()) {
      writer_ = std::unique_lock<std::mutex>(core.writeMu_);
      db_ = core.writer_.get();
    } else {
      std::unique_lock<std::mutex> lock(core.readMu_);
      db_ = &core.TakeReader(lock);
    }
  }
  ~ReaderLease() {
    if (!writer_.owns_lock()) core_.ReturnReader(*db_);
  }
  SqlConnection& db() { return *db_; }

 private:
  ServicesCore& core_;
  std::unique_lock<std::mutex> writer_;  // held while reading on the writer
  SqlConnection* db_;
};

// The connection a change runs on: SQLite's writer, held for the call, or
// any connection of the PostgreSQL pool.
class ServicesCore::WriteLease {
 public:
  inline explicit WriteLease(ServicesCore& core) : core_(core) {
    if (core.writer_) {
      writer_ = std::unique_lock<std::mutex>(core.writeMu_);
      db_ = core.writer_.get();
    } else {
      std::unique_lock<std::mutex> lock(core.readMu_);
      db_ = &core.TakeReader(lock);
    }
  }
  ~WriteLease() {
    if (!writer_.owns_lock()) core_.ReturnReader(*db_);
  }
  SqlConnection& db() { return *db_; }

 private:
  ServicesCore& core_;
  std::unique_lock<std::mutex> writer_;
  SqlConnection* db_;
};

}  // namespace tl::services
