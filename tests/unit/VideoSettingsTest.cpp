/*
 * Checks how video settings are read from environment variables: the defaults, the accepted
 * values, and the fallback when a value does not parse. Each block sets its variables through an
 * Env that lives until the block ends, so one case cannot leak into the next.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/VideoSettings.h"

namespace tl {
namespace {

// Sets the given variables for one case and clears them after.
struct Env {
  explicit Env(std::initializer_list<std::pair<const char*, const char*>> vars) {
    for (auto [k, v] : vars) {
      setenv(k, v, 1);
      // Keeps the pointer and not a copy, so names must outlive the object; string literals do.
      names.push_back(k);
    }
  }
  // Removes the variables outright and does not bring back a value they had before.
  ~Env() {
    for (const char* k : names) unsetenv(k);
  }
  std::vector<const char*> names;
};

TEST(VideoSettings, EnvironmentDrivesEveryPath) {
  {
    Env e({});
    VideoSettings s = VideoSettings::FromEnvironment();
    EXPECT_FALSE(s.off);
    EXPECT_TRUE(s.first.fill && s.second.fill);
    EXPECT_FALSE(s.first.showFails || s.second.showFails);
  }
  {
    Env e({{"TIDELORN_VIDEO", "off"}});
    EXPECT_TRUE(VideoSettings::FromEnvironment().off);
  }
  {
    Env e({{"TIDELORN_VIDEO1", "nofill"},
           {"TIDELORN_VIDEO2", "showfail"},
           {"TIDELORN_VIDEO1_LOAD", "4.5"},
           {"TIDELORN_VIDEO_CLIP", "6"}});
    VideoSettings s = VideoSettings::FromEnvironment();
    EXPECT_FALSE(s.first.fill);
    EXPECT_TRUE(s.second.fill && s.second.showFails);
    EXPECT_FLOAT_EQ(s.first.loadSeconds, 4.5f);
    EXPECT_FLOAT_EQ(s.clipSeconds, 6);
  }
  {
    // What does not parse keeps the default.
    Env e({{"TIDELORN_VIDEO1", "maybe"},
           {"TIDELORN_VIDEO2_LOAD", "-3"},
           {"TIDELORN_VIDEO1_LOAD", "2s"},
           {"TIDELORN_VIDEO_CLIP", "nan"}});
    // The numbers are turned down for different reasons: one is negative, one has text after the
    // digits and one is not a number.
    VideoSettings s = VideoSettings::FromEnvironment();
    // Expected values come from a default-built object, so the test still holds if the defaults
    // change.
    const VideoSettings d;
    EXPECT_TRUE(s.first.fill);
    EXPECT_FLOAT_EQ(s.first.loadSeconds, d.first.loadSeconds);
    EXPECT_FLOAT_EQ(s.second.loadSeconds, d.second.loadSeconds);
    EXPECT_FLOAT_EQ(s.clipSeconds, d.clipSeconds);
  }
}

}  // namespace
}  // namespace tl
