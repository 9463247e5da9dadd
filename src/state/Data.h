#pragma once
// The game state component: start-up, loading and saving of the record, the
// per-level tables and the cloud record.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Json.h"
#include "platform/Link.h"
#include "platform/Scene.h"
#include "state/CloudRecord.h"
#include "state/GameContext.h"

namespace tl {

class Sound_Control;
class MainCamera;
class FishObject;
class Whale_Game;

class Data : public Component {
 public:
  explicit Data(GameContext& ctx) : ctx_(ctx) {}

  // Computed at start-up by the stage component's first setting.
  std::vector<int> FishLevelPermission_Total_List;
  std::vector<int> FishLevel_UnLock_Value_List;
  std::vector<int> FishLevel_Add_Value_List;
  // Scale of a stage fish by size class 0..6.
  std::vector<float> GameFishScale_List;

  Link<Sound_Control> sound{this, "Data.sound"};
  Link<MainCamera> mainCamera{this, "Data.mainCamera"};
  Link<FishObject> fishObject{this, "Data.fishObject"};
  Link<Whale_Game> whaleGame{this, "Data.whaleGame"};  // the player's fish

  // The scene's start-up calls into the other components (the video
  // networks, the player's fish), run once the record is loaded and shown,
  // before it counts as loaded; a throw fails the start-up.
  std::function<void()> onRecordLoaded;

  // The start-up sequence. A failure quits the game with exit code 2 and
  // saves nothing.
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Sets up the game services client and starts a sign-in; run once at the
  // end of start-up.
  void GooglePlayGameSet();

  void DataLoad();
  // Start-up work tied to one stored field, run right after it is loaded.
  void AfterLoad(std::string_view name);
  // Writes every stored key in one transaction and returns the cloud record.
  std::string DataSave();
  void DataSaveCheckAndCommand();
  bool CreateDirPath(const std::string& sDirPath);

  void FishLevelCount_List_Save();
  void FishLevelPermission_List_Save();
  void FishLevelCount_List_Load();
  void FishLevelPermission_List_Load();

  // Aquarium view (filled in by the aquarium subsystem). DataCommand shows
  // the record: the aquarium's fish and the coin and fish counters.
  void DataCommand();
  void AquariumViewSet();
  void ViewFishRemove();

  JsonDataClass DataToJsonObject() const;
  static std::string JsonDataToString(const JsonDataClass& r);
  // Applies a cloud record's text; false (and nothing changed) when the text
  // is empty or not a record.
  bool JsonStrToData(const std::string& jsonObject_Str);

  // True once start-up has failed; the game is quitting.
  bool startupFailed = false;
  std::string startupError;

  void Register(Registry& r);
  GameContext& context() { return ctx_; }

 private:
  GameContext& ctx_;
};

}  // namespace tl
