// The options menu's cloud save and load between two games over a services
// server on loopback. Each game has its own data folder; the second reaches
// the first's account through a copy of its token file, as the player's
// second machine would.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

#include "ServerFixture.h"
#include "app/Game.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/services/RemoteGameServices.h"
#include "platform/services/ServiceBackends.h"
#include "shell/Option_Menu.h"
#include "shell/SavedGame_Picker.h"
#include "state/Data.h"
#include "state/DataRecord.h"

namespace tl::test {
namespace {

// What a cloud load may change; every other stored field stays the loader's.
const std::set<std::string> kCloudFields = {"orthographicSize", "fishcountLimit", "fishCoin",
                                            "FishLevelCount_List"};

// Tests declare this before their games, so the games are destroyed first, while the server and
// the folders still exist.
struct CloudGames {
  ServerFixture s;
  TempDir dirA, dirB;

  // Starting again on the same folder stands for a restart: the new game finds what the earlier
  // one stored there. A failed start is recorded as a test failure, but the game is still
  // returned.
  std::unique_ptr<Game> Start(const TempDir& dir) {
    GameOptions o;
    o.dataDir = dir.str();
    o.services = s.url();
    ServiceSettings st;
    st.dataDir = dir.str();
    st.services = s.url();
    st.playerName = "Ana";
    auto game = std::make_unique<Game>(
        o, nullptr, nullptr, nullptr, SceneAssets{}, nullptr, [st](MainLoopQueue& q) {
          return MakeServiceBackends(st, q, std::make_unique<CurlHttpClient>(q), nullptr);
        });
    EXPECT_TRUE(game->started()) << game->failure();
    return game;
  }

  // Runs frames, letting every answer of the server arrive, until `done`.
  static bool Until(Game& g, const std::function<bool()>& done) {
    // The condition is tested before each round, so one that already holds costs no frame. The cap
    // of 50 rounds turns an answer that never comes into a false result instead of an endless
    // loop.
    for (int i = 0; i < 50 && !done(); ++i) {
      g.engine().mainLoop.WaitIdle(10);
      g.Frame();
    }
    return done();
  }
  static std::string Panel(Game& g) {
    return g.engine().registry.Get("Option_Menu.CloudInfoText.text").get<std::string>();
  }
  static bool PickerShown(Game& g) {
    return g.engine()
        .registry.Call("SavedGame_Picker.ActiveStateGet")
        .value_or(Json(false))
        .get<bool>();
  }
  // Every stored field of the record as a fresh run reads it back.
  Json StoredRecord(const TempDir& dir) {
    // Goes through a whole new start, so the values come from the store and not from the memory of
    // a game that ran before. Callers end their own game on the folder first.
    auto g = Start(dir);
    Json j = Json::object();
    for (const DataFieldInfo& f : DataFieldInfos())
      if (f.stored) j[f.name] = g->engine().registry.Get(std::string("Data.") + f.name);
    return j;
  }
  static void Set(Game& g, const Json& fields) {
    for (const auto& [k, v] : fields.items()) g.engine().registry.Set("Data." + k, v);
  }
  // The write-ahead log is read as well because SQLite can keep committed changes there before
  // they reach the main file; comparing the main file alone could miss a write.
  static std::string StoreBytes(const TempDir& dir) {
    std::string out;
    for (const char* f : {"/settings.sqlite3", "/settings.sqlite3-wal"})
      out += ReadFileBytes(dir.str() + f) + '|';
    return out;
  }
};

// Only the two ends differ from zero, so a list that was shifted or cut short on its way shows up
// at entry 0 or entry 78.
Json LevelCounts(int first, int last) {
  Json list = Json::array();
  for (int i = 0; i < 79; ++i) list.push_back(0);
  list[0] = first;
  list[78] = last;
  return list;
}

TEST(CloudSaveRemote, ASaveOnOneGameLoadsOnAnotherWithOnlyTheAquariumAndPurseTaken) {
  CloudGames t;
  {
    // The block ends this game before StoredRecord opens the same folder again.
    auto a = t.Start(t.dirA);
    // The last two fields are not in kCloudFields. They are set so that the comparison at the end
    // would notice if they travelled along.
    CloudGames::Set(*a, {{"fishCoin", 4321},
                         {"fishcountLimit", 120},
                         {"orthographicSize", 4.5},
                         {"FishLevelCount_List", LevelCounts(3, 2)},
                         {"GameFinalFishLevel", 30},
                         {"CatchBomb_Count", 9}});
    a->scene().optionMenu->SaveToCloud();
    ASSERT_TRUE(CloudGames::Until(*a, [&] { return CloudGames::PickerShown(*a); }));
    a->scene().savedGamePicker->NewSlot_OnClick();
    ASSERT_TRUE(CloudGames::Until(*a, [&] { return CloudGames::Panel(*a) == "Completed"; }))
        << CloudGames::Panel(*a);
  }
  const Json saved = t.StoredRecord(t.dirA);

  // The second machine: its own progress, and the player's account.
  {
    auto b = t.Start(t.dirB);
    // Fields also set on the first machine get other values here (7 against 4321, 9 against 30),
    // so each value found after the load shows which machine it came from.
    CloudGames::Set(*b, {{"fishCoin", 7},
                         {"fishcountLimit", 100},
                         {"FishLevelCount_List", LevelCounts(1, 0)},
                         {"GameFinalFishLevel", 9},
                         {"GameStageLevel", 4},
                         {"FishLevelPermission_List", LevelCounts(1, 1)},
                         {"FishLifeAgain_Count", 5},
                         {"Magnet_Effect_Count", 2}});
    b->scene().data->DataSave();
  }
  // Copied while no game runs on the second folder, so the next start reads it. The earlier run
  // there may have left a token of its own, hence the overwrite.
  std::filesystem::copy_file(t.dirA.path / "services.token", t.dirB.path / "services.token",
                             std::filesystem::copy_options::overwrite_existing);
  const Json before = t.StoredRecord(t.dirB);
  {
    auto b = t.Start(t.dirB);
    b->scene().optionMenu->LoadFromCloud();
    ASSERT_TRUE(CloudGames::Until(*b, [&] { return CloudGames::PickerShown(*b); }));
    // One slot proves that the second game now sees the first one's account.
    ASSERT_EQ(b->scene().savedGamePicker->slots().size(), 1u);
    b->scene().savedGamePicker->Select(0);
    ASSERT_TRUE(CloudGames::Until(*b, [&] { return CloudGames::Panel(*b) == "Completed"; }))
        << CloudGames::Panel(*b);
  }
  const Json after = t.StoredRecord(t.dirB);
  // Without fields beyond the four cloud ones, the loop below could pass without checking that
  // anything was kept.
  ASSERT_GT(after.size(), kCloudFields.size());
  for (const auto& [name, value] : after.items()) {
    // For example, fishCoin is expected from `saved` (4321), but GameFinalFishLevel from `before`
    // (9), although the first machine had 30.
    const Json& want = kCloudFields.count(name) ? saved[name] : before[name];
    EXPECT_EQ(value, want) << name;
  }
  // Literal values, because the loop only compares records read back by the same helper and would
  // miss a mistake common to them.
  EXPECT_EQ(after["fishCoin"], 4321);
  EXPECT_EQ(after["GameFinalFishLevel"], 9);
  EXPECT_EQ(after["Magnet_Effect_Count"], 2);
}

TEST(CloudSaveRemote, AFailedLoadLeavesTheStoreByteForByte) {
  CloudGames t;
  auto g = t.Start(t.dirA);
  CloudGames::Set(*g, {{"fishCoin", 555}});
  g->scene().data->DataSave();
  // The slot below is made directly in the server's core for account 1, so sign-in has to be
  // finished first.
  ASSERT_TRUE(CloudGames::Until(*g, [&] { return g->engine().gameServices->IsSignedIn(); }));
  // A slot of this account whose data is not a record, as a damaged or
  // foreign client might leave it.
  auto& core = t.s.server->core();
  services::SlotResult open = core.OpenSavedGame(1, "damaged");
  ASSERT_EQ(open.status, services::SlotStatus::Ok);
  // The server takes the data as it is, so the refusal has to come from the loading game: "lots"
  // is no number for fishCoin.
  ASSERT_EQ(core.CommitSavedGame(1, "damaged", open.meta.version, "x", 1, R"({"fishCoin":"lots"})")
                .status,
            services::SlotStatus::Ok);
  // Taken after the save and the sign-in, so a later difference can only stem from the cloud
  // actions that follow.
  const std::string bytes = CloudGames::StoreBytes(t.dirA);
  g->scene().optionMenu->LoadFromCloud();
  ASSERT_TRUE(CloudGames::Until(*g, [&] { return CloudGames::PickerShown(*g); }));
  g->scene().savedGamePicker->Select(0);
  ASSERT_TRUE(CloudGames::Until(*g, [&] { return CloudGames::Panel(*g) == "Error"; }));
  // Both sides are checked: the running record keeps 555 and the files keep their bytes.
  EXPECT_EQ(g->engine().registry.Get("Data.fishCoin"), 555);
  EXPECT_EQ(CloudGames::StoreBytes(t.dirA), bytes);

  // The server going away in the middle of a chain ends it with "Error" too.
  g->scene().optionMenu->CloudInfoCloseBtn_OnClick();
  g->scene().optionMenu->SaveToCloud();
  ASSERT_TRUE(CloudGames::Until(*g, [&] { return CloudGames::PickerShown(*g); }));
  // Stopped only once the picker is up, so listing the slots has succeeded and the failure falls
  // on the step after the choice.
  t.s.server->Stop();
  t.s.loop.join();
  // A std::thread that has been joined cannot be joined a second time without an exception; an
  // empty one makes `loop` joinable again.
  t.s.loop = std::thread([] {});
  g->scene().savedGamePicker->NewSlot_OnClick();
  ASSERT_TRUE(CloudGames::Until(*g, [&] { return CloudGames::Panel(*g) == "Error"; }));
  EXPECT_EQ(CloudGames::StoreBytes(t.dirA), bytes);
}

// Two machines commit the same slot; the next open keeps the snapshot with
// the longer played time, even when it is the older one.
TEST(CloudSaveRemote, TheLongerPlayedTimeWinsTheNextOpenOverHttp) {
  CloudGames t;
  MainLoopQueue q;
  CurlHttpClient http{q};
  const std::string token = t.dirA.str() + "/services.token";
  RemoteGameServices first(q, http, t.s.url(), token, "Ana"),
      second(q, http, t.s.url(), token, "Ana");
  // Each sign-in is answered before the next client starts. Both clients name the same token file,
  // so they act as two machines of one account.
  for (RemoteGameServices* c : {&first, &second}) {
    c->Initialize({});
    c->Activate();
    std::optional<bool> ok;
    c->SignIn([&](bool b) { ok = b; });
    ASSERT_TRUE(PumpUntil(q, [&] { return ok.has_value(); }) && *ok);
  }
  // Makes the callback a return value by pumping the queue until it has run. A refusal is marked
  // in the name, and no answer at all gives an empty slot; both are reported as test failures.
  auto open = [&](RemoteGameServices& c) {
    std::optional<SavedGameSlot> got;
    c.OpenSavedGame("261217_170509", [&](bool ok, const SavedGameSlot& s) {
      got = s;
      if (!ok) got->name = "failed";
    });
    EXPECT_TRUE(PumpUntil(q, [&] { return got.has_value(); }));
    EXPECT_NE(got.value_or(SavedGameSlot{}).name, "failed");
    return got.value_or(SavedGameSlot{});
  };
  auto commit = [&](RemoteGameServices& c, const SavedGameSlot& slot, int64_t played,
                    const std::string& data) {
    std::optional<bool> ok;
    c.CommitSavedGame(slot, "Saved game at then", played, data,
                      [&](bool b, const SavedGameSlot&) { ok = b; });
    return PumpUntil(q, [&] { return ok.has_value(); }) && *ok;
  };
  // Both open before either commits, so the two commits start from the same version and become
  // rivals.
  SavedGameSlot s1 = open(first), s2 = open(second);
  ASSERT_EQ(s1.version, s2.version);
  // 23:00 of one day against 08:00 of the next: the evening save wins.
  ASSERT_TRUE(commit(first, s1, 23 * 3600000LL, R"({"fishCoin":1})"));
  // Committed last, yet with 28,800,000 ms against 82,800,000 ms. A rule that kept the newest
  // snapshot would return fishCoin 2.
  ASSERT_TRUE(commit(second, s2, 8 * 3600000LL, R"({"fishCoin":2})"));
  // The rival snapshots still count as one slot in the list.
  ASSERT_EQ(t.s.server->core().ListSavedGames(1).size(), 1u);
  SavedGameSlot winner = open(second);
  EXPECT_EQ(winner.playedMs, 23 * 3600000LL);
  std::optional<std::string> data;
  second.ReadSavedGame(winner, [&](bool ok, const std::string& d) { data = ok ? d : "failed"; });
  ASSERT_TRUE(PumpUntil(q, [&] { return data.has_value(); }));
  EXPECT_EQ(*data, R"({"fishCoin":1})");

  // The list, a delete, and names that never reach the path.
  std::optional<size_t> listed;
  // 99 marks a failed listing, so the wait ends either way and the comparison with 1 then fails.
  first.ListSavedGames(
      [&](bool ok, const std::vector<SavedGameSlot>& l) { listed = ok ? l.size() : 99; });
  ASSERT_TRUE(PumpUntil(q, [&] { return listed.has_value(); }));
  EXPECT_EQ(*listed, 1u);
  // An empty name, a parent step, a slash, a space and a percent escape: pasted into a URL path,
  // each would alter or break it.
  for (const char* bad : {"", "../me", "a/b", "a b", "a%2Fb"}) {
    std::optional<bool> ok;
    first.OpenSavedGame(bad, [&](bool b, const SavedGameSlot&) { ok = b; });
    // Even a refused name is answered through the queue, so the callback does not run before the
    // call returns.
    EXPECT_FALSE(ok.has_value()) << "answered inside the call";
    ASSERT_TRUE(PumpUntil(q, [&] { return ok.has_value(); }));
    EXPECT_FALSE(*ok) << bad;
  }
  std::optional<bool> deleted;
  first.DeleteSavedGame("261217_170509", [&](bool b) { deleted = b; });
  ASSERT_TRUE(PumpUntil(q, [&] { return deleted.has_value(); }));
  EXPECT_TRUE(*deleted);
  // Asks the server's core directly, so the delete is confirmed where the slots are kept and not
  // just by the client's answer.
  EXPECT_TRUE(t.s.server->core().ListSavedGames(1).empty());
}

}  // namespace
}  // namespace tl::test
