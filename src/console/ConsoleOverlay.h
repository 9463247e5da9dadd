#pragma once
// The developer console as drawn over the game window: an input line and the
// scrollback of what the commands printed. Lines run through the same
// Console as scripts do. The overlay knows keys and text only as calls, so it
// works the same with any window system.
#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "console/Console.h"

namespace tl {

class Game;

class ConsoleOverlay {
 public:
  explicit ConsoleOverlay(Game& game) : console_(game, out_, err_) {}

  bool open() const { return open_; }
  void Toggle() { open_ = !open_; }
  void Close() { open_ = false; }

  // Editing the input line; `utf8` is typed text (several characters at once
  // from an input method).
  void Type(const std::string& utf8);
  void Backspace();
  // Runs the input line and appends the echo and the output to the
  // scrollback. Returns false once the game has quit.
  bool Submit();
  // Earlier and later lines of the input history.
  void HistoryUp();
  void HistoryDown();

  // The scrollback, oldest first, then the input line with a prompt and a caret.
  std::vector<std::string> Lines() const;
  const std::string& input() const { return input_; }

  static constexpr size_t kScrollback = 200;  // lines kept

 private:
  void Append(const std::string& text);
  std::ostringstream out_, err_;
  Console console_;
  bool open_ = false;
  std::string input_;
  std::deque<std::string> scrollback_;
  std::vector<std::string> history_;
  size_t historyPos_ = 0;  // == history_.size() while editing a new line
};

}  // namespace tl
