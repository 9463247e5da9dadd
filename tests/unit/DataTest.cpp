/*
 * Checks how the game's record is filled at start-up, saved, loaded again and turned into text and
 * back. The tests run a whole Game either on a memory store that they can still read or on a
 * SQLite file in a temporary directory, and some call the list, table and arithmetic helpers
 * directly. File tests start a second Game to see what was kept, or compare the file's bytes to
 * prove that nothing was written. Loops over DataFieldInfos take their fields from the record
 * table, so they follow it as it grows.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <limits>
#include <set>

#include "TestSupport.h"
#include "app/Game.h"
#include "aquarium/FishObject.h"
#include "state/Data.h"
#include "state/FishLevelTables.h"
#include "state/Sound_Control.h"

namespace tl {
namespace {

using test::TempDir;

// A game on a store the test keeps a view of.
struct StoreGame {
  explicit StoreGame(MemoryStore seed = {}) {
    auto s = std::make_unique<MemoryStore>(std::move(seed));
    // The pointer is taken before ownership moves into the Game, and it stays usable only as long
    // as game lives.
    store = s.get();
    GameOptions o;
    o.dataDir = dir.str();
    game = std::make_unique<Game>(o, std::move(s));
  }
  // Declared before game, so it is destroyed after it and the directory outlasts the Game that
  // uses it.
  TempDir dir;
  MemoryStore* store;
  std::unique_ptr<Game> game;
  DataRecord& d() { return game->scene().ctx.data; }
  // The keys a save of the record as it is now writes, from the record's
  // field table: every stored field, but a text kept only while not empty
  // only when it is not.
  std::set<std::string> KeysASaveWrites() const {
    const Registry& r = game->engine().registry;
    std::set<std::string> keys;
    // The registry knows a field as "Data." plus its name, while the store uses the bare name as
    // the key.
    for (const DataFieldInfo& f : DataFieldInfos())
      if (f.stored &&
          !(f.store == FieldStore::ChoiceText && r.Get(std::string("Data.") + f.name) == Json("")))
        keys.insert(f.name);
    return keys;
  }
  std::set<std::string> StoredKeys() const {
    std::set<std::string> keys;
    for (const auto& [key, value] : store->values()) keys.insert(key);
    return keys;
  }
};

TEST(DataStartup, FirstRunHasTheFreshInstallDefaults) {
  StoreGame g;
  ASSERT_TRUE(g.game->started()) << g.game->failure();
  DataRecord& d = g.d();
  EXPECT_EQ(d.fishCoin, 3000);
  EXPECT_EQ(d.fishcountLimit, 80);
  // Equals the sum of the fish per level checked below, 3 + 2.
  EXPECT_EQ(d.fishCountNow, 5);
  EXPECT_EQ(d.FishLevelCount_List[0], 3);
  EXPECT_EQ(d.FishLevelCount_List[1], 2);
  EXPECT_EQ(d.FishLevelPermission_List[0], -1);
  EXPECT_EQ(d.FishLevelPermission_List[1], -1);
  EXPECT_EQ(d.FishLevelPermission_List[2], 0);
  EXPECT_EQ(d.MusicOn, 1);
  EXPECT_EQ(d.SoundOn, 1);
  EXPECT_EQ(d.Whale_Game_Speed, 6.25f);
  EXPECT_EQ(d.ControlPad_RightCheck, 0);
  EXPECT_EQ(d.orthographicSize, 3.1f);
  EXPECT_EQ(d.GameFinalFishLevel, 2);
  for (int c : {d.Magnet_Effect_Count, d.Defense_Effect_Count, d.DefencePassingFish_Count,
                d.CatchBomb_Count})
    EXPECT_EQ(c, 3);
  EXPECT_EQ(d.FishLifeAgain_Count, 2);
  EXPECT_FALSE(d.GamePlaying);
  EXPECT_TRUE(d.LoadedCheck);
  EXPECT_EQ(d.screenShotFile, g.dir.str() + "/ScreenShot.png");
  EXPECT_TRUE(std::filesystem::is_directory(g.dir.path / "Velmora"));
  // Loading wrote nothing.
  EXPECT_TRUE(g.store->values().empty());
}

TEST(DataSave, WritesEveryKeyAndTheListsInStoredForm) {
  StoreGame g;
  g.game->scene().data->DataSave();
  EXPECT_EQ(g.StoredKeys(), g.KeysASaveWrites());
  EXPECT_EQ(g.KeysASaveWrites().count("LanguageChoice"), 0u);  // none chosen yet
  std::string zeros;
  // Two listed values and 77 zeros make the 79 entries of a full list.
  for (int i = 0; i < 77; ++i) zeros += ",0";
  EXPECT_EQ(g.store->GetString("FishLevelCount_List"), "3,2" + zeros);
  EXPECT_EQ(g.store->GetString("FishLevelPermission_List"), "-1,-1" + zeros);
  EXPECT_EQ(g.store->GetString("fishCoin"), "3000");
  EXPECT_EQ(g.store->GetInt("FishLifeAgain_Count"), 2);
  EXPECT_EQ(g.store->GetFloat("orthographicSize"), 3.1f);
  // An all-zero list is 79 zeros and 78 commas.
  g.d().FishLevelCount_List.assign(kFishLevelCount, 0);
  // Saves this one list without a full DataSave, so the string read next can only come from this
  // call.
  g.game->scene().data->FishLevelCount_List_Save();
  std::string s = g.store->GetString("FishLevelCount_List");
  EXPECT_EQ(std::count(s.begin(), s.end(), ','), 78);
  EXPECT_EQ(std::count(s.begin(), s.end(), '0'), 79);
}

TEST(DataSave, GuardsSkipBeforeStartupAfterFinishAndWhileSaving) {
  // Before start-up has finished, a pause saves nothing.
  MemoryStore store;
  test::TestApplication app;
  NullAudioDevice audio;
  Engine engine(store, app, audio);
  GameScene scene(engine, {}, {});
  // The scene exists but no start-up has run, so its record holds nothing worth keeping. Both
  // notifications that normally save must leave the store empty.
  engine.Pause(true);
  engine.Quit();
  EXPECT_TRUE(store.values().empty());

  StoreGame g;
  // Set by hand to imitate a save in progress; a pause that arrives now must not start a second
  // one.
  g.d().dataSaveCheck = true;  // a save already running
  g.game->engine().Pause(true);
  EXPECT_TRUE(g.store->values().empty());
  g.d().dataSaveCheck = false;
  g.game->engine().Pause(false);  // resuming saves nothing
  EXPECT_TRUE(g.store->values().empty());
  g.game->engine().Pause(true);
  EXPECT_EQ(g.StoredKeys(), g.KeysASaveWrites());
  // A finished save has to clear the flag, or every later save would be skipped.
  EXPECT_FALSE(g.d().dataSaveCheck);

  // After the quit confirmation saved, later notifications save nothing more.
  g.d().fishCoin = 1;
  g.d().FinishSavedCheck = true;
  g.game->engine().Pause(true);
  g.game->SendQuit();
  EXPECT_EQ(g.store->GetString("fishCoin"), "3000");
}

TEST(DataLoad, StoredValuesAndPartialListsAreRead) {
  MemoryStore seed;
  // Too large for 32 bits, so it also shows that coins are not narrowed on the way in.
  seed.SetString("fishCoin", "12345678901234");
  seed.SetString("FishLevelCount_List", "4,1");
  seed.SetInt("MusicOn", 0);
  seed.SetFloat("Whale_Game_Speed", 8.5f);
  StoreGame g(seed);
  ASSERT_TRUE(g.game->started()) << g.game->failure();
  EXPECT_EQ(g.d().fishCoin, 12345678901234);
  EXPECT_EQ(g.d().FishLevelCount_List[0], 4);
  EXPECT_EQ(g.d().FishLevelCount_List[1], 1);
  EXPECT_EQ(g.d().FishLevelCount_List[2], 0);
  EXPECT_EQ(g.d().fishCountNow, 5);
  EXPECT_EQ(g.d().MusicOn, 0);
  EXPECT_EQ(g.d().Whale_Game_Speed, 8.5f);
  // The permission list was absent: defaults.
  EXPECT_EQ(g.d().FishLevelPermission_List[0], -1);
}

// Stored floats the game could never have written load as their defaults;
// in-range values, the range ends included, load as stored.
TEST(DataLoad, DamagedStoredFloatsLoadAsDefaults) {
  struct Case {
    const char* key;
    float stored;
    float loaded;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN needs its own case because each ordered comparison with it is false, so a test for "below
  // the minimum or above the maximum" would let it through. The values 100 and 5 are the upper
  // ends and must be kept, while a size of 0 is refused.
  const Case cases[] = {
      {"Whale_Game_Speed", inf, 6.25f},     {"Whale_Game_Speed", nan, 6.25f},
      {"Whale_Game_Speed", -1.0f, 6.25f},   {"Whale_Game_Speed", 1e30f, 6.25f},
      {"Whale_Game_Speed", 100.0f, 100.0f}, {"Whale_Game_Speed", 7.15f, 7.15f},
      {"orthographicSize", -inf, 3.1f},     {"orthographicSize", 1e38f, 3.1f},
      {"orthographicSize", 0.0f, 3.1f},     {"orthographicSize", 2.3f, 2.3f},
      {"orthographicSize", 5.0f, 5.0f},
  };
  for (const Case& c : cases) {
    MemoryStore seed;
    seed.SetFloat(c.key, c.stored);
    // Each case needs its own Game, as the stored values are read during start-up.
    StoreGame g(seed);
    ASSERT_TRUE(g.game->started()) << g.game->failure();
    float got =
        std::string(c.key) == "Whale_Game_Speed" ? g.d().Whale_Game_Speed : g.d().orthographicSize;
    EXPECT_EQ(got, c.loaded) << c.key << " stored as " << c.stored;
  }
}

// Every stored field of the record survives a save and a load through the
// real store: a field added to the record table is covered without a new
// test.
TEST(DataStore, EveryStoredFieldRoundTripsThroughSqlite) {
  TempDir dir;
  Json planted = Json::object();
  {
    // The inner block destroys the first Game before the second one opens the same directory, so
    // what is compared later comes from the file and not from memory.
    GameOptions o;
    o.dataDir = dir.str();
    Game game(o);
    ASSERT_TRUE(game.started()) << game.failure();
    Registry& r = game.engine().registry;
    // Counts the stored fields and gives each integer and list field its own number, so two fields
    // saved under each other's key would not compare equal.
    int n = 0;
    for (const DataFieldInfo& f : DataFieldInfos()) {
      if (!f.stored) continue;
      std::string name = std::string("Data.") + f.name;
      Json v = r.Get(name);
      ++n;
      if (v.is_array()) {
        for (auto& e : v) e = n;
      } else if (v.is_number_float()) {
        // Both floats differ from the defaults 3.1 and 6.25 and lie inside the accepted ranges; a
        // value out of range would load as the default and fail the comparison.
        v = std::string(f.name) == "orthographicSize" ? 4.3 : 7.15;
      } else if (v.is_string()) {
        v = "ko";
      } else {
        v = n + 1000;
      }
      r.Set(name, v);
      // Reads the value back instead of keeping v, because the record holds a float: 7.15 is
      // rounded when set, and the loaded value has to match the rounded one.
      planted[name] = r.Get(name);
    }
    // Guards against an empty field table, with which the loops would check nothing and still
    // pass.
    ASSERT_GT(n, 0);
    game.scene().data->DataSave();
    // Each planted field is a key of its own.
    for (auto& [name, v] : planted.items())
      EXPECT_TRUE(game.engine().store->HasKey(name.substr(std::string("Data.").size()))) << name;
  }
  GameOptions o;
  o.dataDir = dir.str();
  Game again(o);
  ASSERT_TRUE(again.started()) << again.failure();
  for (auto& [name, v] : planted.items()) EXPECT_EQ(again.engine().registry.Get(name), v) << name;
}

// Keeps `v` under `key` of the settings file at `path` in the value's own
// storage class, as another program or an edit by hand may have kept it.
void Plant(const std::string& path, const std::string& key, const StoredValue& v) {
  {
    std::string err;
    // Opening the store and letting it go at once creates the settings table that the insert below
    // needs. A failed ASSERT leaves only this function, not the test that called it.
    ASSERT_TRUE(OpenSqliteStore(path, &err)) << err;
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* q = nullptr;
  ASSERT_EQ(
      sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings VALUES(?1, ?2, ?3)", -1, &q, nullptr),
      SQLITE_OK);
  sqlite3_bind_text(q, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  // The second column receives the variant's index, so it always agrees with the type of the value
  // bound below.
  sqlite3_bind_int(q, 2, static_cast<int>(v.index()));
  if (auto* i = std::get_if<int64_t>(&v)) sqlite3_bind_int64(q, 3, *i);
  if (auto* d = std::get_if<double>(&v)) sqlite3_bind_double(q, 3, *d);
  // A null destructor means SQLite does not copy the text. That works because v outlives the step
  // below; the key is bound as SQLITE_TRANSIENT and copied.
  if (auto* t = std::get_if<std::string>(&v)) sqlite3_bind_text(q, 3, t->c_str(), -1, nullptr);
  EXPECT_EQ(sqlite3_step(q), SQLITE_DONE);
  sqlite3_finalize(q);
  sqlite3_close(db);
}

// Each stored field kept in a kind other than its own, with a value that
// converts without loss, loads as that value and start-up writes nothing.
// The table is by how a field is kept, so a field added to the record table
// is covered without a new case.
TEST(DataStore, EveryFieldKeptInAnotherKindLoadsItsValue) {
  struct Planted {
    StoredValue kept;
    Json loaded;  // the field as the console reads it; a list: its first entry
  };
  // Text may have blanks around the number, so " -1 " loads as -1. The coin value 5000000000 does
  // not fit in 32 bits and must arrive whole. A lone number kept for a list becomes its first
  // entry.
  const std::map<FieldStore, std::vector<Planted>> byStore = {
      {FieldStore::Int, {{std::string("7"), 7}, {7.0, 7}, {std::string(" -1 "), -1}}},
      {FieldStore::Float, {{std::string("4.25"), 4.25}, {int64_t{4}, 4.0}}},
      {FieldStore::Int64Text, {{int64_t{5000000000}, 5000000000}, {12345.0, 12345}}},
      {FieldStore::LevelList, {{int64_t{5}, 5}, {-1.0, -1}}},
      // A language choice that is a number is none of the seven: covered by
      // the language tests.
      {FieldStore::ChoiceText, {}},
  };
  int fields = 0;
  for (const DataFieldInfo& f : DataFieldInfos()) {
    if (!f.stored) continue;
    ++fields;
    auto cases = byStore.find(f.store);
    // A new way of keeping fields that has no entry in the map stops the test here, so it cannot
    // go unnoticed.
    ASSERT_NE(cases, byStore.end()) << f.name << " is kept as " << static_cast<int>(f.store);
    for (const Planted& c : cases->second) {
      TempDir dir;
      const std::string path = dir.str() + "/settings.sqlite3";
      Plant(path, f.name, c.kept);
      // Taken after planting and before the Game starts, so any conversion that start-up wrote
      // back to the file would show as a difference.
      const std::string before = test::ReadFileBytes(path);
      GameOptions o;
      o.dataDir = dir.str();
      Game game(o);
      ASSERT_TRUE(game.started()) << f.name << ": " << game.failure();
      Json got = game.engine().registry.Get(std::string("Data.") + f.name);
      if (got.is_array()) got = got[0];
      EXPECT_EQ(got, c.loaded) << f.name << " kept as kind " << c.kept.index();
      EXPECT_EQ(test::ReadFileBytes(path), before) << f.name;
      // The next save keeps the value, in the field's own kind.
      game.scene().data->DataSave();
      // The first Game is still alive here, so the second can only read the value if DataSave has
      // already committed it, not merely queued it for shutdown.
      Game again(o);
      Json reread = again.engine().registry.Get(std::string("Data.") + f.name);
      if (reread.is_array()) reread = reread[0];
      EXPECT_EQ(reread, c.loaded) << f.name;
    }
  }
  EXPECT_GT(fields, 0);
}

// The text in what only labels failures; key and value are what gets planted.
struct BadValue {
  const char* what;
  const char* key;
  StoredValue value;
};

class MalformedStore : public ::testing::TestWithParam<BadValue> {};

TEST_P(MalformedStore, StartupFailsAndLeavesTheFileUntouched) {
  TempDir dir;
  std::string path = dir.str() + "/settings.sqlite3";
  // A good value goes in first. The case's own row then either replaces it, when the key is
  // fishCoin, or stands beside it as the only bad row in the file.
  Plant(path, "fishCoin", std::string("3000"));
  Plant(path, GetParam().key, GetParam().value);
  std::string before = test::ReadFileBytes(path);
  GameOptions o;
  o.dataDir = dir.str();
  {
    // The block ends the Game before the bytes are compared, so writes made while it shuts down
    // would be caught too.
    Game game(o);
    EXPECT_FALSE(game.started()) << GetParam().what;
    EXPECT_EQ(game.exitCode(), 2);
    // The message names the key and stays short whatever was kept.
    EXPECT_NE(game.failure().find(GetParam().key), std::string::npos) << game.failure();
    // Matters for the case with 10 MB of letters: the message may not quote the whole kept value.
    EXPECT_LT(game.failure().size(), 300u) << GetParam().what;
    game.SendQuit();  // the quit that follows saves nothing either
  }
  EXPECT_EQ(test::ReadFileBytes(path), before) << GetParam().what;
}

// Joins n copies with n - 1 commas and none at the end: Repeat("1", 3) gives "1,1,1".
std::string Repeat(const char* v, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    if (i) s.push_back(',');
    s.append(v);
  }
  return s;
}

// Several cases sit just past a limit or would look valid if cut down. 4294967298 is 2^32 + 2 and
// would become 2, a believable level, if narrowed to 32 bits before the range check.
// 9223372036854775808 is one above INT64_MAX, and a list of 80 is one longer than the 79 levels.
// The 1e19 and 1e300 cases need a check before the cast, since converting a double that does not
// fit the integer type is undefined in C++.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedStore,
    ::testing::Values(BadValue{"letters as coins", "fishCoin", "12ab"},
                      BadValue{"empty coins", "fishCoin", ""},
                      BadValue{"coins past 64 bits", "fishCoin", "9223372036854775808"},
                      BadValue{"80 values", "FishLevelCount_List", Repeat("1", 80)},
                      BadValue{"empty part", "FishLevelPermission_List", "1,,2"},
                      BadValue{"trailing comma", "FishLevelCount_List", "1,2,"},
                      BadValue{"not a number", "FishLevelCount_List", "3,x"},
                      BadValue{"2^32 + 2 as a level", "GameFinalFishLevel", int64_t{4294967298}},
                      BadValue{"2^32 + 2 in a list", "FishLevelCount_List", int64_t{4294967298}},
                      BadValue{"words as a count", "MusicOn", "on"},
                      BadValue{"a fraction as a count", "CatchBomb_Count", 2.5},
                      BadValue{"a huge fraction as a limit", "fishcountLimit", 1e300},
                      BadValue{"words as a speed", "Whale_Game_Speed", "fast"},
                      BadValue{"a fraction as coins", "fishCoin", 10.5},
                      BadValue{"coins past 64 bits as a number", "fishCoin", 1e19},
                      BadValue{"a fraction in a list", "FishLevelPermission_List", 0.5},
                      BadValue{"10 MB of letters as coins", "fishCoin",
                               std::string(10 << 20, 'x')}));

TEST(DataStore, DamagedFileFailsStartupAndIsNotOverwritten) {
  TempDir dir;
  auto path = dir.path / "settings.sqlite3";
  { std::ofstream(path) << std::string(4096, 'Z'); }
  std::string before = test::ReadFileBytes(path);
  GameOptions o;
  o.dataDir = dir.str();
  Game game(o);
  EXPECT_EQ(game.exitCode(), 2);
  EXPECT_EQ(test::ReadFileBytes(path), before);
}

TEST(DataStore, BigPurseSurvivesSaveAndLoadThroughSqlite) {
  TempDir dir;
  GameOptions o;
  o.dataDir = dir.str();
  {
    Game game(o);
    ASSERT_TRUE(game.started()) << game.failure();
    // This is INT64_MAX, which a double cannot hold exactly, so any detour through floating point
    // on the way to the file or back would change it. The save itself comes from SendQuit.
    game.scene().ctx.data.fishCoin = 9223372036854775807;
    game.SendQuit();
  }
  Game again(o);
  ASSERT_TRUE(again.started()) << again.failure();
  EXPECT_EQ(again.scene().ctx.data.fishCoin, 9223372036854775807);
}

TEST(Purse, WrapsInsteadOfOverflowingAndShowsTheLargestValue) {
  // One step past INT64_MAX lands on INT64_MIN and the other four count up from there. Doubling
  // INT64_MAX gives 2^64 - 2, which reads as -2 in 64 signed bits.
  EXPECT_EQ(WrapAdd(INT64_MAX, 5), INT64_MIN + 4);
  EXPECT_EQ(WrapSub(INT64_MIN, 1), INT64_MAX);
  EXPECT_EQ(WrapMul(INT64_MAX, 2), -2);
  StoreGame g;
  // Wraps to INT64_MIN + 999, a negative purse. FishCoinUI_Set then changes the record itself to
  // INT64_MAX, not just the number on display.
  g.d().fishCoin = WrapAdd(INT64_MAX, 1000);
  g.game->scene().fishObject->FishCoinUI_Set();
  EXPECT_EQ(g.d().fishCoin, INT64_MAX);
}

TEST(LevelTables, MatchTheBandEdgeTableExactly) {
  struct Row {
    int level, count, price, fish;
  };
  // Up to level 73 the rows are the first and last level of each band, plus levels 1 and 2; from
  // 74 on, each level is listed. In each row the fish price is a third of the unlock price rounded
  // down, as in 952 / 3 = 317 and 50000 / 3 = 16666.
  const Row rows[] = {{0, 180, 900, 300},       {1, 187, 952, 317},       {2, 194, 1006, 335},
                      {13, 272, 1681, 560},     {14, 307, 2589, 863},     {25, 393, 3668, 1222},
                      {26, 419, 4869, 1623},    {37, 510, 6352, 2117},    {38, 540, 7846, 2615},
                      {49, 634, 9733, 3244},    {50, 670, 11520, 3840},   {61, 768, 13810, 4603},
                      {62, 808, 15891, 5297},   {73, 910, 18585, 6195},   {74, 2250, 50000, 16666},
                      {75, 2250, 50000, 16666}, {76, 4050, 90000, 30000}, {77, 5400, 120000, 40000},
                      {78, 6750, 150000, 50000}};
  FishLevelTables t = ComputeFishLevelTables();
  // Stops the test before the loop indexes up to level 78 in a list that might be shorter.
  ASSERT_EQ(t.unlockCount.size(), 79u);
  for (const Row& r : rows) {
    EXPECT_EQ(t.unlockCount[r.level], r.count) << "level " << r.level;
    EXPECT_EQ(t.unlockPrice[r.level], r.price) << "level " << r.level;
    EXPECT_EQ(t.fishPrice[r.level], r.fish) << "level " << r.level;
  }
  // Selling pays half, rounded down.
  EXPECT_EQ(t.fishPrice[0] / 2, 150);
  EXPECT_EQ(t.fishPrice[78] / 2, 25000);
  // The start-up fills Data's lists with the same values.
  StoreGame g;
  EXPECT_EQ(g.game->scene().data->FishLevel_Add_Value_List, t.fishPrice);
  EXPECT_EQ(g.game->scene().data->FishLevelPermission_Total_List, t.unlockCount);
}

TEST(LevelTables, BandsOfFishLevels) {
  // Each pair marks where a band starts or ends. Band 0 covers 14 levels, bands 1 to 5 cover 12
  // each and band 6 the last 5, together 79.
  const std::pair<int, int> cases[] = {{0, 0},  {1, 0},  {13, 0}, {14, 1}, {25, 1},
                                       {26, 2}, {37, 2}, {38, 3}, {49, 3}, {50, 4},
                                       {61, 4}, {62, 5}, {73, 5}, {74, 6}, {78, 6}};
  for (auto [level, band] : cases) EXPECT_EQ(FishLevelBand(level), band) << level;
}

TEST(LevelLists, ParseKeepsUnlistedEntriesAndRejectsBadText) {
  // Filled with 7, so that an entry left alone can be told from one reset to 0.
  std::vector<int> l(79, 7);
  ParseLevelList("4,-1, 2", l);
  EXPECT_EQ(l[0], 4);
  EXPECT_EQ(l[1], -1);
  EXPECT_EQ(l[2], 2);
  EXPECT_EQ(l[3], 7);
  std::vector<int> before = l;
  // "1,,2" and "1,2," begin with good numbers, yet the list must stay as it was, so nothing may be
  // written into it until the whole text has parsed. 99999999999 consists of digits only but does
  // not fit in an int.
  for (const char* bad : {"", "1,,2", "1,2,", "a", "1.5", "99999999999", "--1"}) {
    EXPECT_THROW(ParseLevelList(bad, l), StoredValueError) << bad;
    EXPECT_EQ(l, before) << bad;
  }
  EXPECT_THROW(ParseLevelList(Repeat("0", 80), l), StoredValueError);
  EXPECT_NO_THROW(ParseLevelList(Repeat("0", 79), l));
  // Always 79 values: missing entries are written as 0, extra ones dropped.
  std::string expected = "1,2";
  for (int i = 0; i < 77; ++i) expected += ",0";
  EXPECT_EQ(JoinLevelList({1, 2}), expected);
  EXPECT_EQ(JoinLevelList(std::vector<int>(90, 1)), Repeat("1", 79));
}

TEST(CloudRecord, RoundTripsAndRejectsBadText) {
  StoreGame g;
  Data& data = *g.game->scene().data;
  g.d().FishLevelCount_List[78] = 2;
  g.d().fishCoin = 1LL << 40;
  std::string text = data.JsonDataToString(data.DataToJsonObject());
  // rfind with position 0 tests for a prefix. This fixes the order of the first keys and also that
  // the float is written as 3.1, not as the longer digits of its double value.
  EXPECT_EQ(text.rfind("{\"orthographicSize\":3.1,\"fishcountLimit\":80,", 0), 0u) << text;
  // The record is overwritten first, so the checks below pass only if the text really restores it.
  g.d().FishLevelCount_List.assign(79, 9);
  g.d().fishCoin = 0;
  ASSERT_TRUE(data.JsonStrToData(text));
  EXPECT_EQ(g.d().FishLevelCount_List[78], 2);
  EXPECT_EQ(g.d().FishLevelCount_List[0], 3);
  EXPECT_EQ(g.d().fishCoin, 1LL << 40);
  DataRecord before = g.d();
  // The bad texts fail at different points: "[1,2]" is valid JSON but not an object, 1e400 is
  // beyond a double, 18446744073709551615 fits only an unsigned 64-bit integer, and the last two
  // have the wrong type for their key. None of them may leave the coins or the level counts
  // changed.
  for (const char* bad :
       {"", "nope", "[1,2]", "{\"fishCoin\":1e400}", "{\"fishCoin\":18446744073709551615}",
        "{\"FishLevelCount_List\":3}", "{\"fishcountLimit\":\"many\"}"}) {
    EXPECT_FALSE(data.JsonStrToData(bad)) << bad;
    EXPECT_EQ(g.d().fishCoin, before.fishCoin);
    EXPECT_EQ(g.d().FishLevelCount_List, before.FishLevelCount_List);
  }
  // A short list leaves the rest at 0; extra entries are ignored.
  ASSERT_TRUE(data.JsonStrToData("{\"FishLevelCount_List\":[5]}"));
  EXPECT_EQ(g.d().FishLevelCount_List[0], 5);
  EXPECT_EQ(g.d().FishLevelCount_List[1], 0);
  // Neither the 1 << 40 held before the call nor the 3000 of a first run: loading starts from a
  // new record and fills in only what the text has.
  EXPECT_EQ(g.d().fishCoin, 999999);  // absent keys take the new-record values
}

}  // namespace
}  // namespace tl
