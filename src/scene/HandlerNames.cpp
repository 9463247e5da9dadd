/*
 * Collects the operation names bound to buttons and those in the by-name list, keeps the ones the
 * registry lacks, and reports them in one message. It has to run after registration, or names
 * still to be registered count as unbound.
 */
#include "scene/HandlerNames.h"

#include <cstdio>
#include <stdexcept>

#include "state/CalledByName.h"

namespace tl {

std::vector<HandlerUse> HandlerUses(const Engine& engine) {
  std::vector<HandlerUse> uses;
  for (const auto& o : engine.scene.objects()) {
    const UiButton* b = o->GetComponent<UiButton>();
    if (!b) continue;
    // A name bound to two buttons is listed twice, so the report shows each place.
    for (const std::string& n : b->onClick) uses.push_back({n, o->Path()});
  }
  for (const char* n : by_name::kAll) uses.push_back({n, "called by name"});
  return uses;
}

std::vector<HandlerUse> UnboundHandlerNames(const Engine& engine) {
  std::vector<HandlerUse> unbound;
  for (HandlerUse& u : HandlerUses(engine))
    if (!engine.registry.HasOp(u.name)) unbound.push_back(std::move(u));
  return unbound;
}

void CheckHandlerNames(Engine& engine) {
  const std::vector<HandlerUse> unbound = UnboundHandlerNames(engine);
  if (unbound.empty()) {
#ifndef NDEBUG
    // Turned on only once the fixed names have passed.
    engine.registry.strictNames = true;
#endif
    return;
  }
  std::string msg = "unregistered operation names:";
  for (const HandlerUse& u : unbound) msg += "\n  " + u.name + " (" + u.user + ")";
  ReportWiringFault(msg);
}

void ReportWiringFault(const std::string& msg) {
#ifndef NDEBUG
  throw std::logic_error(msg);
#else
  std::fprintf(stderr, "tidelorn: %s\n", msg.c_str());
#endif
}

}  // namespace tl
