/*
 * Builds the configuration by starting from the defaults written in the struct and letting
 * environment variables replace them one field at a time.
 */
#include "state/GameConfig.h"

#include <cstdlib>

namespace tl {

GameConfig GameConfig::FromEnvironment() {
  GameConfig c;
  auto take = [](const char* var, std::string& field) {
    // A variable set to the empty string counts as unset, so the default stays.
    if (const char* v = std::getenv(var); v && *v) field = v;
  };
  take("TIDELORN_GOOGLEPLAYURL", c.GooglePlayURL);
  take("TIDELORN_GOOGLEPLAYMARKETURL", c.GooglePlayMarketURL);
  take("TIDELORN_COUPONSERVICEURL", c.CouponServiceURL);
  take("TIDELORN_RECOMMENDLINK0", c.RecommendLink0);
  take("TIDELORN_RECOMMENDLINK1", c.RecommendLink1);
  take("TIDELORN_RECOMMENDLINK10", c.RecommendLink10);
  take("TIDELORN_VIDEOAPPID", c.VideoAppId);
  take("TIDELORN_VIDEOREWARDEDUNITID", c.VideoRewardedUnitId);
  take("TIDELORN_SECONDVIDEOGAMEID", c.SecondVideoGameId);
  c.video = VideoSettings::FromEnvironment();
  return c;
}

}  // namespace tl
