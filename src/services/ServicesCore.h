#pragma once
// The game services' rules and store: accounts with tokens, the fish-level
// leaderboard, the achievements it unlocks, and coupons. One SQLite file in
// WAL mode; every change is one transaction that is on disk before the call
// returns. Thread-safe: writes go through one connection in turn, reads
// through a small pool of read-only connections, or through the writer's
// connection in turn when the pool is empty.
//
// Every account operation takes the account id that Authenticate returned
// for the caller's token, so one account can only reach its own rows; saved
// games are keyed the same way (account, slot name).
#include <atomic>
#include <condition_variable>
#include <cstdint>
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
  // Opens or creates the store at `path` (a file; raises ServicesError).
  // The file is checked before anything is written to it: a missing or
  // empty file (or an empty database) becomes a new store; a store of ours
  // is opened (an older one upgraded); anything else, the game's settings
  // file included, is refused with a line that names it and is left byte
  // for byte as it was.
  // `readers` read-only connections serve reads side by side; with 0 the
  // reads take turns with the writes on one connection, which is all a
  // single player needs and keeps one page cache and schema instead of two.
  explicit ServicesCore(const std::string& path, int readers = 4, const StoreOptions& options = {});
  ~ServicesCore();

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

  // Saved-game slots (ServicesSavedGames.cpp). Names are IsValidSlotName;
  // data is at most kMaxSavedGameBytes, descriptions kMaxDescriptionBytes of
  // UTF-8, played times 0..kMaxPlayedMs; anything else is Invalid and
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
  // The fish-level board as ranked rows, rebuilt from the store on the first
  // read after a score changed; reads between changes cost no query.
  struct BoardSnapshot {
    uint64_t version = 0;
    std::vector<LeaderboardEntry> rows;  // best first, ranks filled in
    std::vector<int64_t> accounts;       // the account of each row
    std::unordered_map<int64_t, size_t> rowOf;
  };
  std::shared_ptr<const BoardSnapshot> Board();

  SqlDb& TakeReader(std::unique_lock<std::mutex>& lock);
  void ReturnReader(SqlDb& db);

  std::mutex writeMu_;
  std::unique_ptr<SqlDb> writer_;
  std::mutex readMu_;
  std::condition_variable readCv_;
  std::vector<std::unique_ptr<SqlDb>> readers_;
  std::vector<SqlDb*> freeReaders_;

  std::atomic<uint64_t> boardVersion_{1};
  std::mutex boardBuildMu_;
  std::mutex boardMu_;
  std::shared_ptr<const BoardSnapshot> board_;
  // Accounts by token hash; accounts are never removed, so entries stay true.
  std::shared_mutex authMu_;
  std::unordered_map<std::string, Account> authCache_;
};

// A read-only connection borrowed from the pool for one call, or the
// writer's connection, held as a write is, when there is no pool.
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
  SqlDb& db() { return *db_; }

 private:
  ServicesCore& core_;
  std::unique_lock<std::mutex> writer_;  // held while reading on the writer
  SqlDb* db_;
};

}  // namespace tl::services
