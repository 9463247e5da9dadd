#pragma once
// The game services in process: the services library on services.sqlite3 in
// the data folder, with one local player. Coupons are the ones the local
// operator adds with `tidelorn-server coupon add --db DATA/services.sqlite3`.
// Calls are quick and run at once; their results still reach the caller on
// the main loop, as a remote service's would.
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "platform/CouponService.h"
#include "platform/GameServices.h"
#include "platform/MainLoopQueue.h"
#include "platform/services/TokenFile.h"

namespace tl::services {
class ServicesCore;
}

namespace tl {

class EmbeddedGameServices final : public GameServices, public CouponService {
 public:
  // Opens the store at `dbPath`; the local player's token is kept at
  // `tokenPath`. Raises std::exception when the store cannot be opened.
  EmbeddedGameServices(MainLoopQueue& mainLoop, const std::string& dbPath,
                       const std::string& tokenPath, std::string playerName);
  ~EmbeddedGameServices() override;

  void Initialize(const GameServicesConfig& config) override;
  void SetDebugLog(bool) override {}
  void Activate() override { active_ = true; }
  bool IsSignedIn() const override { return account_.has_value(); }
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

  void Spend(int32_t number, std::function<void(const HttpResult&)> done) override;

 private:
  void Later(std::function<void()> fn) { mainLoop_.Post(std::move(fn)); }
  // Says once on stderr why a call failed (a locked or broken store).
  void Failed(const std::exception& e);

  MainLoopQueue& mainLoop_;
  std::unique_ptr<services::ServicesCore> core_;
  TokenFile token_;
  std::string playerName_;
  bool initialized_ = false, active_ = false;
  std::optional<int64_t> account_;
  std::string lastError_;
};

}  // namespace tl
