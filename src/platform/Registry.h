#pragma once
// The console registry: every field of the game state and every public
// operation, by the names the game uses ("Data.fishCoin",
// "Sound_Control.Coin_Play"). It serves the UI's button bindings, delayed
// calls by name, scripted runs and the developer console.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Json.h"
#include "platform/Math.h"

namespace tl {

class SceneObject;

// Raised by bindings for a call the console cannot carry out (bad argument,
// unknown name). The message is shown to the developer.
struct ConsoleError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

using Args = std::vector<Json>;

class Registry {
 public:
  using Getter = std::function<Json()>;
  using Setter = std::function<void(const Json&)>;
  using Operation = std::function<std::optional<Json>(const Args&)>;
  using ObjectRef = std::function<SceneObject*()>;

  void AddField(const std::string& name, Getter get, Setter set);
  // `help` is the operation's line for the console's `help NAME`: what it does
  // and its arguments. Every operation a button, a delayed call or a script
  // reaches by name has one.
  void AddOp(const std::string& name, Operation op, std::string help = {});
  // Convenience for operations without a result.
  void AddProc(const std::string& name, std::function<void(const Args&)> op, std::string help = {});
  void AddAction(const std::string& name, std::function<void()> op, std::string help = {});
  // A scene object reachable by a reference field, for `active NAME`; also
  // registers the read-only field `NAME.activeSelf` unless one exists.
  void AddObject(const std::string& name, ObjectRef ref);
  // The world position of the object `ref` gives, read and written as
  // [x, y, z]; reads zeros and ignores writes while there is no object.
  void BindPosition(const std::string& name, ObjectRef ref);

  // Typed field bindings. Assigning a value of the wrong JSON type raises
  // ConsoleError and leaves the field unchanged.
  void Bind(const std::string& name, bool& v);
  void Bind(const std::string& name, int& v);
  void Bind(const std::string& name, int64_t& v);
  void Bind(const std::string& name, float& v);
  void Bind(const std::string& name, std::string& v);
  void Bind(const std::string& name, Vec3& v);
  void Bind(const std::string& name, std::vector<int>& v);
  void Bind(const std::string& name, std::vector<float>& v);
  void Bind(const std::string& name, std::vector<std::string>& v);
  // Read-only view of a value computed on demand.
  void BindReadOnly(const std::string& name, Getter get);

  // A one-line description of a field or operation, for the console's help.
  void SetHelp(const std::string& name, std::string text) { help_[name] = std::move(text); }
  std::string HelpOf(const std::string& name) const {
    auto it = help_.find(name);
    return it == help_.end() ? std::string() : it->second;
  }

  bool HasField(const std::string& name) const { return fields_.count(name) != 0; }
  bool HasOp(const std::string& name) const { return ops_.count(name) != 0; }
  bool HasObject(const std::string& name) const { return objects_.count(name) != 0; }

  Json Get(const std::string& name) const;               // ConsoleError if unknown
  void Set(const std::string& name, const Json& value);  // ConsoleError if unknown/bad
  std::optional<Json> Call(const std::string& name, const Args& args = {});
  SceneObject* Object(const std::string& name) const;  // ConsoleError if unknown
  // Calls by name from game code (buttons, delayed calls): an unknown name or a
  // failing binding does nothing but report through `onError`, except that an
  // unknown name throws std::logic_error while `strictNames` is set.
  void CallQuiet(const std::string& name, const Args& args = {});
  std::function<void(const std::string&)> onError;
  // A by-name call of a name nothing registered is a programming error. The
  // scene sets this in debug builds once it has checked every name it binds;
  // `Scheduler::Invoke` then refuses an unknown name at the call too. Names in
  // `pendingNames` (operations of features still to be built) stay quiet.
  bool strictNames = false;
  std::vector<std::string> pendingNames;
  // Whether a by-name call of `name` must be refused as a programming error.
  bool RefusesName(const std::string& name) const;

  std::vector<std::string> FieldNames() const;
  std::vector<std::string> OpNames() const;

 private:
  struct Field {
    Getter get;
    Setter set;
  };
  std::map<std::string, Field> fields_;
  std::map<std::string, Operation> ops_;
  std::map<std::string, ObjectRef> objects_;
  std::map<std::string, std::string> help_;
};

// Argument helpers for operation bindings; each raises ConsoleError on a
// missing or mistyped argument.
int ArgInt(const Args& a, size_t i);
int64_t ArgInt64(const Args& a, size_t i);
float ArgFloat(const Args& a, size_t i);
bool ArgBool(const Args& a, size_t i);
std::string ArgString(const Args& a, size_t i);
Vec3 ArgVec3(const Args& a, size_t i);
bool HasArg(const Args& a, size_t i);

Json Vec3Json(Vec3 v);

// The JSON text of a value for an error message, cut to at most `maxChars`
// bytes (with "..." after a cut), so a huge value never floods the message.
constexpr size_t kErrorTextChars = 200;
std::string ErrorText(const Json& j, size_t maxChars = kErrorTextChars);
std::string ErrorText(const std::string& text, size_t maxChars = kErrorTextChars);

// A component's fields and operations registered from a table of member
// pointers, so each console name is written once beside its member:
//   BindMembers(r, "Whale_Game", *this, {TL_FIELD(Whale_Game, Speed), ...});
//   BindActions(r, "Sound_Control", *this,
//               {TL_ACTION(Sound_Control, Coin_Play, "play the coin sound"), ...});
// The console name is PREFIX "." member name; the optional text is its help.
template <class T>
struct MemberField {
  const char* name;
  std::variant<bool T::*, int T::*, int64_t T::*, float T::*, std::string T::*, Vec3 T::*,
               std::vector<int> T::*, std::vector<float> T::*, std::vector<std::string> T::*>
      member;
};

template <class T>
struct MemberAction {
  const char* name;
  void (T::*fn)();
  const char* help;  // "" for none
};

#define TL_FIELD(Class, member) \
  ::tl::MemberField<Class> { #member, &Class::member }
// An optional third argument is the action's help text.
#define TL_ACTION(Class, fn, ...) \
  ::tl::MemberAction<Class> { #fn, &Class::fn, "" __VA_ARGS__ }

template <class T>
void BindMembers(Registry& r, const std::string& prefix, T& obj,
                 std::initializer_list<MemberField<T>> fields) {
  for (const MemberField<T>& f : fields)
    std::visit([&](auto m) { r.Bind(prefix + "." + f.name, obj.*m); }, f.member);
}

template <class T>
void BindActions(Registry& r, const std::string& prefix, T& obj,
                 std::initializer_list<MemberAction<T>> actions) {
  for (const MemberAction<T>& a : actions)
    r.AddAction(
        prefix + "." + a.name, [&obj, fn = a.fn] { (obj.*fn)(); }, a.help);
}

}  // namespace tl
