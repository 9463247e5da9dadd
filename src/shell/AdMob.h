#pragma once
// Rewarded video from two networks: the first preloads one rewarded ad at a
// time; the second serves a named placement and is asked only when the first
// has nothing loaded. A network that is not plugged in has no video, as a
// device without ad fill; the offers that need a video then stay hidden.
//
// A network never pays a reward itself: the reward command of the video's
// purpose is scheduled by name and runs on the main loop 0.01 s later.
#include <functional>
#include <string>

#include "platform/Link.h"
#include "platform/Scene.h"
#include "platform/VideoNetwork.h"
#include "state/GameContext.h"

namespace tl {

class Reward_Menu;
class Game_Result_Menu;
class UI_Control;

// The purpose of a rewarded video.
enum class ad_Kind { CoinReward = 0, Game_Result_Continue = 1, Game_Result_DoubleCoin = 2 };

class AdMob : public Component {
 public:
  explicit AdMob(GameContext& ctx) : ctx_(ctx) {}
  static constexpr const char* kPlacement = "rewardedVideo";

  Link<Reward_Menu> reward_Menu{this, "AdMob.reward_Menu"};
  Link<Game_Result_Menu> game_Result_Menu{this, "AdMob.game_Result_Menu"};
  Link<UI_Control> uiControl{this,
                             "AdMob.uiControl"};  // says when a video closed early pays nothing
  // The video networks are outside services a platform may not have, so
  // these stay plain pointers: none means never loaded, never ready.
  FirstVideoNetwork* firstNetwork = nullptr;
  SecondVideoNetwork* secondNetwork = nullptr;
  ad_Kind adsKind = ad_Kind::CoinReward;  // purpose of the latest show request
  // Purpose of the first network's video on show: its reward pays for that
  // show, whatever was asked for since.
  ad_Kind firstShowKind = ad_Kind::CoinReward;
  std::string app_id, adRewardVideo_id;
  int prepareCount = 0;  // how often the videos were prepared
  // Whether a video covers the screen now; the back key is the video's then.
  std::function<bool()> VideoShowing;

  // Start-up: initialises the first network and loads its first video.
  void AdMob_RewardVideo_Set();
  void CreateAndLoadRewardedAd();
  // 1: the first network has a video loaded; 2: else the second is ready; 0.
  int RewardedVideo_Ready_Check() const;
  // Whether the second network alone has its placement ready.
  bool Second_IsReady() const;
  // Shows a video for `kind`; nothing when neither network has one.
  void RewardedVideo_Show(ad_Kind kind);
  // Schedules the reward command of `kind`.
  void rewardVideoFinished(ad_Kind kind);
  // Same for a kind by number; numbers outside ad_Kind schedule nothing.
  void rewardVideoFinished(int kind);
  void HandleUserEarnedReward();
  void HandleRewardedAdClosed();
  // The second network's result for a show asked for `kind`.
  void Second_HandleShowResult(SecondVideoNetwork::ShowResult result, ad_Kind kind);
  void Second_HandleShowResult(SecondVideoNetwork::ShowResult result) {
    Second_HandleShowResult(result, adsKind);
  }
  // The reward commands, run by name on the main loop.
  void CoinReward_Result_Invoke();
  void Game_Result_Continue_Invoke();
  void Game_Result_DoubleCoin_Invoke();

  void Register(Registry& r);

 private:
  GameContext& ctx_;

 private:
  void SayNoReward();
  bool firstShowing_ = false, firstEarned_ = false;  // the first network's video on show
};

}  // namespace tl
