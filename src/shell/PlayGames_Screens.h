#pragma once
// The game services' own screens, drawn by the game: the leaderboard (the
// top ten with names and fish levels, and the player's own rank) and the
// achievements (five, locked or unlocked). Each closes with its button and
// the back key.
#include <array>
#include <vector>

#include "platform/GameServices.h"
#include "platform/Link.h"
#include "platform/Ui.h"
#include "state/Menu.h"

namespace tl {

class Localizing;

class PlayGames_Screens : public Component, public GameServicesScreens {
 public:
  explicit PlayGames_Screens(GameContext& ctx) : ctx_(ctx) {}
  static constexpr int kRows = 10, kAchievements = 5;

  struct Row {
    SceneObject* root = nullptr;
    UiImage* back = nullptr;
    UiText* rank = nullptr;
    UiText* name = nullptr;
    UiText* score = nullptr;
  };
  struct Badge {
    UiImage* icon = nullptr;
    UiImage* lock = nullptr;
    UiText* name = nullptr;
    UiText* state = nullptr;
  };
  Link<SceneObject> LeaderboardScreen{this, "PlayGames_Screens.LeaderboardScreen"};
  Link<SceneObject> AchievementsScreen{this, "PlayGames_Screens.AchievementsScreen"};
  std::array<Row, kRows> rows;
  Link<UiText> OwnRankText{this, "PlayGames_Screens.OwnRankText"};
  Link<UiText> EmptyText{this, "PlayGames_Screens.EmptyText"};
  std::array<Badge, kAchievements> badges;
  Link<UiText> UnlockedCountText{this, "PlayGames_Screens.UnlockedCountText"};
  Link<Localizing> localizing{
      this, "PlayGames_Screens.localizing"};  // the screens' words in the player's language

  void ShowLeaderboard(const LeaderboardView& view) override;
  void ShowAchievements(const std::vector<AchievementView>& list) override;
  // A badge's name as the player reads it.
  std::string AchievementName(const AchievementView& a) const;
  void Leaderboard_Close();
  void Achievements_Close();
  bool LeaderboardActiveStateGet() const;
  bool AchievementsActiveStateGet() const;
  // Closes whichever shows; false when neither does.
  bool CloseOne();

  void Register(Registry& r);

 private:
  std::string Words(const std::string& key, std::initializer_list<std::string> args = {}) const;
  GameContext& ctx_;
};

}  // namespace tl
