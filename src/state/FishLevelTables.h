#pragma once
// The per-level tables: stored text form of the two record lists, and the
// three computed lists (unlock count, unlock price, fish price).
#include <stdexcept>
#include <string>
#include <vector>

namespace tl {

// A stored value that cannot be read back. Raised during start-up, which then
// ends the game without saving.
struct StoredValueError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The 79 values joined by commas, level 0 first; always 79 values (missing
// entries are written as 0, extra ones are not written).
std::string JoinLevelList(const std::vector<int>& list);

// Parses the stored text into `list` (which must hold 79 entries): part i goes
// into entry i; a shorter text leaves the remaining entries as they are.
// Raises StoredValueError for a part that is not a decimal integer (also an
// empty part) and for more than 79 parts; `list` is then unchanged.
void ParseLevelList(const std::string& text, std::vector<int>& list);

// A decimal integer as the stored form writes it: optional surrounding
// spaces, optional sign, digits, in range. Raises StoredValueError otherwise.
int ParseStoredInt(const std::string& text);
int64_t ParseStoredInt64(const std::string& text);

// Stage band (0..6) of a fish level 0..78.
int FishLevelBand(int level);

struct FishLevelTables {
  std::vector<int> unlockCount;  // FishLevelPermission_Total_List
  std::vector<int> unlockPrice;  // FishLevel_UnLock_Value_List
  std::vector<int> fishPrice;    // FishLevel_Add_Value_List
};
// The computed tables, in single precision with truncation as the game's
// balance was tuned.
FishLevelTables ComputeFishLevelTables();

}  // namespace tl
