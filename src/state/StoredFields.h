#pragma once
// Reading the record's stored fields from the settings store. A value kept in
// another kind than the field's own is read when it converts without loss
// (the whole number 5000 for the purse's decimal text, the text "40" for a
// fish level, 4.0 for a count); anything else, and a whole number outside
// the field's type, raises StoredValueError naming the key. Start-up then
// stops before anything is saved, so the damaged store is left as it was
// instead of being overwritten with defaults.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Store.h"

namespace tl {

// nullopt when the key is absent.
std::optional<int> LoadStoredInt(const SettingsStore& s, const std::string& key);
std::optional<int64_t> LoadStoredInt64(const SettingsStore& s, const std::string& key);
std::optional<float> LoadStoredFloat(const SettingsStore& s, const std::string& key);
std::optional<std::string> LoadStoredText(const SettingsStore& s, const std::string& key);

// At most `max` bytes of `text` for a message, with "..." when cut and
// control characters shown as spaces, so a stored value of any size makes a
// short, one-line message.
std::string QuoteForMessage(const std::string& text, size_t max = 40);

}  // namespace tl
