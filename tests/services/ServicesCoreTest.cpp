// The services' rules on their store, called in-process.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "TestStores.h"
#include "services/AddressGroup.h"
#include "services/Base64.h"
#include "services/RateLimiter.h"
#include "services/ServiceRules.h"
#include "services/ServicesCore.h"
#include "services/Sql.h"
#include "services/Token.h"

namespace tl::services {
namespace {

// Every TEST_P below runs once per store kind on a store made fresh for it, so accounts, boards
// and coupons start empty. Tests call ServicesCore directly and sign in first to get the account
// id that the score calls need.
struct CoreFixture : test::StoreTest {
  void SetUp() override {
    StoreTest::SetUp();
    // A skip in the base SetUp returns only from that function, so this one still runs on. Without
    // the check, `store` would be null here.
    if (!IsSkipped()) core = std::make_unique<ServicesCore>(store->uri());
  }
  // Destroyed before the base's `store`, so its connections are gone when TestStore drops the
  // database or folder.
  std::unique_ptr<ServicesCore> core;
  // Signing in makes a new account even for a name already used, so each call gives a distinct id.
  int64_t NewAccount(const std::string& name) { return core->SignIn(name).account.id; }
};
TL_STORE_SUITE(CoreFixture);

TEST_P(CoreFixture, TokensAreRandomAndKeptOnlyAsHashes) {
  SignInResult a = core->SignIn("Ana"), b = core->SignIn("Ana");
  EXPECT_TRUE(IsTokenShaped(a.token));
  EXPECT_NE(a.token, b.token);
  EXPECT_NE(a.account.id, b.account.id);
  ASSERT_TRUE(core->Authenticate(a.token));
  EXPECT_EQ(core->Authenticate(a.token)->id, a.account.id);
  EXPECT_EQ(core->Authenticate(a.token)->name, "Ana");
  // The token's text is nowhere in the store.
  std::string bytes = store->AccountBytes();
  // Finding the name first proves that the bytes really hold the account row; otherwise an empty
  // read would pass the token check below.
  ASSERT_NE(bytes.find("Ana"), std::string::npos);
  EXPECT_EQ(bytes.find(a.token), std::string::npos);
}

TEST_P(CoreFixture, WrongAndMalformedTokensAreRefused) {
  std::string t = core->SignIn("Ana").token;
  std::string flipped = t;
  // The first character changes whatever it was, so `flipped` has the right length but never
  // equals the issued token.
  flipped[0] = flipped[0] == 'a' ? 'b' : 'a';
  for (const std::string& bad : {std::string(), flipped, t.substr(1), t + "0", std::string(32, 'G'),
                                 std::string("' OR 1=1 --")})
    EXPECT_FALSE(core->Authenticate(bad)) << bad;
}

TEST_P(CoreFixture, NamesAreValidatedUtf8WithALengthLimit) {
  // Besides blanks at the ends and a tab, these cover a byte UTF-8 never uses, an overlong slash,
  // an encoded surrogate, 25 letters (one over the limit of 24) and the control character U+0085.
  for (const char* bad : {"", " Ana", "Ana ", "a\tb", "\xff", "\xc0\xaf", "\xed\xa0\x80",
                          "abcdefghijklmnopqrstuvwxy", "\xc2\x85"})
    EXPECT_THROW(core->SignIn(bad), std::invalid_argument) << bad;
  EXPECT_NO_THROW(core->SignIn("물고기왕"));
  EXPECT_NO_THROW(core->SignIn("abcdefghijklmnopqrstuvwx"));
}

TEST_P(CoreFixture, TheBestScoreIsKeptAndOutOfRangeScoresAreRefused) {
  int64_t a = NewAccount("Ana");
  struct Step {
    int64_t score;
    ScoreStatus status;
    int64_t best;
  };
  // The steps share one account and their order matters: 7 after 20 must still report 20. 2 and 79
  // are the accepted ends, 1 and 80 their refused neighbours. The zeros in refused steps are not
  // compared.
  const Step kSteps[] = {{2, ScoreStatus::Ok, 2},          {20, ScoreStatus::Ok, 20},
                         {7, ScoreStatus::Ok, 20},         {1, ScoreStatus::OutOfRange, 0},
                         {80, ScoreStatus::OutOfRange, 0}, {-79, ScoreStatus::OutOfRange, 0},
                         {79, ScoreStatus::Ok, 79}};
  for (const Step& s : kSteps) {
    ScoreResult r = core->ReportScore(a, kFishLevelBoard, s.score);
    EXPECT_EQ(r.status, s.status) << s.score;
    if (s.status == ScoreStatus::Ok) {
      EXPECT_EQ(r.best, s.best) << s.score;
    }
  }
  EXPECT_EQ(core->Leaderboard(a, kFishLevelBoard, 10)->own->score, 79);
  EXPECT_EQ(core->ReportScore(a, "leaderboard_other", 30).status, ScoreStatus::UnknownBoard);
  EXPECT_FALSE(core->Leaderboard(a, "leaderboard_other", 10));
}

TEST_P(CoreFixture, RanksOrderByScoreAndShareTies) {
  int64_t ana = NewAccount("Ana"), bo = NewAccount("Bo"), cy = NewAccount("Cy"),
          di = NewAccount("Di");
  core->ReportScore(ana, kFishLevelBoard, 30);
  core->ReportScore(bo, kFishLevelBoard, 50);
  core->ReportScore(cy, kFishLevelBoard, 30);
  // Asked as Ana, so her row is the one flagged `own`. Di has an account but no score, hence three
  // players out of four accounts.
  auto page = core->Leaderboard(ana, kFishLevelBoard, 10);
  ASSERT_TRUE(page);
  ASSERT_EQ(page->top.size(), 3u);
  EXPECT_EQ(page->players, 3);
  EXPECT_EQ(page->top[0].name, "Bo");
  EXPECT_EQ(page->top[0].rank, 1);
  // Equal scores share a rank; the first to reach it is listed first.
  EXPECT_EQ(page->top[1].name, "Ana");
  EXPECT_EQ(page->top[1].rank, 2);
  EXPECT_TRUE(page->top[1].own);
  EXPECT_EQ(page->top[2].rank, 2);
  EXPECT_EQ(page->own->rank, 2);
  // A player without a score has no rank; the top is limited.
  EXPECT_FALSE(core->Leaderboard(di, kFishLevelBoard, 10)->own);
  EXPECT_EQ(core->Leaderboard(di, kFishLevelBoard, 1)->top.size(), 1u);
}

TEST_P(CoreFixture, ScoresUnlockAchievementsForGood) {
  int64_t a = NewAccount("Ana"), b = NewAccount("Bo");
  auto unlocked = [&](int64_t who) {
    int n = 0;
    // Achievements also lists the locked ones, so the flags are summed as 0 or 1; the list's size
    // would not tell.
    for (const AchievementState& s : core->Achievements(who)) n += s.unlocked;
    return n;
  };
  EXPECT_EQ(unlocked(a), 0);
  EXPECT_EQ(core->ReportScore(a, kFishLevelBoard, 14).newlyUnlocked.size(), 0u);
  // 14 was one short of the first threshold. The jump to 45 passes 15, 30 and 45 at once, and a
  // single result must name all three.
  ScoreResult r = core->ReportScore(a, kFishLevelBoard, 45);
  EXPECT_EQ(r.newlyUnlocked,
            (std::vector<std::string>{"achievement_fish_level_15", "achievement_fish_level_30",
                                      "achievement_fish_level_45"}));
  EXPECT_EQ(core->ReportScore(a, kFishLevelBoard, 10).newlyUnlocked.size(), 0u);
  EXPECT_EQ(unlocked(a), 3);
  EXPECT_EQ(unlocked(b), 0);  // another account's progress is its own
  core->ReportScore(a, kFishLevelBoard, 75);
  EXPECT_EQ(unlocked(a), 5);
  EXPECT_EQ(core->Achievements(a).size(), kAchievements.size());
}

TEST_P(CoreFixture, CouponsPayTheirUsesAndNoMore) {
  EXPECT_TRUE(core->AddCoupon(12345678, 5000, 2));
  // A duplicate number is refused and changes nothing: the spends below still pay 5000, twice, not
  // 1 once.
  EXPECT_FALSE(core->AddCoupon(12345678, 1, 1));
  EXPECT_THROW(core->AddCoupon(1, 1, 0), std::invalid_argument);
  EXPECT_EQ(core->SpendCoupon(12345678), 5000);
  EXPECT_EQ(core->SpendCoupon(12345678), 5000);
  // A used-up coupon and an unknown number give the same empty result. The used-up one stays
  // listed, with 0 uses left and 2 spent, until it is removed.
  EXPECT_FALSE(core->SpendCoupon(12345678));
  EXPECT_FALSE(core->SpendCoupon(87654321));
  ASSERT_EQ(core->Coupons().size(), 1u);
  EXPECT_EQ(core->Coupons()[0].usesLeft, 0);
  EXPECT_EQ(core->Coupons()[0].spent, 2);
  EXPECT_TRUE(core->RemoveCoupon(12345678));
  EXPECT_FALSE(core->RemoveCoupon(12345678));
}

TEST_P(CoreFixture, TheStoreKeepsEverythingAcrossReopening) {
  SignInResult a = core->SignIn("Ana");
  core->ReportScore(a.account.id, kFishLevelBoard, 33);
  // Number and value may both be negative. Three uses less one spend leave the 2 checked after
  // reopening.
  core->AddCoupon(-7, -40, 3);
  core->SpendCoupon(-7);
  // Opened while the first core is still alive, so what it reads must come from the store and not
  // from the first one's memory.
  ServicesCore again(store->uri());
  ASSERT_TRUE(again.Authenticate(a.token));
  EXPECT_EQ(again.Leaderboard(a.account.id, kFishLevelBoard, 10)->own->score, 33);
  EXPECT_EQ(again.Coupons()[0].usesLeft, 2);
}

TEST(ServiceRules, CouponNumbersAreSignedDecimal32BitIntegers) {
  struct Case {
    const char* text;
    std::optional<int32_t> want;
  };
  // Eleven digits are refused even when their value is 1, yet the eleven characters of -2147483648
  // pass. Both ends of the 32-bit range parse, and one past the top gives no value instead of
  // wrapping.
  const Case kCases[] = {{"12345678", 12345678},
                         {"-1234567", -1234567},
                         {"+5", 5},
                         {"2147483647", INT32_MAX},
                         {"-2147483648", INT32_MIN},
                         {"2147483648", {}},
                         {"", {}},
                         {"-", {}},
                         {" 1", {}},
                         {"1 ", {}},
                         {"1e3", {}},
                         {"00000000001", {}},
                         {"0x10", {}}};
  for (const Case& c : kCases) EXPECT_EQ(ParseCouponNumber(c.text), c.want) << c.text;
}

TEST(Base64, RoundTripsEveryByteAndDecodesOnlyCanonicalText) {
  std::string all;
  for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
  // The lengths cover all three remainders modulo 3, so no padding, one sign and two signs are
  // each exercised; 255 leaves 0 and 256 leaves 1.
  for (size_t n : {0u, 1u, 2u, 3u, 4u, 255u, 256u})
    EXPECT_EQ(Base64Decode(Base64Encode(all.substr(0, n))), all.substr(0, n)) << n;
  EXPECT_EQ(Base64Encode("fo"), "Zm8=");
  EXPECT_EQ(Base64Encode("foobar"), "Zm9vYmFy");
  // "Zm9=" has the right shape, but its last letter sets bits that the padding discards; accepting
  // it would give "fo" a second spelling beside "Zm8=".
  for (const char* bad : {"Zm8", "Zm9=", "Zm==Zm8=", "Z===", "Zm8=\n", "Zm-v", "Zm 8=", "===="})
    EXPECT_FALSE(Base64Decode(bad)) << bad;
}

TEST(ServicesStore, ALockHeldByAnotherProgramIsWaitedForBrieflyAndNamed) {
  test::TempDir dir;
  const std::string path = dir.str() + "/s.sqlite3";
  // The 200 ms wait given here is the 0.2 s the error text must name.
  ServicesCore core(path, 0, StoreOptions{false, 200});
  SqlDb other(path, false);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything.
  other.Exec("BEGIN IMMEDIATE");
  try {
    core.SpendCoupon(1);
    ADD_FAILURE() << "a locked store was written";
  } catch (const ServicesError& e) {
    EXPECT_NE(std::string(e.what()).find("locked by another program (waited 0.2 s)"),
              std::string::npos)
        << e.what();
  }
  other.Exec("ROLLBACK");
  // The same core works again once the lock is released, so the failed call left its connection
  // usable. The empty result now means only that coupon 1 does not exist.
  EXPECT_FALSE(core.SpendCoupon(1));
}

TEST(ServicesStore, AStoreMadeBeforeTheMarkIsKeptAndMarked) {
  test::TempDir dir;
  const std::string path = dir.str() + "/s.sqlite3";
  { ServicesCore(path, 0).AddCoupon(5, 6, 1); }
  {
    // As an earlier version left it: no mark, and statistics of ANALYZE.
    SqlDb old(path, false);
    // Zero is SQLite's default application_id, so the file looks unmarked, and ANALYZE adds
    // statistics tables that the services did not create. Opening must accept both.
    old.Exec("PRAGMA application_id=0; ANALYZE;");
  }
  ServicesCore again(path, 0);
  EXPECT_EQ(again.Coupons().size(), 1u);
  SqlDb check(path, true);
  SqlStmt id(check, "PRAGMA application_id");
  ASSERT_TRUE(id.Step());
  EXPECT_EQ(id.Int(0), 0x544c5356);
}

TEST(AddressGroup, IPv4By24AndIPv6By64) {
  // An IPv4 address written in IPv6 form shares the group of its plain form, so changing notation
  // gains no new budget. Text that is no address forms a group of its own.
  const std::pair<const char*, const char*> kCases[] = {
      {"192.0.2.7", "192.0.2.0/24"},
      {"192.0.2.255", "192.0.2.0/24"},
      {"::ffff:192.0.2.9", "192.0.2.0/24"},
      {"2001:db8:1:2:3:4:5:6", "2001:db8:1:2::/64"},
      {"2001:db8:1:2::ffff", "2001:db8:1:2::/64"},
      {"::1", "::/64"},
      {"not an address", "not an address"},
  };
  for (const auto& [address, group] : kCases) EXPECT_EQ(AddressGroup(address), group) << address;
}

// Each pair is a burst and the seconds until one attempt comes back. The bursts grow from 3 to 5
// to 8, so a test can exhaust the address, the group and the server one after the other.
AttemptLimits SmallLimits() {
  AttemptLimits l;
  l.perAddress = {3, 10};
  l.perGroup = {5, 10};
  l.server = {8, 10};
  l.cleanPassesServerBudget = true;
  l.maxTracked = 4;
  return l;
}

TEST(RateLimiter, EachBudgetHoldsAndRefillsAndARefundGivesTheAttemptBack) {
  double now = 0;
  // The limiter reads `now` through the reference, so time moves only when the test assigns it.
  RateLimiter limit(SmallLimits(), [&now] { return now; });
  auto reserve = [&](const char* a) { return limit.Reserve(a).has_value(); };
  // The address's burst, then its group's: a neighbour in the same /24 has
  // the group's remaining two.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(reserve("10.0.0.1")) << i;
  EXPECT_FALSE(reserve("10.0.0.1"));
  EXPECT_TRUE(reserve("10.0.0.2"));
  EXPECT_TRUE(reserve("10.0.0.3"));
  EXPECT_FALSE(reserve("10.0.0.4"));
  // An IPv6 /64 is one group however many addresses it holds.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(reserve(("2001:db8::" + std::to_string(i)).c_str()));
  // The server's budget (8) is spent now: an address that has failed
  // before waits, while one with nothing on record still gets its attempt.
  EXPECT_FALSE(reserve("2001:db8::9"));
  auto fresh = limit.Reserve("192.0.2.1");
  ASSERT_TRUE(fresh);
  EXPECT_FALSE(reserve("192.0.2.1"));  // its failure is on record now
  // A refund gives the attempt back to every budget it drew on.
  limit.Refund(*fresh);
  EXPECT_TRUE(reserve("192.0.2.1"));
  now = 10;  // one refill period
  // Ten seconds return one attempt to each budget; this call takes it, so the next is refused.
  EXPECT_TRUE(reserve("10.0.0.1"));
  EXPECT_FALSE(reserve("10.0.0.1"));
}

TEST(RateLimiter, ASprayOfAddressesIsBoundedAndLocksNoFreshPlayerOut) {
  // 66,000 addresses in 258 /24s, ten wrong guesses each, over a minute.
  double now = 0;
  RateLimiter limit(CouponLimits(), [&now] { return now; });
  int checked = 0;
  for (int a = 0; a < 66000; ++a) {
    const std::string ip = "10." + std::to_string(a / 65536) + "." +
                           std::to_string((a / 256) % 256) + "." + std::to_string(a % 256);
    for (int g = 0; g < 10; ++g) checked += limit.Reserve(ip).has_value();
    now += 60.0 / 66000;
  }
  // Each group's burst, the server's burst and a minute of its refill, and
  // one clean first guess per group at most.
  EXPECT_LE(checked, 258 * 30 + 300 + 60 * 10 + 258);
  // Its /24 took no part in the spray, so it gets through although the server's budget has been
  // drained.
  EXPECT_TRUE(limit.Reserve("192.0.2.7").has_value());
  EXPECT_LE(limit.tracked(), 2 * CouponLimits().maxTracked);
}

TEST(RateLimiter, ManyThreadsAtOnceNeverOverrunTheBurst) {
  AttemptLimits l = SmallLimits();
  // Raised above the group's 5, so that the group's budget is the one the threads compete for.
  l.perAddress = {10, 1000};
  RateLimiter limit(l);
  std::atomic<int> granted{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 64; ++i)
    threads.emplace_back([&] { granted += limit.Reserve("10.1.1.1").has_value(); });
  for (auto& t : threads) t.join();
  // An exact count catches both errors: more than 5 means two threads took the same attempt, fewer
  // means one was lost.
  EXPECT_EQ(granted, 5);  // the group's burst is the smaller
}

}  // namespace
}  // namespace tl::services
