#pragma once
// The game services' fixed rules: the leaderboard, its valid scores, the
// achievements and what unlocks them, and the limits on what clients send.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tl::services {

inline constexpr const char* kFishLevelBoard = "leaderboard_fish_level";
// A score is the highest opened fish level of the stages.
inline constexpr int64_t kMinScore = 2, kMaxScore = 79;

struct AchievementRule {
  const char* id;
  const char* name;
  int level;  // unlocked by a reported score of at least this level
};
inline constexpr std::array<AchievementRule, 5> kAchievements = {{
    {"achievement_fish_level_15", "Fish level 15", 15},
    {"achievement_fish_level_30", "Fish level 30", 30},
    {"achievement_fish_level_45", "Fish level 45", 45},
    {"achievement_fish_level_60", "Fish level 60", 60},
    {"achievement_fish_level_75", "Fish level 75", 75},
}};

// Player names: 1..24 code points of valid UTF-8 without control characters.
inline constexpr size_t kMaxNameCodePoints = 24;
// Every request body the server reads, in bytes.
inline constexpr size_t kMaxBodyBytes = 4096;
inline constexpr int kMaxLeaderboardRows = 50;

// Saved games: per-slot data and description caps, the slots one account
// may keep, and the largest played time (ten years, in milliseconds).
inline constexpr size_t kMaxSavedGameBytes = 64 * 1024;
inline constexpr size_t kMaxDescriptionBytes = 512;
inline constexpr int kMaxSlotsPerAccount = 100;
// Snapshots one slot keeps: the winner and one rival commit until the next
// open settles them; a further rival drops the one that would lose.
inline constexpr int kMaxSnapshotsPerSlot = 2;
inline constexpr int64_t kMaxPlayedMs = 10LL * 366 * 24 * 3600 * 1000;
// A saved-game commit's body: the data as base64 plus the metadata.
inline constexpr size_t kMaxSavedGameBodyBytes = kMaxSavedGameBytes / 3 * 4 + 8192;

// Wall-clock time in milliseconds since the Unix epoch, for stored times.
int64_t NowMs();

// Whether `s` is well-formed UTF-8 (no overlong forms, surrogates or code
// points above U+10FFFF); counts its code points into `codePoints`.
bool IsValidUtf8(std::string_view s, size_t* codePoints = nullptr);
// A valid player name as above, with no leading or trailing space.
bool IsValidPlayerName(std::string_view s);
// `s` without the characters that show nothing or change how the text
// around them is shown (controls, zero-width and format characters, bidi
// embeddings, overrides and isolates, line and paragraph separators, tags
// and fillers), spaces trimmed at both ends; none when that is not a valid
// player name or has nothing visible left.
std::optional<std::string> CleanPlayerName(std::string_view s);
// A slot name: 1..100 characters of A-Z a-z 0-9 - . _ ~
bool IsValidSlotName(std::string_view s);
// Parses a coupon number: an optional sign and 1..10 decimal digits that fit
// a 32-bit signed integer, nothing else.
std::optional<int32_t> ParseCouponNumber(std::string_view s);

}  // namespace tl::services
