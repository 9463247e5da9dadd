#include "state/Data.h"

#include "aquarium/FishObject.h"
#include "shell/AdMob.h"
#include "shell/Sound_Control.h"
#include "stage/Whale_Game.h"
#include "state/FishLevelTables.h"

namespace tl {

void Data::Start() {
  DataRecord& d = ctx_.data;
  Application& app = *ctx_.engine.app;
  try {
    std::string dir = app.persistentDataPath();
    std::string sep(1, app.directorySeparator());
    d.screenShotFile = dir + sep + "ScreenShot.png";
    d.saveImgFilePath = dir + sep + "Velmora";
    if (!CreateDirPath(d.saveImgFilePath))
      throw std::runtime_error("cannot create " + d.saveImgFilePath);
    DataLoad();
    DataCommand();
    if (Admob) Admob->AdMob_RewardVideo_Set();
    if (whaleGame) whaleGame->ScaleSet(3);
    d.LoadedCheck = true;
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

void Data::DataLoad() {
  DataRecord& d = ctx_.data;
  SettingsStore& s = *ctx_.engine.store;
  d.ReviewCheck = s.GetInt("ReviewCheck", 0);
  d.MusicOn = s.GetInt("MusicOn", 1);
  if (d.MusicOn == 1 && sound) sound->CommonMusic_Play(0);
  d.SoundOn = s.GetInt("SoundOn", 1);
  d.Whale_Game_Speed = s.GetFloat("Whale_Game_Speed", 6.25f);
  d.ControlPad_RightCheck = s.GetInt("ControlPad_RightCheck", 0);
  d.orthographicSize = s.GetFloat("orthographicSize", 3.1f);
  d.fishcountLimit = s.GetInt("fishcountLimit", 80);
  d.fishCoin = ParseStoredInt64(s.GetString("fishCoin", "3000"));
  d.GamePlayFishLevel = s.GetInt("GamePlayFishLevel", 2);
  d.GameFinalFishLevel = s.GetInt("GameFinalFishLevel", 2);
  d.GameStageLevel = s.GetInt("GameStageLevel", 0);
  d.Magnet_Effect_Count = s.GetInt("Magnet_Effect_Count", 3);
  d.Defense_Effect_Count = s.GetInt("Defense_Effect_Count", 3);
  d.DefencePassingFish_Count = s.GetInt("DefencePassingFish_Count", 3);
  d.CatchBomb_Count = s.GetInt("CatchBomb_Count", 3);
  d.FishLifeAgain_Count = s.GetInt("FishLifeAgain_Count", 2);
  FishLevelCount_List_Load();
  FishLevelPermission_List_Load();

  // The language choice; saves made before it existed follow the system.
  d.LanguageChoice = s.GetString("LanguageChoice", "");
}

std::string Data::DataSave() {
  const DataRecord& d = ctx_.data;
  SettingsStore& s = *ctx_.engine.store;
  s.BeginBatch();
  s.SetInt("ReviewCheck", d.ReviewCheck);
  s.SetInt("MusicOn", d.MusicOn);
  s.SetInt("SoundOn", d.SoundOn);
  s.SetFloat("Whale_Game_Speed", d.Whale_Game_Speed);
  s.SetInt("ControlPad_RightCheck", d.ControlPad_RightCheck);
  s.SetFloat("orthographicSize", d.orthographicSize);
  s.SetInt("fishcountLimit", d.fishcountLimit);
  s.SetString("fishCoin", std::to_string(d.fishCoin));
  s.SetInt("GamePlayFishLevel", d.GamePlayFishLevel);
  s.SetInt("GameFinalFishLevel", d.GameFinalFishLevel);
  s.SetInt("GameStageLevel", d.GameStageLevel);
  s.SetInt("Magnet_Effect_Count", d.Magnet_Effect_Count);
  s.SetInt("Defense_Effect_Count", d.Defense_Effect_Count);
  s.SetInt("DefencePassingFish_Count", d.DefencePassingFish_Count);
  s.SetInt("CatchBomb_Count", d.CatchBomb_Count);
  s.SetInt("FishLifeAgain_Count", d.FishLifeAgain_Count);
  FishLevelCount_List_Save();
  FishLevelPermission_List_Save();

  // Written only once the player has chosen, so a player who never does
  // keeps exactly the keys of earlier saves.
  if (d.LanguageChoice.empty())
    s.DeleteKey("LanguageChoice");
  else
    s.SetString("LanguageChoice", d.LanguageChoice);
  s.CommitBatch();
  return JsonDataToString(DataToJsonObject());
}

void Data::DataSaveCheckAndCommand() {
  DataRecord& d = ctx_.data;
  if (!d.LoadedCheck || d.dataSaveCheck) return;
  d.dataSaveCheck = true;
  DataSave();
  d.dataSaveCheck = false;
}

void Data::DataCommand() {
  AquariumViewSet();
  if (fishObject) {
    fishObject->FishCoinUI_Set();
    fishObject->FishCountUI_Set();
  }
}

void Data::FishLevelCount_List_Save() {
  ctx_.engine.store->SetString("FishLevelCount_List", JoinLevelList(ctx_.data.FishLevelCount_List));
}

void Data::FishLevelPermission_List_Save() {
  ctx_.engine.store->SetString("FishLevelPermission_List",
                               JoinLevelList(ctx_.data.FishLevelPermission_List));
}

void Data::FishLevelCount_List_Load() {
  auto& list = ctx_.data.FishLevelCount_List;
  list.resize(kFishLevelCount, 0);
  SettingsStore& s = *ctx_.engine.store;
  if (!s.HasKey("FishLevelCount_List")) {
    list[0] = 3;
    list[1] = 2;
    return;
  }
  ParseLevelList(s.GetString("FishLevelCount_List"), list);
}

void Data::FishLevelPermission_List_Load() {
  auto& list = ctx_.data.FishLevelPermission_List;
  list.resize(kFishLevelCount, 0);
  SettingsStore& s = *ctx_.engine.store;
  if (!s.HasKey("FishLevelPermission_List")) {
    list[0] = -1;
    list[1] = -1;
    return;
  }
  ParseLevelList(s.GetString("FishLevelPermission_List"), list);
}

JsonDataClass Data::DataToJsonObject() const {
  JsonDataClass r;
  const DataRecord& d = ctx_.data;
  for (int i = 0; i < kFishLevelCount && i < static_cast<int>(d.FishLevelCount_List.size()); ++i)
    r.FishLevelCount_List[i] = d.FishLevelCount_List[i];
  r.orthographicSize = d.orthographicSize;
  r.fishcountLimit = d.fishcountLimit;
  r.fishCoin = d.fishCoin;
  return r;
}

std::string Data::JsonDataToString(const JsonDataClass& r) { return CloudRecordToString(r); }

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
  r.Bind("Data.GamePlaying", d.GamePlaying);
  r.Bind("Data.dataSaveCheck", d.dataSaveCheck);
  r.Bind("Data.Elec_Particle_Full_Time", d.Elec_Particle_Full_Time);
  r.Bind("Data.GameContinuePlay", d.GameContinuePlay);
  r.Bind("Data.fishCountNow", d.fishCountNow);
  r.Bind("Data.ReviewCheck", d.ReviewCheck);
  r.Bind("Data.MusicOn", d.MusicOn);
  r.Bind("Data.SoundOn", d.SoundOn);
  r.Bind("Data.Whale_Game_Speed", d.Whale_Game_Speed);
  r.Bind("Data.ControlPad_RightCheck", d.ControlPad_RightCheck);
  r.Bind("Data.orthographicSize", d.orthographicSize);
  r.Bind("Data.fishcountLimit", d.fishcountLimit);
  r.Bind("Data.fishCoin", d.fishCoin);
  r.Bind("Data.GamePlayFishLevel", d.GamePlayFishLevel);
  r.Bind("Data.GameFinalFishLevel", d.GameFinalFishLevel);
  r.Bind("Data.GameStageLevel", d.GameStageLevel);
  r.Bind("Data.Magnet_Effect_Count", d.Magnet_Effect_Count);
  r.Bind("Data.Defense_Effect_Count", d.Defense_Effect_Count);
  r.Bind("Data.DefencePassingFish_Count", d.DefencePassingFish_Count);
  r.Bind("Data.CatchBomb_Count", d.CatchBomb_Count);
  r.Bind("Data.FishLifeAgain_Count", d.FishLifeAgain_Count);
  r.Bind("Data.FishLevelCount_List", d.FishLevelCount_List);
  r.Bind("Data.FishLevelPermission_List", d.FishLevelPermission_List);
  r.Bind("Data.GooglePlayURL", d.GooglePlayURL);
  r.Bind("Data.GooglePlayMarketURL", d.GooglePlayMarketURL);
  r.Bind("Data.FullSizeScreen", d.FullSizeScreen);
  r.Bind("Data.saveImgFilePath", d.saveImgFilePath);
  r.Bind("Data.screenShotFile", d.screenShotFile);
  r.Bind("Data.LoadedCheck", d.LoadedCheck);
  r.Bind("Data.FinishSavedCheck", d.FinishSavedCheck);

  r.Bind("Data.LanguageChoice", d.LanguageChoice);
  r.Bind("Data.FishLevelPermission_Total_List", FishLevelPermission_Total_List);
  r.Bind("Data.FishLevel_UnLock_Value_List", FishLevel_UnLock_Value_List);
  r.Bind("Data.FishLevel_Add_Value_List", FishLevel_Add_Value_List);
  r.Bind("Data.GameFishScale_List", GameFishScale_List);

  r.AddAction("Data.DataLoad", [this] { DataLoad(); });
  r.AddOp("Data.DataSave", [this](const Args&) -> std::optional<Json> { return Json(DataSave()); });
  r.AddAction("Data.DataSaveCheckAndCommand", [this] { DataSaveCheckAndCommand(); });
  r.AddAction("Data.DataCommand", [this] { DataCommand(); });
  r.AddOp("Data.CreateDirPath", [this](const Args& a) -> std::optional<Json> {
    return Json(CreateDirPath(ArgString(a, 0)));
  });
  r.AddAction("Data.FishLevelCount_List_Save", [this] { FishLevelCount_List_Save(); });
  r.AddAction("Data.FishLevelPermission_List_Save", [this] { FishLevelPermission_List_Save(); });
  r.AddAction("Data.FishLevelCount_List_Load", [this] { FishLevelCount_List_Load(); });
  r.AddAction("Data.FishLevelPermission_List_Load", [this] { FishLevelPermission_List_Load(); });
  r.AddAction("Data.AquariumViewSet", [this] { AquariumViewSet(); });
  r.AddAction("Data.ViewFishRemove", [this] { ViewFishRemove(); });
  r.AddOp("Data.DataToJsonObject", [this](const Args&) -> std::optional<Json> {
    return Json::parse(JsonDataToString(DataToJsonObject()));
  });
  r.AddOp("Data.JsonStrToData", [this](const Args& a) -> std::optional<Json> {
    return Json(JsonStrToData(ArgString(a, 0)));
  });
}

}  // namespace tl
