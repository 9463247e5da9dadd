/*
 * Maps console names to closures that read, write or run parts of the game, and converts between
 * their C++ values and JSON. Registration stores the closures in maps; a later lookup by name runs
 * them, and the converters check each JSON value before it reaches a variable. Bad names and
 * values raise ConsoleError, which passes through Get, Set and Call to their caller, while
 * CallQuiet hands it to `onError`. Bound variables are held by reference and objects are looked up
 * afresh at each use, so neither is copied into the registry.
 */
#include "platform/Registry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/Scene.h"

namespace tl {

Json FloatJson(float f) {
  // JSON has no infinity or NaN, so these read as null, which ToFloat refuses if it is written
  // back.
  if (!std::isfinite(f)) return Json(nullptr);
  // The shortest decimal that reads back as `f`, as std::to_chars gives it
  // (the WebAssembly toolchain's library has no floating-point to_chars):
  // each precision is correctly rounded, so the first that reads back is
  // the shortest and, of that length, the nearest. Nine digits always do.
  char buf[64];
  // For 0.1f one digit is enough: "0.1" reads back as the same float. 1/3 as a float needs eight,
  // "0.33333334".
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
    if (std::strtof(buf, nullptr) == f) break;
  }
  // Parsed as a double so that the JSON holds 0.1; widening the float itself would print as
  // 0.10000000149011612.
  return Json(std::strtod(buf, nullptr));
}

Json FloatArrayJson(const float* f, size_t n) {
  Json a = Json::array();
  for (size_t i = 0; i < n; ++i) a.push_back(FloatJson(f[i]));
  return a;
}

Json Vec3Json(Vec3 v) { return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)}); }

std::string ErrorText(const std::string& text, size_t maxChars) {
  if (text.size() <= maxChars) return text;
  // Cut before a whole UTF-8 character, never inside one.
  size_t n = maxChars;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  // `text[n]` is the first byte dropped, so the loop steps back while it is a continuation byte.
  // With "aé" (bytes 61 C3 A9) and a limit of 2, n goes from 2 to 1 and the result is "a...". The
  // dots come on top of `maxChars`.
  return text.substr(0, n) + "...";
}

std::string ErrorText(const Json& j, size_t maxChars) {
  // The `replace` handler keeps dump from throwing on invalid UTF-8, which would hide the error
  // being reported.
  return ErrorText(j.dump(-1, ' ', false, Json::error_handler_t::replace), maxChars);
}

namespace {

std::string Describe(const Json& j) { return ErrorText(j); }

// Accepts whole numbers in either JSON form: 3 and 3.0 both give 3, while 3.5 is refused.
int64_t ToInt64(const Json& j) {
  if (j.is_number_integer()) {
    // Values above INT64_MAX are stored as unsigned, and get<int64_t> would wrap them to negative
    // numbers without an error.
    if (j.is_number_unsigned() && j.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
      throw ConsoleError("integer out of range: " + Describe(j));
    return j.get<int64_t>();
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // 9.2e18 lies just below 2^63, so the cast can't overflow. NaN fails the first test and
    // infinity the second.
    if (std::trunc(d) == d && std::fabs(d) < 9.2e18) return static_cast<int64_t>(d);
  }
  throw ConsoleError("expected an integer, got " + Describe(j));
}

int ToInt(const Json& j) {
  int64_t v = ToInt64(j);
  if (v < INT32_MIN || v > INT32_MAX) throw ConsoleError("integer out of range: " + Describe(j));
  return static_cast<int>(v);
}

// Console numbers bound for floats: nothing in the game is measured in
// millions, and a bounded value keeps the physics and the camera finite.
constexpr double kMaxConsoleFloat = 1e6;

float ToFloat(const Json& j) {
  if (!j.is_number()) throw ConsoleError("expected a number, got " + Describe(j));
  const double d = j.get<double>();
  // Checked while still a double, because narrowing a value beyond float's range is undefined.
  if (!std::isfinite(d) || std::fabs(d) > kMaxConsoleFloat)
    throw ConsoleError("number out of range (at most 1e6 either way): " + Describe(j));
  return static_cast<float>(d);
}

bool ToBool(const Json& j) {
  if (!j.is_boolean()) throw ConsoleError("expected true or false, got " + Describe(j));
  return j.get<bool>();
}

std::string ToString(const Json& j) {
  if (!j.is_string()) throw ConsoleError("expected a string, got " + Describe(j));
  return j.get<std::string>();
}

Vec3 ToVec3(const Json& j) {
  if (!j.is_array() || j.size() != 3) throw ConsoleError("expected [x, y, z], got " + Describe(j));
  return {ToFloat(j[0]), ToFloat(j[1]), ToFloat(j[2])};
}

const Json& At(const Args& a, size_t i) {
  // Indexes start at 0 but the message counts from 1: a missing `a[0]` is "missing argument 1".
  if (i >= a.size()) throw ConsoleError("missing argument " + std::to_string(i + 1));
  return a[i];
}

}  // namespace

int ArgInt(const Args& a, size_t i) { return ToInt(At(a, i)); }
int64_t ArgInt64(const Args& a, size_t i) { return ToInt64(At(a, i)); }
float ArgFloat(const Args& a, size_t i) { return ToFloat(At(a, i)); }
bool ArgBool(const Args& a, size_t i) { return ToBool(At(a, i)); }
std::string ArgString(const Args& a, size_t i) { return ToString(At(a, i)); }
Vec3 ArgVec3(const Args& a, size_t i) { return ToVec3(At(a, i)); }
// An explicit null counts as absent, so a caller can skip an optional argument and still give a
// later one.
bool HasArg(const Args& a, size_t i) { return i < a.size() && !a[i].is_null(); }

// A name registered again replaces the earlier entry. An empty `set` marks the field read-only,
// which Set checks before calling it.
void Registry::AddField(const std::string& name, Getter get, Setter set) {
  fields_[name] = {std::move(get), std::move(set)};
}

void Registry::AddOp(const std::string& name, Operation op, std::string help) {
  ops_[name] = std::move(op);
  // Empty help leaves any text already stored under the name.
  if (!help.empty()) SetHelp(name, std::move(help));
}

void Registry::AddProc(const std::string& name, std::function<void(const Args&)> op,
                       std::string help) {
  AddOp(
      name,
      [op = std::move(op)](const Args& a) -> std::optional<Json> {
        op(a);
        // An empty optional tells the caller of Call that there is no result to show, as distinct
        // from a JSON null.
        return std::nullopt;
      },
      std::move(help));
}

void Registry::AddAction(const std::string& name, std::function<void()> op, std::string help) {
  AddOp(
      name,
      [op = std::move(op)](const Args&) -> std::optional<Json> {
        op();
        return std::nullopt;
      },
      std::move(help));
}

// `ref` is called at each read and write, so the name follows whichever object it gives at that
// moment.
void Registry::BindPosition(const std::string& name, ObjectRef ref) {
  AddField(
      name,
      [ref] {
        const SceneObject* o = ref();
        return Vec3Json(o ? o->position() : Vec3{});
      },
      [ref](const Json& j) {
        // Converted before the object is looked up, so a malformed value raises ConsoleError even
        // when there is no object.
        Vec3 v = ArgVec3({j}, 0);
        if (SceneObject* o = ref()) o->SetPosition(v);
      });
}

void Registry::AddObject(const std::string& name, ObjectRef ref) {
  // Every reachable object also answers `expect NAME.activeSelf`.
  std::string field = name + ".activeSelf";
  // A field already bound under this name is kept, whereas the object entry below is replaced.
  if (!fields_.count(field))
    AddField(
        field,
        [ref] {
          SceneObject* o = ref();
          // No object reads as inactive, not as an error.
          return Json(o != nullptr && o->activeSelf());
        },
        nullptr);
  // Moved last, since the closure above copies `ref`.
  objects_[name] = std::move(ref);
}

// The Bind overloads capture `v` by reference, so the variable must stay alive and in place for as
// long as its name can be used. The setters convert first and assign after, so a refused value
// leaves `v` as it was.
void Registry::Bind(const std::string& n, bool& v) {
  AddField(
      n, [&v] { return Json(v); }, [&v](const Json& j) { v = ToBool(j); });
}
void Registry::Bind(const std::string& n, int& v) {
  AddField(
      n, [&v] { return Json(v); }, [&v](const Json& j) { v = ToInt(j); });
}
void Registry::Bind(const std::string& n, int64_t& v) {
  AddField(
      n, [&v] { return Json(v); }, [&v](const Json& j) { v = ToInt64(j); });
}
void Registry::Bind(const std::string& n, float& v) {
  AddField(
      n, [&v] { return FloatJson(v); }, [&v](const Json& j) { v = ToFloat(j); });
}
void Registry::Bind(const std::string& n, std::string& v) {
  AddField(
      n, [&v] { return Json(v); }, [&v](const Json& j) { v = ToString(j); });
}
void Registry::Bind(const std::string& n, Vec3& v) {
  AddField(
      n, [&v] { return Vec3Json(v); }, [&v](const Json& j) { v = ToVec3(j); });
}
void Registry::Bind(const std::string& n, std::vector<int>& v) {
  AddField(
      n, [&v] { return Json(v); },
      [&v](const Json& j) {
        if (!j.is_array()) throw ConsoleError("expected an array, got " + Describe(j));
        // Collected aside so that a bad element can't leave half a list: for [1, 2, "x"] the third
        // conversion throws and `v` keeps its old contents.
        std::vector<int> tmp;
        for (auto& e : j) tmp.push_back(ToInt(e));
        v = std::move(tmp);
      });
}
void Registry::Bind(const std::string& n, std::vector<float>& v) {
  AddField(
      n, [&v] { return FloatArrayJson(v.data(), v.size()); },
      [&v](const Json& j) {
        if (!j.is_array()) throw ConsoleError("expected an array, got " + Describe(j));
        std::vector<float> tmp;
        for (auto& e : j) tmp.push_back(ToFloat(e));
        v = std::move(tmp);
      });
}
void Registry::Bind(const std::string& n, std::vector<std::string>& v) {
  AddField(
      n, [&v] { return Json(v); },
      [&v](const Json& j) {
        if (!j.is_array()) throw ConsoleError("expected an array, got " + Describe(j));
        std::vector<std::string> tmp;
        for (auto& e : j) tmp.push_back(ToString(e));
        v = std::move(tmp);
      });
}
void Registry::BindReadOnly(const std::string& n, Getter get) {
  AddField(n, std::move(get), nullptr);
}

Json Registry::Get(const std::string& name) const {
  auto it = fields_.find(name);
  if (it == fields_.end()) throw ConsoleError("unknown field " + name);
  return it->second.get();
}

void Registry::Set(const std::string& name, const Json& value) {
  auto it = fields_.find(name);
  if (it == fields_.end()) throw ConsoleError("unknown field " + name);
  if (!it->second.set) throw ConsoleError(name + " is read-only");
  it->second.set(value);
}

std::optional<Json> Registry::Call(const std::string& name, const Args& args) {
  auto it = ops_.find(name);
  if (it == ops_.end()) throw ConsoleError("unknown operation " + name);
  return it->second(args);
}

SceneObject* Registry::Object(const std::string& name) const {
  auto it = objects_.find(name);
  if (it == objects_.end()) throw ConsoleError("unknown object " + name);
  // A known name can still give null when its reference has no object at present, so callers must
  // check the result.
  return it->second();
}

void Registry::CallQuiet(const std::string& name, const Args& args) {
  // Thrown outside the try block so that a misspelt name in strict mode reaches the caller instead
  // of `onError`.
  if (RefusesName(name)) throw std::logic_error("no operation is registered as " + name);
  try {
    // The operation's result is dropped. An unknown name that was not refused above raises
    // ConsoleError here and is reported like a bad argument.
    Call(name, args);
  } catch (const ConsoleError& e) {
    // Only ConsoleError is absorbed; other exceptions from the operation pass on to the caller.
    if (onError) onError(e.what());
  }
}

bool Registry::RefusesName(const std::string& name) const {
  return strictNames && !HasOp(name) &&
         std::find(pendingNames.begin(), pendingNames.end(), name) == pendingNames.end();
}

// Names come out sorted, in the map's key order, not in order of registration; OpNames does the
// same.
std::vector<std::string> Registry::FieldNames() const {
  std::vector<std::string> r;
  for (auto& [k, v] : fields_) r.push_back(k);
  return r;
}

std::vector<std::string> Registry::OpNames() const {
  std::vector<std::string> r;
  for (auto& [k, v] : ops_) r.push_back(k);
  return r;
}

}  // namespace tl
