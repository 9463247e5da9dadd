// The cloud save's clock-made values: a new slot's name and the played time.
#include <gtest/gtest.h>

#include "shell/Option_Menu.h"

namespace tl {
namespace {

// std::tm counts years from 1900 and months from 0, hence the two shifts; the day and the clock
// fields go in unchanged.
std::tm At(int year, int month, int day, int h, int m, int s) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = h;
  t.tm_min = m;
  t.tm_sec = s;
  return t;
}

// The name keeps two digits of the year, so 2109 starts with 09. The played time is milliseconds
// since midnight: 17:05:09 is 61509 s, or 61509000.
TEST(OptionMenuCloud, NewSlotNamesAndPlayedTimesComeFromTheLocalClock) {
  struct Case {
    std::tm at;
    const char* name;
    int64_t playedMs;
  } cases[] = {
      {At(2026, 12, 17, 17, 5, 9), "261217_170509", (17 * 3600 + 5 * 60 + 9) * 1000LL},
      {At(2000, 1, 2, 0, 0, 0), "000102_000000", 0},
      {At(2109, 10, 31, 23, 59, 59), "091031_235959", 86399000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Option_Menu::NewSlotName(c.at), c.name);
    EXPECT_EQ(Option_Menu::TimeOfDayMs(c.at), c.playedMs) << c.name;
  }
}

}  // namespace
}  // namespace tl
