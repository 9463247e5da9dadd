/*
 * Show sets the text and the countdown, and Update hides the object when the time runs out. A
 * second Show replaces the text and starts the time again.
 */
#include "shell/ToastMessage.h"

#include "platform/Engine.h"

namespace tl {

void ToastMessage::Show(const std::string& text) {
  MessageText->text = text;
  leftTime = showSeconds;
  gameObject().SetActive(true);
}

void ToastMessage::Update() {
  leftTime -= engine().time.deltaTime;
  if (leftTime < 0) gameObject().SetActive(false);
}

void ToastMessage::Register(Registry& r) {
  r.BindReadOnly("ToastMessage.text", [this] { return Json(MessageText->text); });
  r.AddObject("ToastMessage", [this] { return &gameObject(); });
}

}  // namespace tl
