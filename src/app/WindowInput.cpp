/*
 * Routes window events to three receivers. Pointer, wheel, size and pause events go straight to
 * the engine, whether or not the console is open. Keys and text go to the console overlay while it
 * is open and otherwise to the focused input field, if there is one. The quit flag is raised here
 * and left for the owner to poll.
 */
#include "app/WindowInput.h"

#include "app/Game.h"
#include "console/ConsoleOverlay.h"
#include "platform/sdl/SdlWindow.h"

namespace tl {

void WindowInput::OnPause(bool paused) { game_.engine().Pause(paused); }
void WindowInput::OnResize(int w, int h) { game_.engine().screen = {w, h}; }
void WindowInput::OnPointerDown(Vec2 p) { game_.engine().input.PointerPress(p); }
void WindowInput::OnPointerMove(Vec2 p) { game_.engine().input.PointerMove(p); }
void WindowInput::OnPointerUp() { game_.engine().input.PointerRelease(); }
// Adds up, so several wheel events before the next read are summed instead of the last one
// winning.
void WindowInput::OnWheel(float notches) { game_.engine().input.wheel += notches; }

void WindowInput::OnKey(WindowKey k) {
  UiInputField* field = game_.engine().ui.focusedField;
  switch (k) {
    case WindowKey::Backquote:
      overlay_.Toggle();
      break;
    case WindowKey::Escape:
      // Escape closes an open console first; with the console closed it becomes the game's back
      // action.
      if (overlay_.open())
        overlay_.Close();
      else
        game_.engine().input.backDown = true;
      break;
    case WindowKey::Enter:
      if (overlay_.open()) {
        // A false result from Submit means the console asked to quit.
        if (!overlay_.Submit()) quit_ = true;
      } else if (field) {
        // Enter ends the edit as leaving the field would.
        field->focused = false;
        // Focus is cleared before the callbacks run, so a callback that focuses another field
        // keeps that focus.
        game_.engine().ui.focusedField = nullptr;
        for (auto& f : field->onEndEdit) f(field->text);
      }
      break;
    case WindowKey::Backspace:
      if (overlay_.open())
        overlay_.Backspace();
      else if (field)
        field->Backspace();
      break;
    case WindowKey::Up:
      if (overlay_.open()) overlay_.HistoryUp();
      break;
    case WindowKey::Down:
      if (overlay_.open()) overlay_.HistoryDown();
      break;
    case WindowKey::F11:
      window_.ToggleFullscreen();
      break;
    case WindowKey::Left:
      if (!overlay_.open() && field) field->CaretLeft();
      break;
    case WindowKey::Right:
      if (!overlay_.open() && field) field->CaretRight();
      break;
    case WindowKey::Home:
      if (!overlay_.open() && field) field->CaretHome();
      break;
    case WindowKey::End:
      if (!overlay_.open() && field) field->CaretEnd();
      break;
    case WindowKey::Delete:
      if (!overlay_.open() && field) field->Delete();
      break;
    case WindowKey::Paste:
      break;  // the pasted text arrives through OnText
  }
}

void WindowInput::OnText(const std::string& utf8) {
  if (overlay_.open())
    overlay_.Type(utf8);
  else if (UiInputField* f = game_.engine().ui.focusedField)
    f->Type(utf8);
}

}  // namespace tl
