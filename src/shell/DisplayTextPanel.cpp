/*
 * Runs the hint panel's countdown and exposes the panel's state, close action and remaining time
 * to the console registry.
 */
#include "shell/DisplayTextPanel.h"

namespace tl {

void DisplayTextPanel::Update() {
  disAppealLeftTime -= ctx_.engine.time.deltaTime;
  // The test is strict, so a count of exactly 0 keeps the panel open.
  if (disAppealLeftTime < 0) DisplayTextPanel_Close();
}

void DisplayTextPanel::Register(Registry& r) {
  r.AddAction(
      "DisplayTextPanel.DisplayTextPanel_Close", [this] { DisplayTextPanel_Close(); },
      "hide the message panel");
  r.AddOp("DisplayTextPanel.ActiveStateGet",
          [this](const Args&) -> std::optional<Json> { return Json(ActiveStateGet()); });
  r.Bind("DisplayTextPanel.disAppealLeftTime", disAppealLeftTime);
  r.AddObject("DisplayTextPanel", [this] { return &gameObject(); });
}

}  // namespace tl
