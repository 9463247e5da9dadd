/*
 * Builds the identifier set from the defaults in the struct, then lets environment variables
 * replace single fields through a table of member pointers.
 */
#include "shell/GPGSIds.h"

#include <cstdlib>

namespace tl {

GPGSIds GPGSIds::FromEnvironment() {
  GPGSIds ids;
  struct Entry {
    const char* var;
    std::string GPGSIds::*field;
  };
  static const Entry kEntries[] = {
      {"TIDELORN_GPGS_LEADERBOARD_FISH_LEVEL", &GPGSIds::leaderboard_fish_level},
      {"TIDELORN_GPGS_ACHIEVEMENT_FISH_LEVEL_15", &GPGSIds::achievement_fish_level_15},
      {"TIDELORN_GPGS_ACHIEVEMENT_FISH_LEVEL_30", &GPGSIds::achievement_fish_level_30},
      {"TIDELORN_GPGS_ACHIEVEMENT_FISH_LEVEL_45", &GPGSIds::achievement_fish_level_45},
      {"TIDELORN_GPGS_ACHIEVEMENT_FISH_LEVEL_60", &GPGSIds::achievement_fish_level_60},
      {"TIDELORN_GPGS_ACHIEVEMENT_FISH_LEVEL_75", &GPGSIds::achievement_fish_level_75},
  };
  // A variable that is unset or set to an empty string leaves the default, so an identifier cannot
  // be blanked from the environment.
  for (const Entry& e : kEntries)
    if (const char* v = std::getenv(e.var); v && *v) ids.*e.field = v;
  return ids;
}

}  // namespace tl
