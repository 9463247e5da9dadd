#pragma once
// The game services' resource identifiers. They are issued by the service
// for the game, so they are settings: TIDELORN_GPGS_ and the constant's name
// in upper case in the environment replaces one
// (TIDELORN_GPGS_LEADERBOARD_FISH_LEVEL).
#include <string>

namespace tl {

struct GPGSIds {
  std::string leaderboard_fish_level = "leaderboard_fish_level";
  std::string achievement_fish_level_15 = "achievement_fish_level_15";
  std::string achievement_fish_level_30 = "achievement_fish_level_30";
  std::string achievement_fish_level_45 = "achievement_fish_level_45";
  std::string achievement_fish_level_60 = "achievement_fish_level_60";
  std::string achievement_fish_level_75 = "achievement_fish_level_75";

  static GPGSIds FromEnvironment();
};

}  // namespace tl
