#pragma once
// The game services' rules and store: accounts with tokens, the fish-level
// leaderboard, the achievements it unlocks, and coupons. One SQLite file in
// WAL mode; every change is one transaction that is on disk before the call
// returns. Thread-safe: writes go through one connection in turn, reads
// through a small pool of read-only connections.
//
// Every account operation takes the account id that Authenticate returned
// for the caller's token, so one account can only reach its own rows. Saved
// games will be one more table keyed the same way (account, slot name).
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

class ServicesCore {
 public:
  // Opens or creates the store at `path` (a file; raises ServicesError).
  explicit ServicesCore(const std::string& path, int readers = 4);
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

}  // namespace tl::services
