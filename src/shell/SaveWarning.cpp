/*
 * Watches the count of failed saves instead of a flag, so a further failure while the panel is up
 * starts the 6 seconds again. Failures between two frames raise one notice.
 */
#include "shell/SaveWarning.h"

namespace tl {

void SaveWarning::Update() {
  const SaveStatus& status = ctx_.engine.saveStatus;
  if (status.failures != seenFailures_) {
    seenFailures_ = status.failures;
    leftTime = kShowSeconds;
  }
  if (leftTime > 0) leftTime -= ctx_.engine.time.deltaTime;
  Panel->SetActive(leftTime > 0);
}

void SaveWarning::Register(Registry& r) {
  r.AddOp("SaveWarning.Showing",
          [this](const Args&) -> std::optional<Json> { return Json(Showing()); });
  r.AddObject("SaveWarning", [this] { return Panel.ptr(); });
}

}  // namespace tl
