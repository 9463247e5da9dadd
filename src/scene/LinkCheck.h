#pragma once
// The check that every checked link (platform/Link.h) of every component in
// the built scene is set, as the handler-name check does for names: a
// missing connection fails when the scene is built, not when a player
// reaches the code that follows it.
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace tl {

struct UnsetLink {
  std::string link;    // "Component.member"
  std::string object;  // the path of the object the component is on ("Canvas/Main_Menu")
};

// Every unset link in scene order; empty when all are set.
std::vector<UnsetLink> UnsetLinks(const Engine& engine);

// Runs the check on a built scene. With an unset link, debug builds throw
// std::logic_error naming each; release builds write them to stderr and go on.
void CheckLinks(const Engine& engine);

}  // namespace tl
