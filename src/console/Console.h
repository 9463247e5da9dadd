#pragma once
// The developer console: one command per line, as typed in the window's
// console overlay or read from a script. Results go to `out`, problems to
// `err`; `failures()` counts errors and failed expectations. Lines read from
// a script report problems as "FILE:LINE: ...".
#include <iosfwd>
#include <string>
#include <vector>

namespace tl {

class Game;
class Registry;

class Console {
 public:
  Console(Game& game, std::ostream& out, std::ostream& err) : game_(game), out_(out), err_(err) {}
  // Runs one command line. Returns false once the game has quit.
  bool Execute(const std::string& line);
  // Runs commands from a stream until it ends or the game quits. `path` names
  // the script for messages and is where its `include`s are found relative to;
  // empty for standard input (includes then resolve from the working folder).
  // Returns false once the game has quit.
  bool Run(std::istream& in, const std::string& path = "");
  int failures() const { return failures_; }
  // Every command with its usage and help, one line each, from the command
  // table; what `help` and `tidelorn --help` print.
  static std::string HelpText();
  // The commands' names, in the table's order.
  static std::vector<std::string> CommandNames();

  // Bounds on what one command may ask for.
  static constexpr int kMaxValueDepth = 64;       // nesting of a JSON argument
  static constexpr int kMaxFrames = 36000;        // frames of one step or wait (10 min at 60 Hz)
  static constexpr double kMaxWaitSeconds = 600;  // game time of one wait

 private:
  struct Source {
    std::string path;  // as named, for messages
    std::string key;   // canonical, to find include loops; empty for standard input
    int line = 0;
  };
  // The command table and one handler per command (Console.cpp), so a new
  // command is one row and one handler there.
  struct Commands;
  void Error(const std::string& msg);
  void Fail(const std::string& msg);
  std::string Where() const;
  void RunFrames(int n);
  void Wait(double seconds);
  void Include(const std::string& file);
  Registry& reg();
  Game& game_;
  std::ostream& out_;
  std::ostream& err_;
  int failures_ = 0;
  std::vector<Source> sources_;  // the scripts being run, outermost first
};

}  // namespace tl
