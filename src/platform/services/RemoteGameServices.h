#pragma once
// The game services of a tidelorn-server at `baseUrl`, over the HTTP client.
// The first sign-in creates the account and keeps its token in the data
// folder; later sign-ins check the kept token and make a new account only
// when the server no longer knows it.
#include <optional>
#include <string_view>

#include "platform/GameServices.h"
#include "platform/HttpClient.h"
#include "platform/MainLoopQueue.h"
#include "platform/services/TokenFile.h"

namespace tl {

class RemoteGameServices final : public GameServices {
 public:
  RemoteGameServices(MainLoopQueue& mainLoop, HttpClient& http, std::string baseUrl,
                     const std::string& tokenPath, std::string playerName);

  void Initialize(const GameServicesConfig& config) override;
  void SetDebugLog(bool) override {}
  void Activate() override { active_ = true; }
  bool IsSignedIn() const override { return token_.has_value(); }
  void SignIn(std::function<void(bool)> done) override;
  void ReportScore(int64_t score, const std::string& board,
                   std::function<void(bool)> done) override;
  void ShowLeaderboardUI(const std::string& board) override;
  void ShowAchievementsUI() override;

  void ListSavedGames(SlotsDone done) override;
  void OpenSavedGame(const std::string& name, SlotDone done) override;
  void CommitSavedGame(const SavedGameSlot& slot, const std::string& description, int64_t playedMs,
                       const std::string& data, SlotDone done) override;
  void ReadSavedGame(const SavedGameSlot& slot, DataDone done) override;
  void DeleteSavedGame(const std::string& name, std::function<void(bool)> done) override;

 private:
  // A slot call that cannot go out (signed out, or a name the server would
  // refuse) fails on the main loop.
  bool Refused(std::optional<std::string_view> slotName, std::function<void()> fail);
  void CreateAccount(std::function<void(bool)> done);
  HttpRequest Authed(const std::string& method, const std::string& path) const;

  MainLoopQueue& mainLoop_;
  HttpClient& http_;
  std::string baseUrl_;
  TokenFile tokenFile_;
  std::string playerName_;
  bool initialized_ = false, active_ = false, signingIn_ = false;
  std::optional<std::string> token_;  // set while signed in
};

}  // namespace tl
