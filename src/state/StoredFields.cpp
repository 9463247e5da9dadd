#include "state/StoredFields.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "state/FishLevelTables.h"

namespace tl {

namespace {

[[noreturn]] void Damaged(const std::string& key, const std::string& why) {
  throw StoredValueError("the stored " + key + " is damaged: " + why);
}

std::string Describe(const StoredValue& v) {
  if (auto* i = std::get_if<int64_t>(&v)) return "the whole number " + std::to_string(*i);
  if (auto* d = std::get_if<double>(&v)) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, *d);
    return "the number " + std::string(buf, r.ptr);
  }
  return "the text \"" + QuoteForMessage(std::get<std::string>(v)) + "\"";
}

// The whole number a value stands for exactly; raises otherwise.
int64_t WholeOrDamaged(const std::string& key, const StoredValue& v) {
  if (auto* i = std::get_if<int64_t>(&v)) return *i;
  if (auto* d = std::get_if<double>(&v)) {
    // 2^63 is exactly representable; every integral value below it in
    // magnitude converts exactly.
    constexpr double kLimit = 9223372036854775808.0;
    if (std::isfinite(*d) && std::trunc(*d) == *d && *d >= -kLimit && *d < kLimit)
      return static_cast<int64_t>(*d);
    Damaged(key, Describe(v) + " is not a whole number");
  }
  try {
    return ParseStoredInt64(std::get<std::string>(v));
  } catch (const StoredValueError& e) {
    Damaged(key, e.what());
  }
}

}  // namespace

std::string QuoteForMessage(const std::string& text, size_t max) {
  std::string out = text.substr(0, max);
  // Do not end inside a UTF-8 sequence: drop continuation bytes and their lead.
  if (text.size() > max) {
    size_t n = out.size();
    while (n > 0 && (static_cast<unsigned char>(out[n - 1]) & 0xC0) == 0x80) --n;
    if (n > 0 && (static_cast<unsigned char>(out[n - 1]) & 0x80) != 0) --n;
    out.resize(n);
  }
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  if (text.size() > max) out += "...";
  return out;
}

std::optional<int64_t> LoadStoredInt64(const SettingsStore& s, const std::string& key) {
  const StoredValue* v = s.Find(key);
  if (!v) return std::nullopt;
  return WholeOrDamaged(key, *v);
}

std::optional<int> LoadStoredInt(const SettingsStore& s, const std::string& key) {
  const StoredValue* v = s.Find(key);
  if (!v) return std::nullopt;
  const int64_t w = WholeOrDamaged(key, *v);
  if (w < INT_MIN || w > INT_MAX)
    Damaged(key, Describe(*v) + " is out of the range -2147483648 to 2147483647");
  return static_cast<int>(w);
}

std::optional<float> LoadStoredFloat(const SettingsStore& s, const std::string& key) {
  const StoredValue* v = s.Find(key);
  if (!v) return std::nullopt;
  // A floating-point value is the field's own kind: single precision is what
  // it keeps. A whole number converts when single precision holds it
  // exactly; text when it is a number and nothing else.
  if (auto* d = std::get_if<double>(v)) return static_cast<float>(*d);
  if (auto* i = std::get_if<int64_t>(v)) {
    const float f = static_cast<float>(*i);
    if (std::fabs(static_cast<double>(f)) < 9223372036854775808.0 && static_cast<int64_t>(f) == *i)
      return f;
  } else {
    const std::string& t = std::get<std::string>(*v);
    float f = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), f, std::chars_format::general);
    if (!t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size()) return f;
  }
  Damaged(key, Describe(*v) + " is not a number");
}

std::optional<std::string> LoadStoredText(const SettingsStore& s, const std::string& key) {
  const StoredValue* v = s.Find(key);
  if (!v) return std::nullopt;
  if (auto* t = std::get_if<std::string>(v)) return *t;
  // A number stands for its own shortest decimal text.
  if (auto* i = std::get_if<int64_t>(v)) return std::to_string(*i);
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, std::get<double>(*v));
  return std::string(buf, r.ptr);
}

}  // namespace tl
