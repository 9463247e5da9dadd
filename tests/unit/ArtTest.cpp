#include <gtest/gtest.h>

#include "art/FishModels.h"

namespace {
TEST(ArtFish, Builds) { EXPECT_NE(tl::art::MakeLevelFish(0), nullptr); }
}  // namespace
