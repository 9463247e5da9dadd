#pragma once
// The game-services client (sign-in, the leaderboard and achievements, and
// later the saved-game slots), as the game sees it. Results arrive as
// callbacks on the main loop, never inside the call that asked.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tl {

struct LeaderboardRow {
  int64_t rank = 0;  // 1 is best; equal scores share a rank
  std::string name;
  int64_t score = 0;
  bool own = false;
};

struct LeaderboardView {
  std::string board;
  std::vector<LeaderboardRow> top;
  std::optional<LeaderboardRow> own;  // none before the player's first score
  int64_t players = 0;
};

struct AchievementView {
  std::string id, name;
  int level = 0;
  bool unlocked = false;
};

// The service's own screens, which the game draws.
class GameServicesScreens {
 public:
  virtual ~GameServicesScreens() = default;
  virtual void ShowLeaderboard(const LeaderboardView& view) = 0;
  virtual void ShowAchievements(const std::vector<AchievementView>& list) = 0;
};

struct GameServicesConfig {
  bool savedGames = false;  // the saved-game slots are used
};

class GameServices {
 public:
  virtual ~GameServices() = default;
  virtual void Initialize(const GameServicesConfig& config) = 0;
  virtual void SetDebugLog(bool on) = 0;
  // Makes this client the one the game's services calls reach.
  virtual void Activate() = 0;
  virtual bool IsSignedIn() const = 0;
  // Signs the local player in (creating the account on first use).
  virtual void SignIn(std::function<void(bool success)> done) = 0;
  // Reports `score` to `board`; the service keeps the player's best.
  virtual void ReportScore(int64_t score, const std::string& board,
                           std::function<void(bool success)> done) = 0;
  // Loads the board and the achievements and hands them to the screens; a
  // failure shows nothing.
  virtual void ShowLeaderboardUI(const std::string& board) = 0;
  virtual void ShowAchievementsUI() = 0;
  // The saved-game slots (open with conflict resolution, commit, read) join
  // this interface with the cloud save.

  void SetScreens(GameServicesScreens* screens) { screens_ = screens; }

 protected:
  GameServicesScreens* screens_ = nullptr;
};

}  // namespace tl
