#pragma once
// The check that every operation name the scene binds for a later call is
// registered: the handlers of every button in the scene, and the names game
// code calls or schedules by name (state/CalledByName.h). A misspelt name would
// otherwise do nothing when the button is pressed or the call comes due.
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace tl {

struct HandlerUse {
  std::string name;  // the operation name
  std::string user;  // a button's object path ("Canvas/Main_Menu/OptionBtn") or "called by name"
};

// Every bound name with its user, in scene order and then the by-name list.
std::vector<HandlerUse> HandlerUses(const Engine& engine);
// Every bound name that no operation is registered under; empty when all are.
std::vector<HandlerUse> UnboundHandlerNames(const Engine& engine);

// Runs the check on a built scene. With an unbound name, debug builds throw
// std::logic_error naming each; release builds write them to stderr and go on.
// When every name is bound, debug builds also make by-name calls strict
// (Registry::strictNames), so a name scheduled at run time is checked at the
// call.
void CheckHandlerNames(Engine& engine);

// How the scene's build-time checks report a wiring fault (`msg`, already
// listing what is wrong): debug builds throw std::logic_error, release builds
// write it to stderr and go on.
void ReportWiringFault(const std::string& msg);

}  // namespace tl
