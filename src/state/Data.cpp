/*
 * Loads the game state record from the settings store at start-up, writes it back on pause and
 * quit, and copies part of it to and from the cloud record. The per-field code comes from
 * including the field table with DATA_FIELD defined anew, which picks a load or save macro by the
 * field's kind. The record lives in the shared GameContext, so what is loaded here is what other
 * components read. Saves on pause and quit go through only once Start has set LoadedCheck.
 */
#include "state/Data.h"

#include <cmath>

#include "state/FishLevelTables.h"
#include "state/Sound_Control.h"
#include "state/StoredFields.h"

namespace tl {

// The record must be loaded before DataCommand can show it and onRecordLoaded can use it. A
// std::exception from a step, such as a damaged value found by DataLoad, ends in the catch block,
// which keeps its message and quits.
void Data::Start() {
  DataRecord& d = ctx_.data;
  Application& app = *ctx_.engine.app;
  try {
    std::string dir = app.persistentDataPath();
    std::string sep(1, app.directorySeparator());
    d.screenShotFile = dir + sep + "ScreenShot.png";
    d.saveImgFilePath = dir + sep + "Velmora";
    // A pictures folder that cannot be made (a file or a dangling link in its
    // place) is told when a picture is saved there, not a reason to stop.
    CreateDirPath(d.saveImgFilePath);
    // Pictures whose write was cut short by a kill.
    app.RemoveTemporaryFiles(dir);
    app.RemoveTemporaryFiles(d.saveImgFilePath);
    DataLoad();
    DataCommand();
    if (onRecordLoaded) onRecordLoaded();
    // If a step above throws, this stays false and the save on quit returns early, so a
    // half-loaded record does not replace the stored one.
    d.LoadedCheck = true;
    GooglePlayGameSet();
  } catch (const std::exception& e) {
    startupFailed = true;
    startupError = e.what();
    app.exitCode = 2;
    app.Quit();
  }
}

void Data::OnApplicationPause(bool paused) {
  if (paused && !ctx_.data.FinishSavedCheck) DataSaveCheckAndCommand();
}

void Data::OnApplicationQuit() {
  if (!ctx_.data.FinishSavedCheck) DataSaveCheckAndCommand();
}

bool Data::CreateDirPath(const std::string& sDirPath) {
  Application& app = *ctx_.engine.app;
  if (app.DirectoryExists(sDirPath)) return true;
  return app.CreateDirectory(sDirPath);
}

// Load and save of one stored field by its kind in the record table.
#define DATA_LOAD_NotStored(name, def)
// These macros expect locals named d (the record) and s (the store) where they are expanded, and
// use the field's name as the key.
#define DATA_LOAD_Int(name, def) d.name = LoadStoredInt(s, #name).value_or(def);
// The table's parentheses become a constructor call: Whale_Game_Speed expands to FloatKey (6.25f,
// 0.0f, 100.0f).
#define DATA_LOAD_Float(name, def) d.name = LoadFloatInRange(s, #name, FloatKey def);
#define DATA_LOAD_Int64Text(name, def) \
  d.name = LoadStoredInt64(s, #name).value_or(ParseStoredInt64(def));
#define DATA_LOAD_LevelList(name, def) LoadLevelList(s, #name, def, d.name);
#define DATA_LOAD_ChoiceText(name, def) d.name = LoadStoredText(s, #name).value_or(def);
#define DATA_SAVE_NotStored(name)
#define DATA_SAVE_Int(name) s.SetInt(#name, d.name);
#define DATA_SAVE_Float(name) s.SetFloat(#name, d.name);
#define DATA_SAVE_Int64Text(name) s.SetString(#name, std::to_string(d.name));
#define DATA_SAVE_LevelList(name) s.SetString(#name, JoinLevelList(d.name));
#define DATA_SAVE_ChoiceText(name) \
  if (d.name.empty())              \
    s.DeleteKey(#name);            \
  else                             \
    s.SetString(#name, d.name);

namespace {

struct FloatKey {
  FloatKey(float d, float lo, float hi) : def(d), lowest(lo), highest(hi) {}
  float def, lowest, highest;
};

// A stored float the game could never have written (not finite, or outside
// the values it can take) is a damaged setting: it loads as its default so
// the game still starts, and the next save repairs it.
float LoadFloatInRange(const SettingsStore& s, const char* key, FloatKey k) {
  float v = LoadStoredFloat(s, key).value_or(k.def);
  // NaN compares false with both bounds, so it needs the isfinite test. The bounds are inclusive:
  // for orthographicSize a stored 5.0 is kept, while 6.0 loads as 3.1.
  if (!std::isfinite(v) || v < k.lowest || v > k.highest) return k.def;
  return v;
}

// An absent list leaves the leading entries given by `absent` (the rest as
// they are); a present one is parsed, failing start-up when malformed.
void LoadLevelList(const SettingsStore& s, const char* key, const char* absent, LevelList& list) {
  // ParseLevelList fills existing slots and does not grow the list, so the 79 slots must be there
  // first. The absent text "3,2" sets levels 0 and 1; levels 2 to 78 keep what they held.
  list.resize(kFishLevelCount, 0);
  const std::optional<std::string> stored = LoadStoredText(s, key);
  try {
    ParseLevelList(stored ? *stored : std::string(absent), list);
  } catch (const StoredValueError& e) {
    // ParseLevelList sees only the text, so the key is added here to tell which list is damaged.
    throw StoredValueError("the stored " + std::string(key) + " is damaged: " + e.what());
  }
}

// The absent-key text of each level list, for the lists' own load operations.
#define DATA_ABSENT_NotStored(name, def)
#define DATA_ABSENT_Int(name, def)
#define DATA_ABSENT_Float(name, def)
#define DATA_ABSENT_Int64Text(name, def)
#define DATA_ABSENT_LevelList(name, def) constexpr const char* kAbsent_##name = def;
#define DATA_ABSENT_ChoiceText(name, def)
#define DATA_FIELD(type, name, initial, store, def, help) DATA_ABSENT_##store(name, def)
#include "state/DataRecordFields.h"
#undef DATA_FIELD

}  // namespace

const std::vector<DataFieldInfo>& DataFieldInfos() {
  static const std::vector<DataFieldInfo> kInfos = {
#define DATA_FIELD(type, name, initial, store, def, help) \
  {#name, help, FieldStore::store != FieldStore::NotStored, FieldStore::store},
#include "state/DataRecordFields.h"
#undef DATA_FIELD
  };
  return kInfos;
}

// Each row loads straight into the record, in table order. A throw partway leaves the earlier
// fields replaced and the later ones untouched.
void Data::DataLoad() {
  DataRecord& d = ctx_.data;
  SettingsStore& s = *ctx_.engine.store;
#define DATA_FIELD(type, name, initial, store, def, help) \
  DATA_LOAD_##store(name, def) AfterLoad(#name);
#include "state/DataRecordFields.h"
#undef DATA_FIELD
}

// Runs while the rows after the named one, such as SoundOn after MusicOn, are still to be loaded,
// so work added here must not rely on them.
void Data::AfterLoad(std::string_view name) {
  if (name == "MusicOn" && ctx_.data.MusicOn == 1) sound->CommonMusic_Play(0);
}

std::string Data::DataSave() {
  const DataRecord& d = ctx_.data;
  SettingsStore& s = *ctx_.engine.store;
  s.BeginBatch();
#define DATA_FIELD(type, name, initial, store, def, help) DATA_SAVE_##store(name)
#include "state/DataRecordFields.h"
#undef DATA_FIELD
  ctx_.engine.saveStatus.Note(s.CommitBatch(), s.LastError());
  // Built from the record in memory, so the caller gets this text whatever the commit reported.
  return JsonDataToString(DataToJsonObject());
}

// Before loading, the record holds initial values, for example 100 coins where an absent key loads
// 3000, and saving them would overwrite the player's progress. dataSaveCheck turns away a call
// made while a save is running.
void Data::DataSaveCheckAndCommand() {
  DataRecord& d = ctx_.data;
  if (!d.LoadedCheck || d.dataSaveCheck) return;
  d.dataSaveCheck = true;
  DataSave();
  d.dataSaveCheck = false;
}

void Data::FishLevelCount_List_Save() {
  const DataRecord& d = ctx_.data;
  SettingsStore& s = *ctx_.engine.store;
  DATA_SAVE_LevelList(FishLevelCount_List)
}

void Data::FishLevelPermission_List_Save() {
  const DataRecord& d = ctx_.data;
  SettingsStore& s = *ctx_.engine.store;
  DATA_SAVE_LevelList(FishLevelPermission_List)
}

// Re-reads one list and falls back to the same absent text as DataLoad. Damaged text throws to the
// caller, as the handling in Start does not cover this path.
void Data::FishLevelCount_List_Load() {
  LoadLevelList(*ctx_.engine.store, "FishLevelCount_List", kAbsent_FishLevelCount_List,
                ctx_.data.FishLevelCount_List);
}

void Data::FishLevelPermission_List_Load() {
  LoadLevelList(*ctx_.engine.store, "FishLevelPermission_List", kAbsent_FishLevelPermission_List,
                ctx_.data.FishLevelPermission_List);
}

JsonDataClass Data::DataToJsonObject() const {
  JsonDataClass r;
  const DataRecord& d = ctx_.data;
  // r starts with 79 zeros, so levels missing from a shorter list stay 0.
  for (int i = 0; i < kFishLevelCount && i < static_cast<int>(d.FishLevelCount_List.size()); ++i)
    r.FishLevelCount_List[i] = d.FishLevelCount_List[i];
  r.orthographicSize = d.orthographicSize;
  r.fishcountLimit = d.fishcountLimit;
  r.fishCoin = d.fishCoin;
  return r;
}

std::string Data::JsonDataToString(const JsonDataClass& r) { return CloudRecordToString(r); }

// Parses into a temporary, because a refused text may leave it half filled while the record must
// stay as it was. Keys missing from the text take the JsonDataClass values, not the player's
// current ones: {"fishCoin":50} gives 50 coins, a limit of 100, view size 5 and no fish. Only
// memory changes; saving is a separate call.
bool Data::JsonStrToData(const std::string& text) {
  JsonDataClass r;
  if (!ParseCloudRecord(text, r)) return false;
  DataRecord& d = ctx_.data;
  d.FishLevelCount_List.assign(kFishLevelCount, 0);
  for (size_t i = 0; i < r.FishLevelCount_List.size() && i < d.FishLevelCount_List.size(); ++i)
    d.FishLevelCount_List[i] = r.FishLevelCount_List[i];
  d.orthographicSize = r.orthographicSize;
  d.fishcountLimit = r.fishcountLimit;
  d.fishCoin = r.fishCoin;
  return true;
}

void Data::Register(Registry& r) {
  DataRecord& d = ctx_.data;
// Stored or not, each row gets a console name such as Data.fishCoin, so a new field needs no code
// here.
#define DATA_FIELD(type, name, initial, store, def, help) \
  r.Bind("Data." #name, d.name);                          \
  r.SetHelp("Data." #name, help);
#include "state/DataRecordFields.h"
#undef DATA_FIELD
  r.Bind("Data.FishLevelPermission_Total_List", FishLevelPermission_Total_List);
  r.Bind("Data.FishLevel_UnLock_Value_List", FishLevel_UnLock_Value_List);
  r.Bind("Data.FishLevel_Add_Value_List", FishLevel_Add_Value_List);
  r.Bind("Data.GameFishScale_List", GameFishScale_List);

  r.AddAction(
      "Data.DataLoad", [this] { DataLoad(); },
      "read the whole game state record from the stored settings");
  r.AddOp("Data.DataSave", [this](const Args&) -> std::optional<Json> { return Json(DataSave()); });
  r.AddAction(
      "Data.DataSaveCheckAndCommand", [this] { DataSaveCheckAndCommand(); },
      "write the game state record to the stored settings, once loaded");
  r.AddAction("Data.DataCommand", [this] { DataCommand(); });
  r.AddOp("Data.CreateDirPath", [this](const Args& a) -> std::optional<Json> {
    return Json(CreateDirPath(ArgString(a, 0)));
  });
  r.AddAction("Data.FishLevelCount_List_Save", [this] { FishLevelCount_List_Save(); });
  r.AddAction("Data.FishLevelPermission_List_Save", [this] { FishLevelPermission_List_Save(); });
  r.AddAction("Data.FishLevelCount_List_Load", [this] { FishLevelCount_List_Load(); });
  r.AddAction(
      "Data.FishLevelPermission_List_Load", [this] { FishLevelPermission_List_Load(); },
      "read the stored per-level unlock progress list");
  r.AddAction(
      "Data.AquariumViewSet", [this] { AquariumViewSet(); },
      "leave the stage and fill the aquarium with the collection's fish");
  r.AddAction(
      "Data.ViewFishRemove", [this] { ViewFishRemove(); },
      "take every fish out of the aquarium or stage view, back to the pool");
  r.AddAction("Data.GooglePlayGameSet", [this] { GooglePlayGameSet(); });
  // Parsed back from the text so that the result is a JSON object and not a quoted string.
  r.AddOp("Data.DataToJsonObject", [this](const Args&) -> std::optional<Json> {
    return Json::parse(JsonDataToString(DataToJsonObject()));
  });
  r.AddOp("Data.JsonStrToData", [this](const Args& a) -> std::optional<Json> {
    return Json(JsonStrToData(ArgString(a, 0)));
  });
}

}  // namespace tl
