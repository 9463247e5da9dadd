// Texts from the services of any length, drawn by the real binary offscreen:
// a 100,000-character player name on the leaderboard and slot description
// in the load picker cost no more memory than short ones.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "BinaryRun.h"

namespace tl {
namespace {

// The sanitizers' allocator keeps freed memory in quarantine and pads every
// block, so two runs of the same screen differ by tens of MB there: the
// memory figure is compared only in builds without them.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kComparableMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kComparableMemory = false;
#else
constexpr bool kComparableMemory = true;
#endif
#else
constexpr bool kComparableMemory = true;
#endif

// The bench's "peak RSS MB" figure, or -1.
double PeakRssMb(const std::string& out) {
  const std::string label = "bench: peak RSS MB";
  const size_t at = out.find(label);
  return at == std::string::npos ? -1 : std::stod(out.substr(at + label.size()));
}

void Exec(const std::string& db, const std::string& sql, const std::string& text) {
  sqlite3* h = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(h, sql.c_str(), -1, &q, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
  sqlite3_bind_text(q, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(q), SQLITE_DONE) << sqlite3_errmsg(h);
  EXPECT_GT(sqlite3_changes(h), 0) << sql;
  sqlite3_finalize(q);
  sqlite3_close(h);
}

struct Screen {
  const char* what;
  const char* prepare;  // script that makes the record the text belongs to
  const char* sql;      // puts ?1 into the embedded services' store
  const char* show;     // script that opens the screen
};

TEST(RenderLongTexts, AHugeNameOrDescriptionCostsNoMoreMemoryThanAShortOne) {
  const Screen screens[] = {
      {"leaderboard", "", "UPDATE accounts SET name = ?1",
       "set Data.GameFinalFishLevel 31\n"
       "call UI_Control.PlayGameLeaderBoardShow_OnClick\nstep 3\n"
       "expect PlayGames_Screens.LeaderboardActiveStateGet true\n"
       "get PlayGames_Screens.LeaderboardRows\n"},
      {"load picker",
       "call Option_Menu.Option_Menu_Open\ncall Option_Menu.SaveToCloud\nstep 3\n"
       "call SavedGame_Picker.NewSlot_OnClick\nstep 3\n",
       "UPDATE saved_games SET description = ?1",
       "call Option_Menu.Option_Menu_Open\ncall Option_Menu.LoadFromCloud\nstep 3\n"
       "expect SavedGame_Picker.ActiveStateGet true\nget SavedGame_Picker.slots\n"},
  };
  for (const Screen& s : screens) {
    double peak[2] = {};
    for (int huge = 0; huge < 2; ++huge) {
      SCOPED_TRACE(std::string(s.what) + (huge ? ", huge text" : ", short text"));
      test::TempDir data;
      const std::string prepare = data.str() + "/prepare.txt", show = data.str() + "/show.txt";
      std::ofstream(prepare) << s.prepare;
      std::ofstream(show) << s.show;
      test::BinaryResult r = test::RunTidelorn(
          {"--headless", "--data", data.str(), "--script", prepare, "--services", "embedded"});
      ASSERT_EQ(r.exitCode, 0) << r.err;
      Exec(data.str() + "/services.sqlite3", s.sql,
           huge ? std::string(100000, 'W') : std::string("Wendy"));
      r = test::RunTidelorn({"--offscreen", "--data", data.str(), "--script", show, "--services",
                             "embedded", "--bench-frames", "20"});
      if (r.exitCode == 69) GTEST_SKIP() << "no offscreen GL: " << r.err;
      ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
      peak[huge] = PeakRssMb(r.out);
      ASSERT_GT(peak[huge], 0) << r.out;
      // The text is shown cut, with an ellipsis.
      EXPECT_EQ(r.out.find("\u2026") != std::string::npos, huge == 1) << r.out.substr(0, 400);
    }
    if (kComparableMemory) {
      EXPECT_LT(peak[1] - peak[0], 10.0) << s.what << ": " << peak[0] << " MB, then " << peak[1];
    }
  }
}

}  // namespace
}  // namespace tl
