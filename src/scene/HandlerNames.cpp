#include "scene/HandlerNames.h"

#include <cstdio>
#include <iterator>
#include <stdexcept>

#include "state/CalledByName.h"

namespace tl {

namespace {

// Operations of features that are not built yet: their buttons and calls do
// nothing until the operation is registered. An entry here that is registered
// is reported too, so it goes when its feature arrives.
constexpr const char* kNotYetBuilt[] = {
    "UI_Control.LeaderboardBtn_OnClick",   // leaderboard screen
    "UI_Control.AchievementsBtn_OnClick",  // achievements screen
    "UI_Control.ScreenShotBtn_OnClick",    // screenshots and sharing
};

bool NotYetBuilt(const std::string& name) {
  for (const char* n : kNotYetBuilt)
    if (name == n) return true;
  return false;
}

std::string PathOf(const SceneObject& o) {
  std::string path = o.name;
  for (const SceneObject* p = o.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

}  // namespace

std::vector<UnboundName> UnboundHandlerNames(const Engine& engine) {
  const Registry& r = engine.registry;
  std::vector<UnboundName> unbound;
  for (const auto& o : engine.scene.objects()) {
    const UiButton* b = o->GetComponent<UiButton>();
    if (!b) continue;
    for (const std::string& n : b->onClick)
      if (!r.HasOp(n) && !NotYetBuilt(n)) unbound.push_back({n, PathOf(*o)});
  }
  for (const char* n : by_name::kAll)
    if (!r.HasOp(n) && !NotYetBuilt(n)) unbound.push_back({n, "called by name"});
  for (const char* n : kNotYetBuilt)
    if (r.HasOp(n))
      unbound.push_back(
          {n, "registered now: remove it from kNotYetBuilt in scene/HandlerNames.cpp"});
  return unbound;
}

void CheckHandlerNames(Engine& engine) {
  const std::vector<UnboundName> unbound = UnboundHandlerNames(engine);
  if (unbound.empty()) {
#ifndef NDEBUG
    engine.registry.strictNames = true;
    engine.registry.pendingNames.assign(std::begin(kNotYetBuilt), std::end(kNotYetBuilt));
#endif
    return;
  }
  std::string msg = "unregistered operation names:";
  for (const UnboundName& u : unbound) msg += "\n  " + u.name + " (" + u.user + ")";
#ifndef NDEBUG
  throw std::logic_error(msg);
#else
  std::fprintf(stderr, "tidelorn: %s\n", msg.c_str());
#endif
}

}  // namespace tl
