/*
 * Checks the menu shown after a stage, from the tally of what was eaten to the payout and the ways
 * out. PlusValueSet adds to the tally during play, and opening the menu turns it into texts, a
 * title and the offers; OK pays the coins and swaps the first page for the second, which leads on.
 * An offer is made only if a video is ready, and its reward arrives on a later frame. The outcome
 * flag and the continue state must be set before opening, because the menu decides then what to
 * show.
 */
#include <gtest/gtest.h>

#include <climits>

#include "StageMenusTestSupport.h"
#include "collection/Boast_Menu.h"
#include "shell/AdMob.h"
#include "shell/Reward_Menu.h"
#include "state/Data.h"

namespace tl {
namespace {

using test::StageGame;

// A second network whose placement is ready and whose show ends as told.
struct FakeSecondNetwork : SecondVideoNetwork {
  bool ready = true;
  ShowResult result = ShowResult::Finished;
  int shows = 0;
  bool IsReady(const std::string& placement) const override {
    return ready && placement == "rewardedVideo";
  }
  void Show(const std::string&, std::function<void(ShowResult)> done) override {
    ++shows;
    // The callback runs inside Show itself, yet the menu must not pay out until the main loop
    // comes round.
    done(result);
  }
};

// A result menu over a stage of `level`, with a tally.
struct ResultGame : StageGame {
  explicit ResultGame(int level = 10, int finalLevel = 10) {
    d().GamePlayFishLevel = level;
    d().GameFinalFishLevel = finalLevel;
    d().GameContinuePlay = false;
    // Must come last: a continued stage keeps its tally, so the flag has to be false before the
    // menu is reset.
    result().Game_Result_Initialization();
  }
  void Eat(int sizeClass, int coins, int times = 1) {
    for (int i = 0; i < times; ++i) result().PlusValueSet(sizeClass, coins);
  }
  // A hidden text is reported as "-", which tells a value that is not shown from one that reads 0.
  std::vector<std::string> Shown(const auto& texts) {
    std::vector<std::string> r;
    for (const UiText* t : texts) r.push_back(on(&t->gameObject()) ? t->text : "-");
    return r;
  }
  FakeSecondNetwork net;
  // The menu gets the address of this object's own member, so the game must not be copied or moved
  // afterwards. Without this call no video is ready and no offer appears.
  void PlugVideo() { s().admob->secondNetwork = &net; }
};

TEST(GameResultMenu, TallyCountsFishByKindAndBottlesByCoins) {
  ResultGame g;
  g.Eat(0, 2);
  g.Eat(1, 5, 3);
  g.Eat(3, 9);
  g.Eat(2, 4);  // classes other than 0, 1 and 3 count as big
  g.Eat(5, 12);
  g.Eat(100, 50);
  g.Eat(103, 70, 2);
  g.Eat(104, 1000);  // no such bottle: counts for nothing
  g.Eat(-3, 1);      // below class 2: small
  // Small fish are classes 0, 1 and the negative one: 1 + 3 + 1 = 5 fish, worth 2 + 15 + 1 = 18.
  // Big ones are classes 2 and 5, worth 4 + 12 = 16.
  EXPECT_EQ(g.result().FishCount_int_List, (std::array<int, 3>{5, 1, 2}));
  EXPECT_EQ(g.result().FishValue_int_List, (std::array<int, 3>{18, 9, 16}));
  // Kinds from 100 to 103 are bottles 0 to 3 and add up coins, not pieces: two of 70 give 140.
  // Kind 104 leaves even the total unchanged.
  EXPECT_EQ(g.result().BottleValue_int_List, (std::array<int, 4>{50, 0, 0, 140}));
  EXPECT_EQ(g.result().GameResultCoinValue, 18 + 9 + 16 + 190);
  g.menu().Game_Result_Menu_Open();
  EXPECT_EQ(g.Shown(g.result().FishCount_Text_List), (std::vector<std::string>{"5", "1", "2"}));
  EXPECT_EQ(g.Shown(g.result().FishValue_Text_List), (std::vector<std::string>{"18", "9", "16"}));
  EXPECT_EQ(g.Shown(g.result().Bottle_Text_List),
            (std::vector<std::string>{"50", "-", "-", "140"}));
  // 18 + 9 + 16 + 190 = 233, and the double offer shows twice that, 466.
  EXPECT_EQ(g.result().GameResultCoinText->text, "233");
  EXPECT_EQ(g.result().DoubleCoinValue_Text->text, "466");
  // A fresh stage clears it all; nothing eaten shows zero counts and no values.
  g.result().Game_Result_Initialization();
  g.result().Game_Result_Menu_Close();
  g.menu().Game_Result_Menu_Open();
  EXPECT_EQ(g.Shown(g.result().FishCount_Text_List), (std::vector<std::string>{"0", "0", "0"}));
  EXPECT_EQ(g.Shown(g.result().FishValue_Text_List), (std::vector<std::string>{"-", "-", "-"}));
}

TEST(GameResultMenu, TitleAndNextStageButtonFollowTheOutcome) {
  struct Case {
    int level, finalLevel;
    bool won, next;
  };
  // The next stage is offered when the final level lies above the one played, won or lost, so 10
  // of 30 has it after a defeat. Level 78 is the last, so even a final level of 79 gives no
  // button.
  const Case kCases[] = {{10, 11, true, true}, {10, 10, false, false}, {10, 30, false, true},
                         {77, 78, true, true}, {78, 79, true, false},  {78, 78, false, false}};
  for (const Case& c : kCases) {
    ResultGame g(c.level, c.finalLevel);
    g.result().GameCompletion_Check = c.won;
    g.MarkSounds();
    g.menu().Game_Result_Menu_Open();
    Game_Result_Menu& r = g.result();
    EXPECT_EQ(StageGame::on(r.CompleteImage), c.won) << c.level;
    EXPECT_EQ(StageGame::on(r.LevelNumImage), c.won) << c.level;
    EXPECT_EQ(StageGame::on(r.GameOverImage), !c.won) << c.level;
    // The level number has a separate text for each outcome, so the one that belongs to the
    // visible title is read.
    EXPECT_EQ((c.won ? r.Level_Text : r.GameOverLevelText)->text, std::to_string(c.level));
    EXPECT_EQ(StageGame::on(r.NextLevelPlay_Btn), c.next) << c.level << "/" << c.finalLevel;
    EXPECT_EQ(g.SoundsSinceMark(),
              std::vector<std::string>{c.won ? "Completion_true_Clip" : "Completion_false_Clip"});
    EXPECT_TRUE(StageGame::on(r.ResultCoin_View));
    EXPECT_FALSE(StageGame::on(r.Reselect_View));
    EXPECT_FALSE(StageGame::on(r.DoubleValueImage));
  }
}

TEST(GameResultMenu, OffersNeedAVideoAndASecondChanceOnlyOnce) {
  struct Case {
    const char* what;
    bool video, won, continued;
    int coins;
    bool doubleOffer, continueOffer;
  };
  // Doubling needs coins, a second chance needs a defeat that was not continued yet, and both need
  // a video. A defeat with nothing earned therefore still offers the second chance.
  const Case kCases[] = {{"lost with video", true, false, false, 40, true, true},
                         {"won with video", true, true, false, 40, true, false},
                         {"won nothing, with video", true, true, false, 0, false, false},
                         {"lost nothing, with video", true, false, false, 0, false, true},
                         {"lost, already continued", true, false, true, 40, true, false},
                         {"no video", false, false, false, 40, false, false}};
  for (const Case& c : kCases) {
    ResultGame g;
    if (c.video) g.PlugVideo();
    g.d().GameContinuePlay = c.continued;
    // The constructor already reset the menu with the flag off; it has to run again for the new
    // flag to decide whether a second chance is allowed.
    g.result().Game_Result_Initialization();
    g.result().GameCompletion_Check = c.won;
    g.result().GameResultCoinValue = c.coins;
    g.menu().Game_Result_Menu_Open();
    EXPECT_EQ(StageGame::on(g.result().Double_Image), c.doubleOffer) << c.what;
    EXPECT_EQ(StageGame::on(g.result().Continue_Image), c.continueOffer) << c.what;
    // The offer buttons come back 0.9 s after opening.
    EXPECT_FALSE(StageGame::on(g.result().DoubleCoinValue_Btn)) << c.what;
    g.Run(1.0f);
    EXPECT_TRUE(StageGame::on(g.result().DoubleCoinValue_Btn)) << c.what;
    EXPECT_TRUE(StageGame::on(g.result().Continue_Btn)) << c.what;
  }
}

TEST(GameResultMenu, DoubleCoinsAfterTheVideoWithdrawsTheSecondChance) {
  ResultGame g;
  g.PlugVideo();
  g.Eat(1, 40);
  g.menu().Game_Result_Menu_Open();
  // The press withdraws both offers at once, before the outcome of the video is known, so neither
  // can be taken twice.
  g.result().DoubleCoinValue_Btn_OnClick();
  EXPECT_FALSE(StageGame::on(g.result().Continue_Image));
  EXPECT_FALSE(StageGame::on(g.result().Double_Image));
  EXPECT_EQ(g.result().GameResultCoinValue, 40);  // the reward runs on the main loop
  g.Run(0.1f);
  EXPECT_EQ(g.result().GameResultCoinValue, 80);
  EXPECT_TRUE(StageGame::on(g.result().DoubleValueImage));
  const int64_t before = g.d().fishCoin;
  g.result().GameResult_OK_Btn_OnClick();
  // The payout uses the doubled tally, so 40 coins pay 80.
  EXPECT_EQ(g.d().fishCoin, before + 80);
  // A skipped video pays nothing.
  ResultGame h;
  h.PlugVideo();
  h.net.result = SecondVideoNetwork::ShowResult::Skipped;
  h.Eat(1, 40);
  h.menu().Game_Result_Menu_Open();
  h.result().DoubleCoinValue_Btn_OnClick();
  h.Run(0.1f);
  EXPECT_EQ(h.result().GameResultCoinValue, 40);
  // The video was really shown; the coins stayed at 40 because it was skipped and not because it
  // never ran.
  EXPECT_EQ(h.net.shows, 1);
}

TEST(GameResultMenu, SecondChanceContinuesTheSameStageOnce) {
  ResultGame g(12, 12);
  g.PlugVideo();
  g.Eat(3, 30);
  g.menu().Game_Result_Menu_Open();
  g.result().Game_ContinueBtn_OnClick();
  EXPECT_FALSE(StageGame::on(g.result().Double_Image));
  // The reward closes the result and opens the items, which need a frame to happen.
  g.Run(0.1f);
  EXPECT_TRUE(g.d().GameContinuePlay);
  EXPECT_TRUE(g.effect().ActiveSelf());
  EXPECT_FALSE(g.result().Game_Result_Menu_ActiveSelf());
  EXPECT_TRUE(StageGame::on(g.effect().Continue_Image));
  // Starting with the flag on keeps the 30 coins already earned, so 5 more make 35 and the double
  // offer 70.
  g.effect().GamePlayGo_Btn_Onclick();
  g.Eat(1, 5);
  g.menu().Game_Result_Menu_Open();
  EXPECT_EQ(g.result().GameResultCoinValue, 35);  // the tally carried on
  // Doubling is offered anew after the continued stage, while the second chance is spent.
  EXPECT_TRUE(StageGame::on(g.result().Double_Image));
  EXPECT_FALSE(StageGame::on(g.result().Continue_Image));
  EXPECT_EQ(g.result().DoubleCoinValue_Text->text, "70");
}

TEST(GameResultMenu, OkPaysOutOnceAndTurnsThePage) {
  ResultGame g;
  g.d().fishCoin = 100;
  g.Eat(1, 25, 2);
  g.menu().Game_Result_Menu_Open();
  g.MarkSounds();
  g.result().GameResult_OK_Btn_OnClick();
  // Two fish at 25 coins add 50 to the 100 in the purse.
  EXPECT_EQ(g.d().fishCoin, 150);
  EXPECT_EQ(g.SoundsSinceMark(), std::vector<std::string>{"Coin_Clip"});
  EXPECT_FALSE(StageGame::on(g.result().ResultCoin_View));
  EXPECT_TRUE(StageGame::on(g.result().Reselect_View));
  g.result().GameResult_OK_Btn_OnClick();  // the first page is gone: nothing more
  EXPECT_EQ(g.d().fishCoin, 150);
  // The two eaten fish count towards the level once, although OK was pressed twice.
  EXPECT_EQ(g.d().FishLevelPermission_List[10], 2);
  // Nothing earned: no sound, no change.
  ResultGame z;
  z.d().fishCoin = 100;
  z.menu().Game_Result_Menu_Open();
  z.MarkSounds();
  z.result().GameResult_OK_Btn_OnClick();
  EXPECT_EQ(z.d().fishCoin, 100);
  EXPECT_TRUE(z.SoundsSinceMark().empty());
  // A purse that would overflow wraps, and the display shows the largest value.
  ResultGame w;
  w.d().fishCoin = INT64_MAX;
  // One coin more wraps to the most negative value, and refreshing the display replaces a negative
  // purse with the largest one.
  w.Eat(1, 1);
  w.menu().Game_Result_Menu_Open();
  w.result().GameResult_OK_Btn_OnClick();
  EXPECT_EQ(w.d().fishCoin, INT64_MAX);
}

TEST(GameResultMenu, EatenFishCountTowardsUnlockingTheStagesLevel) {
  ResultGame g(20, 20);
  const int goal = g.s().data->FishLevelPermission_Total_List[20];
  ASSERT_GT(goal, 3);
  // Exactly three short, so the three fish eaten below reach the goal; the stored count then turns
  // into -1, which marks the level as unlocked.
  g.d().FishLevelPermission_List[20] = goal - 3;
  // With the counter at 0 this win would open the reward offer, so its absence below is due to the
  // boast alone, and the counter must not advance.
  g.d().ReviewCheck = 0;
  g.d().GameFinalFishLevel = 21;
  g.result().GameCompletion_Check = true;
  g.Eat(1, 1, 3);
  g.menu().Game_Result_Menu_Open();
  g.result().GameResult_OK_Btn_OnClick();
  EXPECT_EQ(g.d().FishLevelPermission_List[20], -1);
  EXPECT_TRUE(g.store->HasKey("FishLevelPermission_List"));  // stored at once
  EXPECT_TRUE(g.s().boastMenu->ActiveStateGet());
  EXPECT_EQ(g.s().boastMenu->shownLevel, 20);
  EXPECT_FALSE(g.s().rewardMenu->ActiveStateGet());  // the boast replaces the reward offer
  EXPECT_EQ(g.d().ReviewCheck, 0);
  // An unlocked level gains nothing, and lost stages count too.
  ResultGame u(30, 30);
  u.d().FishLevelPermission_List[30] = -1;
  u.d().FishLevelPermission_List[31] = 0;
  u.Eat(5, 1, 4);
  u.menu().Game_Result_Menu_Open();
  u.result().GameResult_OK_Btn_OnClick();
  // -1 is a mark and not a count: adding the four fish would turn it into 3 and lock the level
  // again.
  EXPECT_EQ(u.d().FishLevelPermission_List[30], -1);
  EXPECT_FALSE(u.s().boastMenu->ActiveStateGet());
}

TEST(GameResultMenu, RewardOfferOpensOnTheFirstFifthAndNinthQualifyingWin) {
  ResultGame g(20, 21);
  std::vector<bool> opened;
  std::vector<int> counter;
  for (int win = 0; win < 11; ++win) {
    g.d().GameContinuePlay = false;
    g.result().Game_Result_Initialization();
    g.result().GameCompletion_Check = true;
    // Closes what the previous round may have opened, so the state read after OK belongs to this
    // win.
    g.s().rewardMenu->ColseBtn_OnClick();
    g.menu().Game_Result_Menu_Open();
    g.result().GameResult_OK_Btn_OnClick();
    opened.push_back(g.s().rewardMenu->ActiveStateGet());
    counter.push_back(g.d().ReviewCheck);
    g.result().GameLevelBack_Btn_OnClick();
  }
  // The offer opens when the counter stood at 0, 4 or 8 before the win. The ninth win sets it to
  // -1, which ends the offers for good, so the tenth and eleventh change nothing.
  EXPECT_EQ(opened, (std::vector<bool>{true, false, false, false, true, false, false, false, true,
                                       false, false}));
  EXPECT_EQ(counter, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, -1, -1, -1}));
  // Lost stages and early fish levels do not qualify.
  ResultGame early(5, 6);
  early.result().GameCompletion_Check = true;
  early.menu().Game_Result_Menu_Open();
  early.result().GameResult_OK_Btn_OnClick();
  EXPECT_EQ(early.d().ReviewCheck, 0);
  // A damaged counter at the largest int stops there and then ends the offers.
  ResultGame top(20, 21);
  top.d().ReviewCheck = INT_MAX;
  top.result().GameCompletion_Check = true;
  top.menu().Game_Result_Menu_Open();
  top.result().GameResult_OK_Btn_OnClick();
  // Counting on from the largest int would overflow; any value past the last offer ends at -1
  // instead.
  EXPECT_EQ(top.d().ReviewCheck, -1);
}

TEST(GameResultMenu, LeavingTheResult) {
  // Next stage inside a bought band goes to its items; across an unbought band
  // to the selection with that band's buy dialog; after 78 nowhere.
  ResultGame g(13, 14);
  g.menu().Game_Result_Menu_Open();
  g.result().GameResult_OK_Btn_OnClick();
  // Stage 14 begins a band that is not bought: the selection opens with the dialog for band 1 and
  // the level stays at 13, so nothing is entered unpaid.
  g.result().NextLevelPlay_Btn_OnClick();
  EXPECT_EQ(g.Screens(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(g.d().GamePlayFishLevel, 13);
  EXPECT_TRUE(StageGame::on(g.menu().GameLevelPanel_Unlock_Panel));
  EXPECT_EQ(g.menu().GameLevel_Unlock_LevelIndex, 1);

  ResultGame n(12, 14);
  // Left on as if the stage had been continued; moving to a new stage has to clear it, or the old
  // tally would be carried along.
  n.d().GameContinuePlay = true;
  n.menu().Game_Result_Menu_Open();
  n.result().NextLevelPlay_Btn_OnClick();
  EXPECT_EQ(n.Screens(), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(n.d().GamePlayFishLevel, 13);
  EXPECT_FALSE(n.d().GameContinuePlay);

  // After the last stage, and for damaged levels outside the range, the button must leave the
  // result open and the level untouched. The largest int is included because simply adding one to
  // it would overflow.
  for (int level : {78, 1000, -50, INT_MAX, INT_MIN}) {
    ResultGame e(level, 79);
    e.menu().Game_Result_Menu_Open();
    e.result().NextLevelPlay_Btn_OnClick();
    EXPECT_EQ(e.Screens(), (std::vector<bool>{false, false, false, true})) << level;
    EXPECT_EQ(e.d().GamePlayFishLevel, level);
  }

  ResultGame b;
  b.menu().Game_Result_Menu_Open();
  // Going back works straight from the first page and leads to the stage selection.
  b.result().GameLevelBack_Btn_OnClick();
  EXPECT_EQ(b.Screens(), (std::vector<bool>{true, false, false, false}));
}

}  // namespace
}  // namespace tl
