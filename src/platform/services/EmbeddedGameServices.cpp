/*
 * Answers the game-services and coupon calls from a ServicesCore in this process. A call asks the
 * core at once, turns an exception into a failure through Failed, and hands its result to the main
 * loop queue through Later. SignIn comes after Initialize and Activate and sets account_, without
 * which scores, boards and achievements don't reach the core; Spend needs no account.
 */
#include "platform/services/EmbeddedGameServices.h"

#include <cstdio>

#include "services/ServicesCore.h"

namespace tl {

EmbeddedGameServices::EmbeddedGameServices(MainLoopQueue& mainLoop, const std::string& dbPath,
                                           const std::string& tokenPath, std::string playerName)
    : mainLoop_(mainLoop),
      // One player on the main thread: no read pool beside the writer. A
      // lock held by another program is waited for as briefly as the
      // settings store waits.
      core_(
          std::make_unique<services::ServicesCore>(dbPath, 0, services::StoreOptions{false, 2000})),
      token_(tokenPath, "embedded"),
      playerName_(std::move(playerName)) {}

// Defaulted here, where ServicesCore is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
EmbeddedGameServices::~EmbeddedGameServices() = default;

void EmbeddedGameServices::Failed(const std::exception& e) {
  // Only the last message is kept, and success doesn't clear it: causes A, A, B, A print A, B, A.
  if (lastError_ == e.what()) return;  // once per cause, not once per call
  lastError_ = e.what();
  std::fprintf(stderr, "tidelorn: game services: %s\n", e.what());
}

void EmbeddedGameServices::Initialize(const GameServicesConfig&) { initialized_ = true; }

void EmbeddedGameServices::SignIn(std::function<void(bool)> done) {
  bool ok = false;
  if (initialized_ && active_) {
    try {
      std::string unreadable;
      if (auto t = token_.Load(&unreadable))
        if (auto a = core_->Authenticate(*t)) account_ = a->id;
      // A token file that is there but can't be read gives its reason in `unreadable`; a new
      // account would then overwrite the player's token. A missing file or a token the core
      // doesn't know does lead to a new account.
      if (!account_ && unreadable.empty()) {
        services::SignInResult r = core_->SignIn(playerName_);
        // The account counts only once its token is on disk, since a later run could not find it
        // again otherwise.
        if (token_.Save(r.token)) account_ = r.account.id;
      }
      ok = account_.has_value();
    } catch (const std::exception& e) {
      Failed(e);
      ok = false;
    }
  }
  Later([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void EmbeddedGameServices::ReportScore(int64_t score, const std::string& board,
                                       std::function<void(bool)> done) {
  bool ok = false;
  if (account_) {
    try {
      ok = core_->ReportScore(*account_, board, score).status == services::ScoreStatus::Ok;
    } catch (const std::exception& e) {
      Failed(e);
    }
  }
  Later([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

void EmbeddedGameServices::ShowLeaderboardUI(const std::string& board) {
  if (!account_) return;
  std::optional<services::LeaderboardPage> page;
  try {
    page = core_->Leaderboard(*account_, board, 10);
  } catch (const std::exception& e) {
    Failed(e);
  }
  if (!page) return;
  LeaderboardView v;
  v.board = page->board;
  v.players = page->players;
  for (const auto& e : page->top) v.top.push_back({e.rank, e.name, e.score, e.own});
  if (page->own) v.own = LeaderboardRow{page->own->rank, page->own->name, page->own->score, true};
  // screens_ is read when the task runs, not now, so this object must still exist then.
  Later([this, v] {
    if (screens_) screens_->ShowLeaderboard(v);
  });
}

void EmbeddedGameServices::ShowAchievementsUI() {
  if (!account_) return;
  std::vector<AchievementView> list;
  try {
    for (const auto& a : core_->Achievements(*account_))
      list.push_back({a.id, a.name, a.level, a.unlocked});
  } catch (const std::exception& e) {
    Failed(e);
    return;
  }
  Later([this, list] {
    if (screens_) screens_->ShowAchievements(list);
  });
}

void EmbeddedGameServices::Spend(int32_t number, std::function<void(const HttpResult&)> done) {
  HttpResult r;
  try {
    std::optional<int32_t> answer = core_->SpendCoupon(number);
    // Reached only when the core didn't throw. A coupon without an answer is still a completed
    // exchange, with status 200 and body "0"; an answer of 5 gives "5".
    r.transferred = true;
    r.status = 200;
    r.body = std::to_string(answer.value_or(0));
  } catch (const std::exception& e) {
    Failed(e);
    r.error = e.what();
  }
  Later([done = std::move(done), r] { done(r); });
}

}  // namespace tl
