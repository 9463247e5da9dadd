/*
 * Plays stages without a person by feeding pointer input to the game and stepping its frames.
 * RunAutoPlay starts a stage with StartStage, then Play asks WantedDirection at regular frames
 * where to steer, turns the answer into a touch on the control pad and runs until the stage is
 * over or time is up. When a record is wanted, each input is written as a console command in the
 * order it takes effect, with the frames between counted as steps. StartStage must come before
 * Play, which neither seeds nor resets anything.
 */
#include "console/AutoPlay.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <ostream>

#include "app/Game.h"
#include "aquarium/FishMove.h"
#include "aquarium/FishObject.h"
#include "camera/MainCamera.h"
#include "platform/Camera.h"
#include "stage/Game_Menu.h"
#include "stage/Game_Result_Menu.h"
#include "stage/LuckyItem.h"
#include "stage/PassingFish.h"
#include "stage/Whale_Game.h"

namespace tl {

namespace {

// The fishLevel value by which WantedDirection recognises an electric fish.
constexpr int kElectricFish = 1000;
constexpr float kThreatRange = 3.2f;  // world units within which a threat repels
constexpr float kWallMargin = 0.8f;   // keep this far from the upper and lower limits

// Steering happens in the y-z plane, so depth along x must not count in distances.
Vec3 YZ(Vec3 v) { return {0, v.y, v.z}; }

}  // namespace

bool AutoPlay::StartStage(int level, std::ostream* record) {
  // Tested before anything is written or changed, so a refused level leaves game and record
  // untouched.
  if (level < Game_Menu::kFirstStage || level > Game_Menu::kLastStage) return false;
  // A record starts from a known generator state, so that it replays the
  // same stage whatever start-up drew before it.
  if (record) {
    game_.engine().random.Seed(1);
    *record << "seed 1\n";
  }
  // These lines mirror the assignments and calls below one for one; a change to either side has to
  // be made in both, or the replay starts from a different state.
  if (record)
    *record << "set Data.GamePlaying true\nset Data.GamePlayFishLevel " << level
            << "\nset Data.GameContinuePlay false\npointer up\n"
            << "call Game_Result_Menu.Game_Result_Initialization\n";
  GameScene& s = game_.scene();
  DataRecord& d = s.ctx.data;
  Registry& r = game_.engine().registry;
  d.GamePlaying = true;
  d.GamePlayFishLevel = level;
  d.GameContinuePlay = false;
  // Lifts a touch left from before, so that the first one in Play counts as a fresh press.
  game_.engine().input.PointerRelease();
  if (s.gameResultMenu) s.gameResultMenu->Game_Result_Initialization();
  // The stage menus open the play screen; without them the same steps are
  // taken here.
  if (r.HasOp("Game_Menu.Game_Play_Menu_Open")) {
    if (record) *record << "call Game_Menu.Game_Play_Menu_Open\n";
    r.Call("Game_Menu.Game_Play_Menu_Open");
    return true;
  }
  // Showing the play screen changes nothing in the simulation, so a record
  // leaves it out (the console cannot show a screen by itself).
  if (record)
    *record << "call MainCamera.ControlPadSet\ncall Game_Result_Menu.Game_Result_Menu_Close\n"
            << "call Game_Menu.GameFishSet " << level << " false\n";
  if (s.mainCamera) s.mainCamera->ControlPadSet();
  if (s.gameResultMenu) s.gameResultMenu->Game_Result_Menu_Close();
  if (s.gameMenu->Game_Play_Menu) s.gameMenu->Game_Play_Menu->SetActive(true);
  s.gameMenu->GameFishSet(level, false);
  return true;
}

bool AutoPlay::StageOver() const {
  // The stage counts as over when the whale is inactive or the result menu is showing.
  GameScene& s = game_.scene();
  return !s.whale->gameObject().activeSelf() ||
         (s.gameResultMenu && s.gameResultMenu->ActiveStateGet());
}

// Adds a unit pull towards the nearest prey to pushes away from threats and walls, then normalises
// the sum.
Vec3 AutoPlay::WantedDirection() const {
  GameScene& s = game_.scene();
  const Whale_Game& w = *s.whale;
  const FishObject& fo = *s.fishObject;
  const Vec3 me = YZ(w.gameObject().position());
  Vec3 flee, chase;
  float best = 1e30f;
  auto repel = [&](Vec3 at, float weight) {
    const Vec3 d = me - YZ(at);
    const float len = d.Length();
    // Dividing by the squared length makes the push weight / distance. A bigger fish of weight 2.5
    // at distance 2 pushes with 1.25, or 3.75 after the factor below, and so beats the pull of 1.
    // The lower bound avoids dividing by almost zero.
    if (len < kThreatRange && len > 1e-4f) flee = flee + d * (weight / (len * len));
  };
  auto consider = [&](Vec3 at) {
    const float len = (YZ(at) - me).Length();
    // Fish and lucky items compete for the same best distance; on a tie the first one found stays.
    if (len < best) {
      best = len;
      chase = (YZ(at) - me) * (1.0f / std::max(len, 1e-4f));
    }
  };
  for (size_t i = 0; i < fo.LevelFish_List.size(); ++i) {
    const SceneObject* o = fo.LevelFish_List[i];
    const FishMove* m = fo.LevelFishMove_List[i];
    if (!o->activeSelf() || !m) continue;
    // An electric fish repels whatever its size. A fish of the whale's own level is not a threat
    // but prey, unless it is already being eaten.
    if (m->fishLevel == kElectricFish || m->gameFishLevel > w.gameFishLevel)
      repel(o->position(), m->fishLevel == kElectricFish ? 1.0f : 2.5f);
    else if (!m->beEatenIng)
      consider(o->position());
  }
  for (size_t i = 0; i < fo.PassFish_List.size(); ++i)
    if (fo.PassFish_List[i]->activeSelf() && fo.PassFishClass_List[i]->type == 0)
      repel(fo.PassFish_List[i]->position(), 6.0f);
  for (const LuckyItem* item : fo.LuckyItemClassList)
    if (item->ActiveSelf()) consider(item->gameObject().position());
  const ViewLimits& v = s.ctx.view;
  // Near a limit the push of 1 becomes 3 below, enough to outweigh the pull of a fish beyond it.
  if (me.y > v.upLimit - kWallMargin) flee.y -= 1;
  if (me.y < v.downLimit + kWallMargin) flee.y += 1;
  Vec3 dir = chase + flee * 3.0f;
  dir.x = 0;
  const float len = dir.Length();
  // When the forces cancel out there is no direction to normalise, and the zero vector tells Play
  // to lift the thumb.
  return len > 1e-4f ? dir * (1.0f / len) : Vec3{};
}

AutoPlayResult AutoPlay::Play(float maxSeconds, float dt, std::ostream* record) {
  GameScene& s = game_.scene();
  Engine& e = game_.engine();
  const double start = e.time.time;
  int pending = 0;  // frames not yet written to the record
  bool held = false;
  int lastX = 0, lastY = 0;
  // Must run before any other line is recorded, so that the replay has played the same frames by
  // then. Four frames followed by a drag become step 4 and then the pointer line.
  auto flush = [&] {
    if (record && pending > 0) *record << "step " << pending << "\n";
    pending = 0;
  };
  for (int frame = 0; !StageOver() && e.time.time - start < maxSeconds; ++frame) {
    // With steerEvery at 4, the thumb moves at frames 0, 4, 8 and so on. Without a camera the
    // frames still run, but unsteered.
    if (frame % steerEvery == 0 && s.camera && s.mainCamera) {
      const Vec3 dir = WantedDirection();
      if (dir.Length() > 0) {
        const Vec3 pad = s.mainCamera->ControlPad_Position;
        // The touch point lies one pad gap from the pad's centre in the wanted direction, and is
        // then converted from world to screen.
        const Vec3 at = pad + dir * s.mainCamera->ControlPad_Gap;
        const Vec3 sp = s.camera->WorldToScreenPoint(at);
        // Whole pixels, so that a recorded run replays exactly.
        const int x = static_cast<int>(std::lround(sp.x)), y = static_cast<int>(std::lround(sp.y));
        // An unchanged pixel sends no event, so the frames simply gather into a longer step.
        if (!held || x != lastX || y != lastY) {
          flush();
          if (record) *record << "pointer " << (held ? "move " : "down ") << x << " " << y << "\n";
          if (held)
            e.input.PointerMove({static_cast<float>(x), static_cast<float>(y)});
          else
            e.input.PointerPress({static_cast<float>(x), static_cast<float>(y)});
          held = true;
          lastX = x, lastY = y;
        }
      } else if (held) {
        flush();
        if (record) *record << "pointer up\n";
        e.input.PointerRelease();
        held = false;
      }
    }
    const int sizeBefore = s.whale->gameFishLevel;
    game_.Frame(dt);
    ++pending;
    // Each change of the whale's level leaves checkpoints in the record, so a replay that drifts
    // apart is noticed near the place where it began.
    if (record && s.whale->gameFishLevel != sizeBefore) {
      flush();
      *record << "expect Whale_Game.gameFishLevel " << s.whale->gameFishLevel << "\n"
              << "expect Game_Menu.GameEatenFish_Now " << s.gameMenu->GameEatenFish_Now << "\n";
    }
  }
  flush();
  // Lifts the thumb at the end, so no touch carries over into the next run.
  if (held) {
    if (record) *record << "pointer up\n";
    e.input.PointerRelease();
  }
  AutoPlayResult r;
  r.seconds = static_cast<float>(e.time.time - start);
  r.points = s.gameMenu->GameEatenFish_Now;
  r.coins = s.gameResultMenu ? s.gameResultMenu->GameResultCoinValue : 0;
  // If the stage is still running, the time limit ended the loop and the default TimedOut stands.
  if (StageOver())
    r.end = s.gameResultMenu && s.gameResultMenu->GameCompletion_Check ? AutoPlayResult::End::Won
                                                                       : AutoPlayResult::End::Lost;
  return r;
}

int RunAutoPlay(Game& game, int stage, int runs, float maxSeconds, const std::string& recordPath,
                std::ostream& out) {
  AutoPlay bot(game);
  std::ofstream recordFile;
  // The file is opened once, so all runs follow one another in it, each beginning with its own
  // seed line.
  if (!recordPath.empty()) {
    recordFile.open(recordPath);
    if (!recordFile) {
      out << "cannot write " << recordPath << "\n";
      return 1;
    }
  }
  for (int run = 1; run <= runs; ++run) {
    if (!bot.StartStage(stage, recordFile.is_open() ? &recordFile : nullptr)) {
      out << "stage " << stage << " does not exist (stages are 2 to 78)\n";
      // Exit code 64 marks a wrong stage number and 1 a record that cannot be opened; lost or
      // timed-out runs still end with 0.
      return 64;
    }
    // With a record every run starts from the same seed; without one the generator carries on from
    // run to run, so the results can differ.
    const AutoPlayResult r =
        bot.Play(maxSeconds, game.options().dt, recordFile.is_open() ? &recordFile : nullptr);
    const char* end = r.end == AutoPlayResult::End::Won    ? "won"
                      : r.end == AutoPlayResult::End::Lost ? "lost"
                                                           : "timed out";
    char line[160];
    std::snprintf(line, sizeof line, "run %d: stage %d %s after %.1f s, %d points, %d coins\n", run,
                  stage, end, r.seconds, r.points, r.coins);
    out << line;
  }
  return 0;
}

}  // namespace tl
