/*
 * Fills two fixed sets of widgets, the leaderboard rows and the achievement badges, from the lists
 * handed in, and then swaps the screens. Each Show call writes its texts first, hides the other
 * screen and shows its own last, so the two do not stand open together through these calls.
 * Closing only hides a screen: its texts stay until the next Show call. Register reads those
 * widgets back, so what it reports is the shown text and not the lists.
 */
#include "shell/PlayGames_Screens.h"

#include <string>

#include "platform/TextCut.h"
#include "shell/Localizing.h"

namespace tl {

namespace {
// Names as the services send them are cut here, whatever the service
// allows: a row shows this much and no more, and a name of any length costs
// no more than this.
constexpr size_t kMaxShownName = 32;
constexpr size_t kMaxShownAwardName = 48;

// The last number is the alpha: at 0.35 the row backs stay translucent.
const Color kOwnRow{1, 0.86f, 0.35f, 0.35f}, kRow{0, 0.1f, 0.2f, 0.35f};
const Color kUnlocked{1, 0.86f, 0.35f, 1}, kLocked{0.45f, 0.5f, 0.55f, 1};
}  // namespace

std::string PlayGames_Screens::Words(const std::string& key,
                                     std::initializer_list<std::string> args) const {
  return localizing->Format(key, args);
}

// The loop runs over the widgets and not the list, so a short list hides the rows left over and a
// long one is cut. With 3 entries, rows 0 to 2 are filled and rows 3 to 9 hidden.
void PlayGames_Screens::ShowLeaderboard(const LeaderboardView& view) {
  for (size_t i = 0; i < rows.size(); ++i) {
    Row& r = rows[i];
    const bool shown = i < view.top.size();
    if (r.root) r.root->SetActive(shown);
    // A hidden row keeps its old texts, so readers must check that its root is active.
    if (!shown) continue;
    const LeaderboardRow& e = view.top[i];
    if (r.rank) r.rank->text = std::to_string(e.rank);
    if (r.name) r.name->text = CutText(e.name, kMaxShownName);
    if (r.score) r.score->text = "Lv. " + std::to_string(e.score);
    if (r.back) r.back->color = e.own ? kOwnRow : kRow;
  }
  EmptyText->text = view.top.empty() ? Words("No scores yet") : "";
  // The player's own line does not depend on the top list, so a rank far below it still shows.
  // Rank 57 of 340 fills the two placeholders in that order, before the name and level are added.
  // Without an own entry the line shows a dash.
  if (view.own)
    OwnRankText->text = Words("Your rank: {} of {}",
                              {std::to_string(view.own->rank), std::to_string(view.players)}) +
                        "   " + CutText(view.own->name, kMaxShownName) + "   Lv. " +
                        std::to_string(view.own->score);
  else
    OwnRankText->text = Words("Your rank: -");
  AchievementsScreen->SetActive(false);
  LeaderboardScreen->SetActive(true);
}

std::string PlayGames_Screens::AchievementName(const AchievementView& a) const {
  // The services name the level badges in English; the game says it in the
  // player's language. Other names are the services' own.
  const std::string level = std::to_string(a.level);
  // The name must match the badge's own level exactly. "Fish level 20" with level 20 is
  // translated, while the same name with level 30 is returned as it came.
  if (a.name == "Fish level " + level) return Words("Fish level {}", {level});
  return a.name;
}

// Badges work like the rows, but one without an achievement is blanked and not hidden: grey icon,
// no lock, empty name and state. The empty name is what AchievementStates goes by to skip it.
void PlayGames_Screens::ShowAchievements(const std::vector<AchievementView>& list) {
  int unlocked = 0;
  for (size_t i = 0; i < badges.size(); ++i) {
    Badge& b = badges[i];
    const bool has = i < list.size();
    const bool on = has && list[i].unlocked;
    // The bool adds 1 or 0, so the count grows just for badges drawn as unlocked.
    unlocked += on;
    if (b.icon) b.icon->color = on ? kUnlocked : kLocked;
    if (b.lock) b.lock->gameObject().SetActive(has && !on);
    if (b.name) b.name->text = has ? CutText(AchievementName(list[i]), kMaxShownAwardName) : "";
    if (b.name) b.name->color = on ? Color{1, 1, 1, 1} : Color{0.7f, 0.75f, 0.8f, 1};
    // Three cases: nothing without an achievement, "Unlocked" when it is earned, otherwise the
    // level still to reach.
    if (b.state)
      b.state->text = !has ? ""
                      : on ? Words("Unlocked")
                           : Words("Reach fish level {}", {std::to_string(list[i].level)});
  }
  UnlockedCountText->text =
      Words("{} / {} unlocked", {std::to_string(unlocked), std::to_string(list.size())});
  LeaderboardScreen->SetActive(false);
  AchievementsScreen->SetActive(true);
}

void PlayGames_Screens::Leaderboard_Close() { LeaderboardScreen->SetActive(false); }

void PlayGames_Screens::Achievements_Close() { AchievementsScreen->SetActive(false); }

bool PlayGames_Screens::LeaderboardActiveStateGet() const {
  return LeaderboardScreen->activeSelf();
}

bool PlayGames_Screens::AchievementsActiveStateGet() const {
  return AchievementsScreen->activeSelf();
}

// One call closes one screen at most. The result tells the caller whether the back key is used up:
// UI_Control goes on to the menus below only on false.
bool PlayGames_Screens::CloseOne() {
  if (LeaderboardActiveStateGet()) {
    Leaderboard_Close();
    return true;
  }
  if (AchievementsActiveStateGet()) {
    Achievements_Close();
    return true;
  }
  return false;
}

void PlayGames_Screens::Register(Registry& r) {
  BindActions(r, "PlayGames_Screens", *this,
              {TL_ACTION(PlayGames_Screens, Leaderboard_Close, "close the leaderboard screen"),
               TL_ACTION(PlayGames_Screens, Achievements_Close, "close the achievements screen")});
  r.AddOp(
      "PlayGames_Screens.LeaderboardActiveStateGet",
      [this](const Args&) -> std::optional<Json> { return Json(LeaderboardActiveStateGet()); },
      "whether the leaderboard screen is shown");
  r.AddOp(
      "PlayGames_Screens.AchievementsActiveStateGet",
      [this](const Args&) -> std::optional<Json> { return Json(AchievementsActiveStateGet()); },
      "whether the achievements screen is shown");
  // What the screens show, as the player reads it.
  r.BindReadOnly("PlayGames_Screens.LeaderboardRows", [this] {
    Json rowsJson = Json::array();
    // Hidden rows are left out because their texts may come from an earlier list. A widget that is
    // not set gives an empty string, so each entry keeps its three places.
    for (const Row& row : rows)
      if (row.root && row.root->activeSelf())
        rowsJson.push_back(
            Json::array({row.rank ? row.rank->text : "", row.name ? row.name->text : "",
                         row.score ? row.score->text : ""}));
    return rowsJson;
  });
  r.BindReadOnly("PlayGames_Screens.OwnRankText", [this] { return Json(OwnRankText->text); });
  r.BindReadOnly("PlayGames_Screens.AchievementStates", [this] {
    Json list = Json::array();
    for (const Badge& b : badges)
      if (b.name && !b.name->text.empty())
        list.push_back(Json::array({b.name->text, b.state ? b.state->text : ""}));
    return list;
  });
  r.AddObject("PlayGames_Screens.LeaderboardScreen", [this] { return LeaderboardScreen.ptr(); });
  r.AddObject("PlayGames_Screens.AchievementsScreen", [this] { return AchievementsScreen.ptr(); });
}

}  // namespace tl
