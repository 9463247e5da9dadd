// `tidelorn-server migrate`: a SQLite store with every kind of row copied
// into PostgreSQL, read back through the rules, and the refusals.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "TestStores.h"
#include "services/ServiceRules.h"
#include "services/ServicesMigration.h"

namespace tl::test {
namespace {

using namespace services;

struct PostgresMigration : ::testing::Test {
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so the two store pointers are not used
    // while they are null.
    if (PostgresClusterUri().empty())
      GTEST_SKIP() << "no PostgreSQL cluster (run through tests/services/with_postgres.sh)";
    from = std::make_unique<TestStore>(StoreKind::Sqlite);
    to = std::make_unique<TestStore>(StoreKind::Postgres);
  }
  // Runs the real server program through the shell, with its output discarded; only the exit code
  // tells the tests how it went.
  int Migrate(const std::string& source, const std::string& target) {
    const std::string cmd = std::string(TIDELORN_SERVER_BINARY) + " migrate --from '" + source +
                            "' --to '" + target + "' >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    // std::system gives a wait status, not the exit code: on Linux an exit with 1 comes back as
    // 256. A run ended by a signal gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::unique_ptr<TestStore> from, to;
};

TEST_F(PostgresMigration, EveryKindOfRowArrivesAndTheRulesGoOnFromIt) {
  SignInResult ana, bo;
  int64_t slotVersion = 0;
  {
    // Lives only in this block, so the source is closed before the migration program opens it.
    ServicesCore src(from->uri(), 0);
    ana = src.SignIn("Ana");
    bo = src.SignIn("물고기왕");
    src.ReportScore(ana.account.id, kFishLevelBoard, 47);
    src.ReportScore(bo.account.id, kFishLevelBoard, 12);
    src.AddCoupon(12345678, 5000, 3);
    src.SpendCoupon(12345678);
    src.AddCoupon(-7, -40, 1);
    SlotResult o = src.OpenSavedGame(ana.account.id, "Cloud");
    // Eight bytes with a zero in the middle and 0xFF at the end, which is not valid UTF-8. The
    // explicit length keeps the string from ending after "rec"; a copy that treated the data as
    // text would damage it.
    src.CommitSavedGame(ana.account.id, "Cloud", o.meta.version, "level 47", 9000,
                        std::string("rec\0ord\xff", 8));
    // Two snapshots of one slot, not yet settled by an open.
    SlotResult p = src.OpenSavedGame(bo.account.id, "Other");
    src.CommitSavedGame(bo.account.id, "Other", p.meta.version, "first", 5, "one");
    // Starts from the same version as the commit before it, with played time 7 against 5, so the
    // read after the migration expects "two".
    src.CommitSavedGame(bo.account.id, "Other", p.meta.version, "second", 7, "two");
    slotVersion = src.ReadSavedGame(ana.account.id, "Cloud").meta.version;
  }
  ASSERT_EQ(Migrate(from->uri(), to->uri()), 0);

  ServicesCore pg(to->uri(), 2);
  // Tokens still sign in: their hashes came across with the ids.
  ASSERT_TRUE(pg.Authenticate(ana.token));
  EXPECT_EQ(pg.Authenticate(ana.token)->id, ana.account.id);
  EXPECT_EQ(pg.Authenticate(bo.token)->name, "물고기왕");
  auto page = pg.Leaderboard(bo.account.id, kFishLevelBoard, 10);
  ASSERT_TRUE(page && page->own);
  EXPECT_EQ(page->players, 2);
  EXPECT_EQ(page->top[0].name, "Ana");
  EXPECT_EQ(page->own->rank, 2);
  int unlocked = 0;
  for (const AchievementState& a : pg.Achievements(ana.account.id)) unlocked += a.unlocked;
  EXPECT_EQ(unlocked, 3);
  auto coupons = pg.Coupons();
  ASSERT_EQ(coupons.size(), 2u);
  // The coupon numbered -7 comes first in the list. This one had three uses and one was spent
  // before the copy, which leaves 2.
  EXPECT_EQ(coupons[1].number, 12345678);
  EXPECT_EQ(coupons[1].usesLeft, 2);
  EXPECT_EQ(coupons[1].spent, 1);
  SlotResult read = pg.ReadSavedGame(ana.account.id, "Cloud");
  EXPECT_EQ(read.data, std::string("rec\0ord\xff", 8));
  EXPECT_EQ(read.meta.version, slotVersion);
  EXPECT_EQ(read.meta.playedMs, 9000);
  EXPECT_EQ(pg.ReadSavedGame(bo.account.id, "Other").data, "two");
  // New rows take ids after the copied ones.
  SignInResult cy = pg.SignIn("Cy");
  // Copying ids without moving the target's counters forward would hand out numbers already in
  // use; the slot version below is checked for the same reason.
  EXPECT_GT(cy.account.id, bo.account.id);
  SlotResult fresh = pg.OpenSavedGame(cy.account.id, "New");
  ASSERT_EQ(fresh.status, SlotStatus::Ok);
  EXPECT_GT(fresh.meta.version, slotVersion);
  EXPECT_EQ(pg.SpendCoupon(12345678), 5000);
}

TEST_F(PostgresMigration, ATargetWithDataOrAMissingSourceIsRefusedAndLeftAlone) {
  { ServicesCore(from->uri(), 0).AddCoupon(1, 2, 1); }
  { ServicesCore(to->uri(), 1).AddCoupon(99, 100, 1); }
  // Three refusals: a target that already holds a coupon, a source file that does not exist, and a
  // target that is not PostgreSQL.
  EXPECT_NE(Migrate(from->uri(), to->uri()), 0);
  EXPECT_NE(Migrate(from->dir().str() + "/missing.sqlite3", to->uri()), 0);
  EXPECT_NE(Migrate(from->uri(), from->dir().str() + "/other.sqlite3"), 0);
  auto coupons = ServicesCore(to->uri(), 1).Coupons();
  // Coupon 1 of the source must not have slipped in beside 99, so a refusal leaves no partial
  // copy.
  ASSERT_EQ(coupons.size(), 1u);
  EXPECT_EQ(coupons[0].number, 99);
  // The function called directly refuses the filled target too, with an exception in place of an
  // exit code.
  EXPECT_THROW(MigrateStore(from->uri(), to->uri()), ServicesError);
}

}  // namespace
}  // namespace tl::test
