// A save killed at any moment leaves one complete save behind: the store
// never holds keys of two different saves.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "TestSupport.h"
#include "app/Game.h"
#include "state/Data.h"
#include "state/FishLevelTables.h"

namespace tl {
namespace {

// The record of save number i: every stored field differs between saves.
void FillRecord(DataRecord& d, int i) {
  d.ReviewCheck = i;
  d.MusicOn = i % 2;
  d.SoundOn = (i + 1) % 2;
  d.Whale_Game_Speed = static_cast<float>(i % 1000) + 0.5f;
  d.ControlPad_RightCheck = i % 2;
  d.orthographicSize = static_cast<float>(i % 100) * 0.25f;
  d.fishcountLimit = i + 80;
  d.fishCoin = static_cast<int64_t>(i) * 10000000000LL;
  d.GamePlayFishLevel = i % 77 + 2;
  d.GameFinalFishLevel = i % 78 + 2;
  d.GameStageLevel = i % 7;
  d.Magnet_Effect_Count = i + 1;
  d.Defense_Effect_Count = i + 2;
  d.DefencePassingFish_Count = i + 3;
  d.CatchBomb_Count = i + 4;
  d.FishLifeAgain_Count = i + 5;
  d.FishLevelCount_List.assign(kFishLevelCount, i);
  d.FishLevelPermission_List.assign(kFishLevelCount, -i);
}

// Starts the game, tells the parent through `ready` that saving begins, then
// saves changing records until it is killed, writing one byte to `ready`
// after each save.
[[noreturn]] void SaveForever(const std::string& dir, int ready) {
  GameOptions o;
  o.dataDir = dir;
  Game game(o);
  if (!game.started()) _exit(3);
  DataRecord& d = game.scene().ctx.data;
  char byte = 1;
  if (write(ready, &byte, 1) != 1) _exit(4);
  for (int i = 1;; ++i) {
    FillRecord(d, i);
    game.scene().data->DataSave();
    if (write(ready, &byte, 1) != 1) _exit(4);
  }
}

// Empty when the store holds no save or one whole save; else what is wrong.
std::string CheckOneWholeSave(const SettingsStore& s, int& saveNumber) {
  saveNumber = 0;
  if (!s.HasKey("ReviewCheck")) {
    for (const char* k : {"MusicOn", "fishCoin", "FishLevelCount_List"})
      if (s.HasKey(k)) return std::string("partial save: ") + k + " without ReviewCheck";
    return "";
  }
  int i = s.GetInt("ReviewCheck");
  saveNumber = i;
  DataRecord want;
  FillRecord(want, i);
  auto mismatch = [&](const char* key) { return std::string("key ") + key + " from another save"; };
  if (s.GetInt("MusicOn", -9) != want.MusicOn) return mismatch("MusicOn");
  if (s.GetInt("SoundOn", -9) != want.SoundOn) return mismatch("SoundOn");
  if (s.GetFloat("Whale_Game_Speed", -9) != want.Whale_Game_Speed)
    return mismatch("Whale_Game_Speed");
  if (s.GetInt("ControlPad_RightCheck", -9) != want.ControlPad_RightCheck)
    return mismatch("ControlPad_RightCheck");
  if (s.GetFloat("orthographicSize", -9) != want.orthographicSize)
    return mismatch("orthographicSize");
  if (s.GetInt("fishcountLimit", -9) != want.fishcountLimit) return mismatch("fishcountLimit");
  if (s.GetString("fishCoin") != std::to_string(want.fishCoin)) return mismatch("fishCoin");
  if (s.GetInt("GamePlayFishLevel", -9) != want.GamePlayFishLevel)
    return mismatch("GamePlayFishLevel");
  if (s.GetInt("GameFinalFishLevel", -9) != want.GameFinalFishLevel)
    return mismatch("GameFinalFishLevel");
  if (s.GetInt("GameStageLevel", -9) != want.GameStageLevel) return mismatch("GameStageLevel");
  if (s.GetInt("Magnet_Effect_Count", -9) != want.Magnet_Effect_Count) return mismatch("Magnet");
  if (s.GetInt("Defense_Effect_Count", -9) != want.Defense_Effect_Count) return mismatch("Defense");
  if (s.GetInt("DefencePassingFish_Count", -9) != want.DefencePassingFish_Count)
    return mismatch("DefencePassingFish_Count");
  if (s.GetInt("CatchBomb_Count", -9) != want.CatchBomb_Count) return mismatch("CatchBomb_Count");
  if (s.GetInt("FishLifeAgain_Count", -9) != want.FishLifeAgain_Count)
    return mismatch("FishLifeAgain_Count");
  if (s.GetString("FishLevelCount_List") != JoinLevelList(want.FishLevelCount_List))
    return mismatch("FishLevelCount_List");
  if (s.GetString("FishLevelPermission_List") != JoinLevelList(want.FishLevelPermission_List))
    return mismatch("FishLevelPermission_List");
  return "";
}

TEST(AtomicSave, KilledMidSaveLeavesOneCompleteSave) {
  test::TempDir dir;
  std::mt19937 rng(20261222);
  // Each kill lands after a random number of finished saves, then a random
  // part of the way into the next one, timed by how long saves take now, so
  // the kills spread over the saves however loaded the machine is.
  std::uniform_int_distribution<int> finished(0, 5);
  std::uniform_real_distribution<double> into(0.0, 1.2);
  double saveMicros = 1000;  // running estimate of one save
  int saves = 0, lastSave = 0, progressed = 0;
  for (int round = 0; round < 200; ++round) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(pipeFds[0]);
      SaveForever(dir.str(), pipeFds[1]);
    }
    close(pipeFds[1]);
    // Kill at a random moment after the saving started, however slowly the
    // child got there on a loaded machine.
    char byte;
    bool ok = read(pipeFds[0], &byte, 1) == 1;
    auto start = std::chrono::steady_clock::now();
    int wanted = finished(rng);
    for (int k = 0; ok && k < wanted; ++k) ok = read(pipeFds[0], &byte, 1) == 1;
    if (ok && wanted > 0) {
      double took =
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
              .count();
      saveMicros = 0.5 * saveMicros + 0.5 * took / wanted;
    }
    if (ok) usleep(static_cast<useconds_t>(into(rng) * saveMicros));
    ::kill(pid, SIGKILL);
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself, status " << status;
    std::string err;
    auto store = OpenSqliteStore(dir.str() + "/settings.sqlite3", &err);
    ASSERT_TRUE(store) << "after kill " << round << ": " << err;
    int n = 0;
    std::string problem = CheckOneWholeSave(*store, n);
    ASSERT_EQ(problem, "") << "after kill " << round;
    if (n > 0) ++saves;
    if (n != lastSave) ++progressed;
    lastSave = n;
  }
  // The kills must have landed while saves were under way, not only before.
  EXPECT_GT(saves, 100);
  EXPECT_GT(progressed, 50);
}

}  // namespace
}  // namespace tl
