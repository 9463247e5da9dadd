#pragma once
// A playing bot for benchmarks and soak runs. It plays a stage the way a
// player's thumb does: it holds the pointer on the control pad and drags it
// towards the nearest smaller fish or lucky item, away from bigger fish,
// electric fish and hostile passing fish.
#include <iosfwd>
#include <string>

#include "platform/Math.h"

namespace tl {

class Game;

struct AutoPlayResult {
  enum class End { Won, Lost, TimedOut } end = End::TimedOut;
  float seconds = 0;  // game time played
  int points = 0;
  int coins = 0;
};

class AutoPlay {
 public:
  explicit AutoPlay(Game& game) : game_(game) {}

  // Starts a fresh stage of `level` as the pre-stage go button does. False
  // for a level outside 2..78. With `record`, writes the same steps as
  // console commands.
  bool StartStage(int level, std::ostream* record = nullptr);
  // Plays the started stage until it ends or `maxSeconds` of game time pass,
  // one frame of `dt` at a time. With `record`, writes the pointer drags and
  // frame steps as console commands that replay the run exactly.
  AutoPlayResult Play(float maxSeconds, float dt, std::ostream* record = nullptr);
  bool StageOver() const;
  // The pad direction the bot wants now: a unit vector in the y-z plane, or
  // zero when it has nothing to do.
  Vec3 WantedDirection() const;

  // Frames between two moves of the thumb.
  int steerEvery = 4;

 private:
  Game& game_;
};

// `tidelorn --autoplay STAGE [--runs N]`: plays N fresh stages and prints one
// line per run. Returns the process exit code.
int RunAutoPlay(Game& game, int stage, int runs, float maxSeconds, const std::string& recordPath,
                std::ostream& out);

}  // namespace tl
