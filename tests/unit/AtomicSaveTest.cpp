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

// Save number i gives stored field number k (counted among the stored fields
// of the record's table) a value of its kind made from i + k, so every stored
// field differs between saves and a new stored field is covered too.
Json PlantedValue(FieldStore store, int i, int k) {
  const int v = i + k;
  switch (store) {
    case FieldStore::Int:
      return v;
    case FieldStore::Float:
      return static_cast<double>(v) + 0.5;  // exact in a float for any save number here
    case FieldStore::Int64Text:
      return static_cast<int64_t>(i) * 10000000000LL + k;  // beyond 32 bits
    case FieldStore::LevelList:
      return Json(std::vector<int>(kFishLevelCount, v));
    case FieldStore::ChoiceText:
      return "save " + std::to_string(v);  // never empty, so always kept
    case FieldStore::NotStored:
      break;
  }
  return nullptr;
}

// The text the store holds for a field saved with value `v`.
std::string StoredText(FieldStore store, const Json& v) {
  switch (store) {
    case FieldStore::Int:
      return std::to_string(v.get<int>());
    case FieldStore::Float:
      return std::to_string(v.get<float>());
    case FieldStore::Int64Text:
      return std::to_string(v.get<int64_t>());
    case FieldStore::LevelList:
      return JoinLevelList(v.get<std::vector<int>>());
    case FieldStore::ChoiceText:
      return v.get<std::string>();
    case FieldStore::NotStored:
      break;
  }
  return "";
}

std::string StoredText(const SettingsStore& s, FieldStore store, const char* key) {
  switch (store) {
    case FieldStore::Int:
      return std::to_string(s.GetInt(key));
    case FieldStore::Float:
      return std::to_string(s.GetFloat(key));
    default:
      return s.GetString(key);
  }
}

std::vector<DataFieldInfo> StoredFields() {
  std::vector<DataFieldInfo> stored;
  for (const DataFieldInfo& f : DataFieldInfos())
    if (f.stored) stored.push_back(f);
  return stored;
}

// The record of save number i, through the console names of its fields.
void FillRecord(Registry& r, int i) {
  const std::vector<DataFieldInfo> fields = StoredFields();
  for (size_t k = 0; k < fields.size(); ++k)
    r.Set(std::string("Data.") + fields[k].name,
          PlantedValue(fields[k].store, i, static_cast<int>(k)));
}

// Starts the game, tells the parent through `ready` that saving begins, then
// saves changing records until it is killed, writing one byte to `ready`
// after each save.
[[noreturn]] void SaveForever(const std::string& dir, int ready) {
  GameOptions o;
  o.dataDir = dir;
  Game game(o);
  if (!game.started()) _exit(3);
  char byte = 1;
  if (write(ready, &byte, 1) != 1) _exit(4);
  for (int i = 1;; ++i) {
    FillRecord(game.engine().registry, i);
    game.scene().data->DataSave();
    if (write(ready, &byte, 1) != 1) _exit(4);
  }
}

// Empty when the store holds no save or one whole save; else what is wrong.
// The save number is read from the first stored integer field.
std::string CheckOneWholeSave(const SettingsStore& s, int& saveNumber) {
  saveNumber = 0;
  const std::vector<DataFieldInfo> fields = StoredFields();
  size_t first = 0;
  while (first < fields.size() && fields[first].store != FieldStore::Int) ++first;
  if (first == fields.size()) return "no stored integer field to number the saves";
  if (!s.HasKey(fields[first].name)) {
    for (const DataFieldInfo& f : fields)
      if (s.HasKey(f.name))
        return std::string("partial save: ") + f.name + " without " + fields[first].name;
    return "";
  }
  const int i = s.GetInt(fields[first].name) - static_cast<int>(first);
  saveNumber = i;
  for (size_t k = 0; k < fields.size(); ++k) {
    const DataFieldInfo& f = fields[k];
    if (!s.HasKey(f.name)) return std::string("save ") + std::to_string(i) + " lacks " + f.name;
    const Json want = PlantedValue(f.store, i, static_cast<int>(k));
    if (StoredText(s, f.store, f.name) != StoredText(f.store, want))
      return std::string("key ") + f.name + " from another save";
  }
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
