// Sign-in at start-up and the leaderboard and achievements buttons, against
// a stand-in game services client.
#include <gtest/gtest.h>

#include "AquariumFixture.h"
#include "platform/GameServices.h"
#include "shell/Localizing.h"
#include "shell/PlayGames_Screens.h"
#include "shell/ToastMessage.h"
#include "shell/UI_Control.h"

namespace tl {
namespace {

// Writes every request down as text, in order, so a test can compare the whole sequence at once. A
// sign-in stays open until the test ends it with EndSignIn, which lets a test look at the state
// while the answer is still awaited.
class FakeServices : public GameServices {
 public:
  void Initialize(const GameServicesConfig& c) override {
    calls.push_back(c.savedGames ? "Initialize(saved games)" : "Initialize");
  }
  void SetDebugLog(bool on) override { calls.push_back(on ? "DebugLog(on)" : "DebugLog(off)"); }
  void Activate() override { calls.push_back("Activate"); }
  bool IsSignedIn() const override { return signedIn; }
  // Only the latest callback is kept: a second request before EndSignIn replaces the first, whose
  // callback then never runs.
  void SignIn(std::function<void(bool)> done) override {
    calls.push_back("SignIn");
    signIn = std::move(done);
  }
  // The score's callback is dropped uncalled, so code under test that waited for it would never go
  // on.
  void ReportScore(int64_t score, const std::string& board, std::function<void(bool)>) override {
    calls.push_back("Report " + board + " " + std::to_string(score));
  }
  void ShowLeaderboardUI(const std::string& board) override {
    calls.push_back("Leaderboard " + board);
  }
  void ShowAchievementsUI() override { calls.push_back("Achievements"); }
  // Ends the sign-in under way.
  void EndSignIn(bool ok) {
    // The state changes before the callback runs, so a callback that asks IsSignedIn gets the new
    // answer. Moving the callback out first lets it start another sign-in without overwriting the
    // function being run.
    signedIn = ok;
    auto done = std::move(signIn);
    if (done) done(ok);
  }
  bool signedIn = false;
  std::function<void(bool)> signIn;
  std::vector<std::string> calls;
};

struct PlayGamesTest : ::testing::Test {
  test::AquariumGame g;
  FakeServices fake;
  // Bound through g, so it must stay declared after it: members are initialised in the order of
  // declaration.
  UI_Control& ui = *g.scene().uiControl;
  void SetUp() override {
    // The fake has to be in place before the start-up call below, which makes its requests through
    // this pointer. Each test therefore begins with one sign-in still open.
    g.engine().gameServices = &fake;
    g.engine().registry.Call("Data.GooglePlayGameSet");
  }
};

TEST_F(PlayGamesTest, StartUpSetsTheClientUpAndSignsIn) {
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"Initialize(saved games)", "DebugLog(off)",
                                                  "Activate", "SignIn"}));
}

// Signed out, the achievements button asks the services for nothing and
// says they could not be reached.
TEST_F(PlayGamesTest, SignedOutTheAchievementsButtonOnlySaysSo) {
  // Ends the sign-in left open by SetUp; clearing the log then leaves only what the button itself
  // asks for.
  fake.EndSignIn(false);
  fake.calls.clear();
  ui.PlayGameAchievementShow_OnClick();
  EXPECT_TRUE(fake.calls.empty());
  EXPECT_EQ(g.scene().toast->MessageText->text, "The game services cannot be reached");
}

TEST_F(PlayGamesTest, TheLeaderboardButtonSignsInThenReportsAndOpens) {
  fake.EndSignIn(false);
  fake.calls.clear();
  g.d().GameFinalFishLevel = 31;
  ui.PlayGameLeaderBoardShow_OnClick();
  // While the sign-in is open, nothing is reported or shown; both wait for its result.
  EXPECT_EQ(fake.calls, std::vector<std::string>{"SignIn"});
  fake.EndSignIn(false);  // a failed sign-in: nothing more
  EXPECT_EQ(fake.calls.size(), 1u);
  ui.PlayGameLeaderBoardShow_OnClick();
  fake.EndSignIn(true);
  // The log was not cleared between the two presses, hence two sign-ins: the failed one adds
  // nothing after it, the successful one adds the report and then the board.
  EXPECT_EQ(fake.calls,
            (std::vector<std::string>{"SignIn", "SignIn", "Report leaderboard_fish_level 31",
                                      "Leaderboard leaderboard_fish_level"}));
  // Signed in, every opening reports the current level again.
  fake.calls.clear();
  ui.PlayGameLeaderBoardShow_OnClick();
  ui.PlayGameLeaderBoardShow_OnClick();
  EXPECT_EQ(fake.calls,
            (std::vector<std::string>{
                "Report leaderboard_fish_level 31", "Leaderboard leaderboard_fish_level",
                "Report leaderboard_fish_level 31", "Leaderboard leaderboard_fish_level"}));
  fake.calls.clear();
  ui.PlayGameAchievementShow_OnClick();
  EXPECT_EQ(fake.calls, std::vector<std::string>{"Achievements"});
}

TEST_F(PlayGamesTest, TheScreensShowTheTopTenAndCloseWithTheBackKey) {
  PlayGames_Screens& s = *g.scene().playGamesScreens;
  LeaderboardView v;
  v.players = 12;
  // Twelve players for ten rows. The entry at i = 3 has rank 4, name P3 and level 79 - 3 = 76, and
  // is the player's own; the last one shown, i = 9, has level 70.
  for (int i = 0; i < 12; ++i) v.top.push_back({i + 1, "P" + std::to_string(i), 79 - i, i == 3});
  v.own = LeaderboardRow{4, "P3", 76, true};
  s.ShowLeaderboard(v);
  EXPECT_TRUE(s.LeaderboardActiveStateGet());
  int shown = 0;
  for (const auto& row : s.rows) shown += row.root->activeSelf();
  EXPECT_EQ(shown, 10);
  EXPECT_EQ(s.rows[3].name->text, "P3");
  EXPECT_EQ(s.rows[9].score->text, "Lv. 70");
  EXPECT_EQ(s.OwnRankText->text, "Your rank: 4 of 12   P3   Lv. 76");
  // The key press is set by hand and takes effect in the frame that follows.
  g.engine().input.backDown = true;
  g.Frames(1);
  EXPECT_FALSE(s.LeaderboardActiveStateGet());

  s.ShowAchievements({{"a15", "Fish level 15", 15, true}, {"a30", "Fish level 30", 30, false}});
  EXPECT_TRUE(s.AchievementsActiveStateGet());
  EXPECT_FALSE(s.badges[0].lock->gameObject().activeSelf());
  EXPECT_TRUE(s.badges[1].lock->gameObject().activeSelf());
  EXPECT_EQ(s.badges[0].state->text, "Unlocked");
  EXPECT_EQ(s.badges[1].state->text, "Reach fish level 30");
  s.Achievements_Close();
  EXPECT_FALSE(s.AchievementsActiveStateGet());

  // The badges' names follow the language, as their states do; a name the
  // services give of their own stays as it is.
  s.localizing->LanguageSetByCode("de");
  // The list is handed over again after the change of language, and the texts are checked on this
  // new filling.
  s.ShowAchievements({{"a15", "Fish level 15", 15, true}, {"x", "Night swim", 40, false}});
  EXPECT_EQ(s.badges[0].name->text, "Fischstufe 15");
  EXPECT_EQ(s.badges[0].state->text, "Freigeschaltet");
  EXPECT_EQ(s.badges[1].name->text, "Night swim");
}

// Names of any length from a service are shown cut, with an ellipsis.
TEST_F(PlayGamesTest, HugeNamesAreShownCut) {
  PlayGames_Screens& s = *g.scene().playGamesScreens;
  const std::string huge(100000, 'W');
  // A player's name keeps 31 characters and the ellipsis, 32 in all; the player's own line cuts it
  // the same way as the rows do.
  const std::string name = std::string(31, 'W') + "\u2026";
  LeaderboardView v;
  v.players = 1;
  v.top.push_back({1, huge, 31, true});
  v.own = LeaderboardRow{1, huge, 31, true};
  s.ShowLeaderboard(v);
  EXPECT_EQ(s.rows[0].name->text, name);
  EXPECT_EQ(s.OwnRankText->text, "Your rank: 1 of 1   " + name + "   Lv. 31");
  s.ShowAchievements({{"a15", huge, 15, true}});
  // Badge names have a longer limit: 47 characters and the ellipsis, 48 in all.
  EXPECT_EQ(s.badges[0].name->text, std::string(47, 'W') + "\u2026");
}

}  // namespace
}  // namespace tl
