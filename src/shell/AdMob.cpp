/*
 * Loads and shows rewarded videos and turns their outcome into a reward command. A show request
 * takes the first network if it has a video loaded, else the second; a reward then leads to
 * rewardVideoFinished, which schedules a command by name, and that command calls the menu that
 * pays. The first network reports through two handlers that share the flags of the video on show;
 * the second gives one result, tied to its request by the callback. Register opens the same steps
 * to the console.
 */
#include "shell/AdMob.h"

#include "shell/Reward_Menu.h"
#include "shell/UI_Control.h"
#include "stage/Game_Result_Menu.h"
#include "state/CalledByName.h"

namespace tl {

void AdMob::AdMob_RewardVideo_Set() {
  ++prepareCount;
  if (!firstNetwork) return;
  firstNetwork->Initialize(app_id);
  CreateAndLoadRewardedAd();
}

void AdMob::CreateAndLoadRewardedAd() {
  if (!firstNetwork) return;
  // Both callbacks hold this object, so it must outlive the loaded ad.
  firstNetwork->CreateAndLoad(
      adRewardVideo_id, [this] { HandleUserEarnedReward(); }, [this] { HandleRewardedAdClosed(); });
}

int AdMob::RewardedVideo_Ready_Check() const {
  if (firstNetwork && firstNetwork->IsLoaded()) return 1;
  if (Second_IsReady()) return 2;
  return 0;
}

bool AdMob::Second_IsReady() const { return secondNetwork && secondNetwork->IsReady(kPlacement); }

void AdMob::RewardedVideo_Show(ad_Kind kind) {
  // Kept even when no video is ready; Second_HandleShowResult without a kind reads it.
  adsKind = kind;
  switch (RewardedVideo_Ready_Check()) {
    case 1:
      // Set before Show, so a callback raised from inside it already sees this show's kind and a
      // cleared firstEarned_.
      firstShowKind = kind;
      firstShowing_ = true;
      firstEarned_ = false;
      firstNetwork->Show();
      break;
    case 2:
      // The kind is captured by value: if a request for 2 follows one for 1, the earlier result
      // still pays 1.
      secondNetwork->Show(kPlacement, [this, kind](SecondVideoNetwork::ShowResult r) {
        Second_HandleShowResult(r, kind);
      });
      break;
    default:
      break;
  }
}

void AdMob::rewardVideoFinished(ad_Kind kind) {
  const char* command = nullptr;
  switch (kind) {
    case ad_Kind::CoinReward:
      command = by_name::kCoinReward_Result_Invoke;
      break;
    case ad_Kind::Game_Result_Continue:
      command = by_name::kGame_Result_Continue_Invoke;
      break;
    case ad_Kind::Game_Result_DoubleCoin:
      command = by_name::kGame_Result_DoubleCoin_Invoke;
      break;
  }
  if (command) ctx_.engine.scheduler.Invoke(command, 0.01f);
}

void AdMob::rewardVideoFinished(int kind) {
  if (kind >= 0 && kind <= 2) rewardVideoFinished(static_cast<ad_Kind>(kind));
}

void AdMob::HandleUserEarnedReward() {
  firstEarned_ = true;
  rewardVideoFinished(firstShowKind);
}

// A show without a reward ends in the message; a close with no show under way gives none. Either
// way the next video is loaded, since a rewarded ad can be shown only once.
void AdMob::HandleRewardedAdClosed() {
  // The network tells of the reward before the close.
  if (firstShowing_ && !firstEarned_) SayNoReward();
  firstShowing_ = false;
  CreateAndLoadRewardedAd();
}

// Finished pays and Skipped brings the message; a failed show does neither.
void AdMob::Second_HandleShowResult(SecondVideoNetwork::ShowResult result, ad_Kind kind) {
  if (result == SecondVideoNetwork::ShowResult::Finished) rewardVideoFinished(kind);
  if (result == SecondVideoNetwork::ShowResult::Skipped) SayNoReward();
}

void AdMob::SayNoReward() {
  if (uiControl) uiControl->ShowMessage("The video was closed early, so there is no reward");
}

void AdMob::CoinReward_Result_Invoke() { reward_Menu->CoinReward_Command(); }

void AdMob::Game_Result_Continue_Invoke() { game_Result_Menu->Game_Result_Continue_Command(); }

void AdMob::Game_Result_DoubleCoin_Invoke() { game_Result_Menu->Game_Result_DoubleCoin_Command(); }

void AdMob::Register(Registry& r) {
  r.AddAction("AdMob.AdMob_RewardVideo_Set", [this] { AdMob_RewardVideo_Set(); });
  r.AddOp(
      "AdMob.RewardedVideo_Ready_Check",
      [this](const Args&) -> std::optional<Json> { return Json(RewardedVideo_Ready_Check()); },
      "which video network has a rewarded video ready: 1 the first, 2 the second, 0 none");
  r.AddProc(
      "AdMob.RewardedVideo_Show",
      [this](const Args& a) {
        const int k = ArgInt(a, 0);
        if (k < 0 || k > 2) throw ConsoleError("ad_Kind is 0, 1 or 2");
        RewardedVideo_Show(static_cast<ad_Kind>(k));
      },
      "KIND: show a rewarded video for 0 coins, 1 a continue, 2 doubled coins");
  r.AddAction(
      "AdMob.CoinReward_Result_Invoke", [this] { CoinReward_Result_Invoke(); },
      "a watched coin video pays: the reward menu's coin reward");
  r.AddAction(
      "AdMob.Game_Result_Continue_Invoke", [this] { Game_Result_Continue_Invoke(); },
      "a watched continue video pays: the stage goes on where it was lost");
  r.AddAction(
      "AdMob.Game_Result_DoubleCoin_Invoke", [this] { Game_Result_DoubleCoin_Invoke(); },
      "a watched double-coin video pays: the stage's coins are doubled");
  r.BindReadOnly("AdMob.adsKind", [this] { return Json(static_cast<int>(adsKind)); });
  r.BindReadOnly("AdMob.firstShowKind", [this] { return Json(static_cast<int>(firstShowKind)); });
  // Unlike RewardedVideo_Show, a number outside 0 to 2 is ignored here, not refused.
  r.AddProc("AdMob.rewardVideoFinished",
            [this](const Args& a) { rewardVideoFinished(ArgInt(a, 0)); });
  r.AddAction("AdMob.HandleUserEarnedReward", [this] { HandleUserEarnedReward(); });
  r.AddAction("AdMob.HandleRewardedAdClosed", [this] { HandleRewardedAdClosed(); });
  r.AddAction("AdMob.CreateAndLoadRewardedAd", [this] { CreateAndLoadRewardedAd(); });
  // 0 finished, 1 skipped, 2 failed.
  r.AddProc("AdMob.Second_HandleShowResult", [this](const Args& a) {
    const int v = ArgInt(a, 0);
    if (v < 0 || v > 2) throw ConsoleError("a show result is 0, 1 or 2");
    // No kind was captured here, so the overload without one pays for adsKind, the latest request.
    Second_HandleShowResult(static_cast<SecondVideoNetwork::ShowResult>(v));
  });
  // Both ids are read at use: a new app_id counts from the next AdMob_RewardVideo_Set, a new
  // adRewardVideo_id from the next load.
  r.Bind("AdMob.app_id", app_id);
  r.Bind("AdMob.adRewardVideo_id", adRewardVideo_id);
  r.BindReadOnly("AdMob.prepareCount", [this] { return Json(prepareCount); });
}

}  // namespace tl
