/*
 * Walks objects, their components and each component's links, and gathers those not set into a
 * single report. It belongs after the wiring, since a link that is filled later would be reported
 * as missing.
 */
#include "scene/LinkCheck.h"

#include "platform/Link.h"
#include "scene/HandlerNames.h"

namespace tl {

std::vector<UnsetLink> UnsetLinks(const Engine& engine) {
  std::vector<UnsetLink> unset;
  for (const auto& o : engine.scene.objects())
    for (const auto& c : o->components())
      for (const LinkBase* link : c->links())
        if (!link->set()) unset.push_back({link->name(), o->Path()});
  return unset;
}

void CheckLinks(const Engine& engine) {
  const std::vector<UnsetLink> unset = UnsetLinks(engine);
  if (unset.empty()) return;
  std::string msg = "unset component links:";
  for (const UnsetLink& u : unset) msg += "\n  " + u.link + " (on " + u.object + ")";
  ReportWiringFault(msg);
}

}  // namespace tl
