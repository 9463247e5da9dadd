/*
 * Typed reads over the in-memory map: a getter looks its key up once and returns the default when
 * the key is absent or holds another kind, without converting.
 */
#include "platform/Store.h"

#include <climits>

namespace tl {

const StoredValue* MemoryStore::Find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int MemoryStore::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  // Whole numbers are kept in 64 bits, so one outside the range of int, such as 3000000000, gives
  // the default instead of being cut short.
  if (auto* v = std::get_if<int64_t>(&it->second))
    if (*v >= INT_MIN && *v <= INT_MAX) return static_cast<int>(*v);
  return def;
}

float MemoryStore::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<double>(&it->second)) return static_cast<float>(*v);
  return def;
}

std::string MemoryStore::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return def;
}

}  // namespace tl
