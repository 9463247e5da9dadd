#pragma once
// Values that identify outside services. They are settings of the build, not
// of the player; each can be replaced by an environment variable of the same
// name in upper case with a TIDELORN_ prefix (TIDELORN_GOOGLEPLAYURL).
#include <string>

#include "platform/VideoSettings.h"

namespace tl {

struct GameConfig {
  std::string GooglePlayURL = "https://play.google.com/store/apps/details?id=com.tidelorn.game";
  std::string GooglePlayMarketURL = "market://details?id=com.tidelorn.game";
  // The coupon host's whole address; empty: the game services' own coupons.
  std::string CouponServiceURL;
  // Store pages of three other titles, shown by the quit confirmation.
  std::string RecommendLink0 = "market://details?id=com.tidelorn.brookvale";
  std::string RecommendLink1 = "market://details?id=com.tidelorn.skyharbor";
  std::string RecommendLink10 = "market://details?id=com.tidelorn.emberlight";

  // The first video network's application id and rewarded unit id.
  std::string VideoAppId = "tidelorn-desktop";
  std::string VideoRewardedUnitId = "tidelorn-rewarded-coins";
  std::string SecondVideoGameId = "tidelorn-desktop-2";  // the second network's game id
  // The stand-in video networks (TIDELORN_VIDEO and friends, see there).
  VideoSettings video;

  static GameConfig FromEnvironment();
};

}  // namespace tl
