#pragma once
// The developer console: one command per line, as typed in the window's
// console overlay or read from a script. Results go to `out`, problems to
// `err`; `failures()` counts errors and failed expectations.
#include <iosfwd>
#include <string>

namespace tl {

class Game;

class Console {
 public:
  Console(Game& game, std::ostream& out, std::ostream& err) : game_(game), out_(out), err_(err) {}
  // Runs one command line. Returns false once the game has quit.
  bool Execute(const std::string& line);
  // Runs commands from a stream until it ends or the game quits.
  void Run(std::istream& in);
  int failures() const { return failures_; }
  static const char* HelpText();

 private:
  void Error(const std::string& msg);
  void RunFrames(int n);
  Game& game_;
  std::ostream& out_;
  std::ostream& err_;
  int failures_ = 0;
};

}  // namespace tl
