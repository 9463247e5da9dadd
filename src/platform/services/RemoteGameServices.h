#pragma once
// The game services of a tidelorn-server at `baseUrl`, over the HTTP client.
// The first sign-in creates the account and keeps its token in the data
// folder; later sign-ins check the kept token. A server that does not know
// it (401) leaves the services off with a message and the token file as it
// is: the token is the account, and its cloud slots are lost with it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  void CreateAccount();
  void FinishSignIn(bool ok);
  // Says once on stderr why the services are off.
  void Unavailable(const std::string& why);
  HttpRequest Authed(const std::string& method, const std::string& path) const;

  MainLoopQueue& mainLoop_;
  HttpClient& http_;
  std::string baseUrl_;
  TokenFile tokenFile_;
  std::string playerName_;
  bool initialized_ = false, active_ = false;
  std::vector<std::function<void(bool)>> waiting_;  // callers of the sign-in under way
  std::string lastWarning_;
  std::optional<std::string> token_;  // set while signed in
};

}  // namespace tl
