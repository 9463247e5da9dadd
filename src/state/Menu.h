#pragma once
// A menu is a component on its own root object: shown while that object is
// active.
#include <string>

#include "platform/Registry.h"
#include "platform/Scene.h"
#include "state/GameContext.h"

namespace tl {

class Menu : public Component {
 public:
  explicit Menu(GameContext& ctx) : ctx_(ctx) {}
  bool ActiveStateGet() const { return gameObject().activeSelf(); }
  void Show() { gameObject().SetActive(true); }
  void Hide() { gameObject().SetActive(false); }

 protected:
  GameContext& ctx_;
};

// Registers `Name.ActiveStateGet` and the menu's root object as `Name`.
inline void RegisterMenu(Registry& r, const std::string& name, Menu* m) {
  r.AddOp(
      name + ".ActiveStateGet",
      [m](const Args&) -> std::optional<Json> { return Json(m->ActiveStateGet()); },
      "whether the menu is shown (its root object is active)");
  r.AddObject(name, [m] { return &m->gameObject(); });
}

}  // namespace tl
