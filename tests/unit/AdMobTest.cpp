#include <gtest/gtest.h>

#include "StageMenusTestSupport.h"
#include "shell/AdMob.h"
#include "shell/ToastMessage.h"

namespace tl {
namespace {

using test::StageGame;
using Result = SecondVideoNetwork::ShowResult;

// A first network whose ad is loaded until shown; its events fire when told.
struct FakeFirst : FirstVideoNetwork {
  bool loaded = true;
  int loads = 0, shows = 0;
  std::function<void()> earned, closed;
  void Initialize(const std::string&) override {}
  void CreateAndLoad(const std::string&, std::function<void()> e,
                     std::function<void()> c) override {
    ++loads;
    earned = std::move(e);
    closed = std::move(c);
  }
  bool IsLoaded() const override { return loaded; }
  void Show() override {
    ++shows;
    loaded = false;
  }
};

struct FakeSecond : SecondVideoNetwork {
  bool ready = true;
  std::vector<std::function<void(Result)>> pending;
  bool IsReady(const std::string& p) const override { return ready && p == "rewardedVideo"; }
  void Show(const std::string&, std::function<void(Result)> done) override {
    pending.push_back(std::move(done));
  }
};

struct AdGame : StageGame {
  AdGame() {
    ad().firstNetwork = &first;
    ad().secondNetwork = &second;
    ad().CreateAndLoadRewardedAd();
  }
  AdMob& ad() { return *s().admob; }
  bool Scheduled(const char* command) {
    return game->engine().scheduler.IsInvoking(std::string("AdMob.") + command);
  }
  FakeFirst first;
  FakeSecond second;
};

TEST(AdMob, ReadyCheckPrefersTheFirstNetwork) {
  struct Case {
    bool first, second;
    int want;
  };
  for (const Case c :
       {Case{true, true, 1}, Case{true, false, 1}, Case{false, true, 2}, Case{false, false, 0}}) {
    AdGame g;
    g.first.loaded = c.first;
    g.second.ready = c.second;
    EXPECT_EQ(g.ad().RewardedVideo_Ready_Check(), c.want) << c.first << c.second;
  }
}

TEST(AdMob, RewardsAreScheduledByNameAndRunOnTheMainLoop) {
  AdGame g;
  g.ad().RewardedVideo_Show(ad_Kind::Game_Result_DoubleCoin);
  ASSERT_EQ(g.first.shows, 1);
  g.first.earned();
  EXPECT_TRUE(g.Scheduled("Game_Result_DoubleCoin_Invoke"));
  g.result().GameResultCoinValue = 40;
  g.game->Frame(0.005f);
  EXPECT_EQ(g.result().GameResultCoinValue, 40);  // not yet: 0.01 s later
  g.game->Frame(0.01f);
  EXPECT_EQ(g.result().GameResultCoinValue, 80);
  // Closing starts the next load whether or not the reward was earned.
  g.first.closed();
  EXPECT_EQ(g.first.loads, 2);
  // A kind outside the table schedules nothing.
  const size_t before = g.game->engine().scheduler.pendingCount();
  g.ad().rewardVideoFinished(3);
  g.ad().rewardVideoFinished(-1);
  EXPECT_EQ(g.game->engine().scheduler.pendingCount(), before);
}

TEST(AdMob, SecondNetworkPaysOnlyAFinishedShow) {
  for (Result r : {Result::Finished, Result::Skipped, Result::Failed}) {
    AdGame g;
    g.first.loaded = false;
    g.ad().RewardedVideo_Show(ad_Kind::CoinReward);
    ASSERT_EQ(g.second.pending.size(), 1u);
    g.second.pending[0](r);
    EXPECT_EQ(g.Scheduled("CoinReward_Result_Invoke"), r == Result::Finished);
  }
}

// A video closed before its reward says so; one watched to its reward, or
// one that failed to show, says nothing.
TEST(AdMob, AVideoClosedEarlySaysThereIsNoReward) {
  const std::string said = "The video was closed early, so there is no reward";
  for (bool earned : {false, true}) {
    AdGame g;
    g.ad().RewardedVideo_Show(ad_Kind::CoinReward);
    if (earned) g.first.earned();
    g.first.closed();
    EXPECT_EQ(g.s().toast->gameObject().activeSelf() && g.s().toast->MessageText->text == said,
              !earned)
        << "first network, earned " << earned;
  }
  for (Result r : {Result::Finished, Result::Skipped, Result::Failed}) {
    AdGame g;
    g.first.loaded = false;
    g.ad().RewardedVideo_Show(ad_Kind::CoinReward);
    g.second.pending[0](r);
    EXPECT_EQ(g.s().toast->gameObject().activeSelf() && g.s().toast->MessageText->text == said,
              r == Result::Skipped)
        << "second network";
  }
}

// A reward that arrives after another video was asked for pays for the show
// that earned it, not for the later request.
TEST(AdMob, ALateRewardPaysForItsOwnShow) {
  AdGame g;
  g.ad().RewardedVideo_Show(ad_Kind::Game_Result_Continue);  // first network
  g.ad().RewardedVideo_Show(ad_Kind::CoinReward);            // second network
  EXPECT_EQ(g.ad().adsKind, ad_Kind::CoinReward);
  g.first.earned();
  EXPECT_TRUE(g.Scheduled("Game_Result_Continue_Invoke"));
  EXPECT_FALSE(g.Scheduled("CoinReward_Result_Invoke"));
  g.ad().RewardedVideo_Show(ad_Kind::Game_Result_DoubleCoin);  // second again
  g.second.pending[0](Result::Finished);
  EXPECT_TRUE(g.Scheduled("CoinReward_Result_Invoke"));
  EXPECT_FALSE(g.Scheduled("Game_Result_DoubleCoin_Invoke"));
}

}  // namespace
}  // namespace tl
