#pragma once
// The outside-services backends of one run: embedded (the default, in
// process on the data folder) or a tidelorn-server at an address; and the
// coupon host, which is the chosen services' own unless its address is set.
#include <functional>
#include <memory>
#include <string>

#include "platform/CouponService.h"
#include "platform/GameServices.h"
#include "platform/HttpClient.h"
#include "platform/MainLoopQueue.h"
#include "platform/services/EmbeddedGameServices.h"

namespace tl {

struct ServiceSettings {
  std::string dataDir;
  // "" or "embedded": in process; "none": no services; else the server's
  // base address ("https://services.example.org").
  std::string services;
  std::string couponUrl;   // "": the services' own coupon route
  std::string playerName;  // "": from the environment
};

struct ServiceBackends {
  std::unique_ptr<HttpClient> http;
  std::unique_ptr<EmbeddedGameServices> embedded;
  std::unique_ptr<GameServices> remote;
  std::unique_ptr<CouponService> httpCoupons;  // when coupons go to an address

  // What the game reaches; none when unavailable.
  GameServices* games() const { return embedded ? embedded.get() : remote.get(); }
  CouponService* coupons() const {
    return httpCoupons ? httpCoupons.get() : static_cast<CouponService*>(embedded.get());
  }
};

// The path of the coupon route on a services server.
inline constexpr const char* kCouponPath = "/Velmora/SpendCoupon.php";

// Builds the backends around `http` (the run's HTTP client, answering on
// `mainLoop`); a store that cannot be opened leaves no game services and says
// why in `err`.
ServiceBackends MakeServiceBackends(const ServiceSettings& s, MainLoopQueue& mainLoop,
                                    std::unique_ptr<HttpClient> http, std::string* err);

// Makes a run's services once the game's main loop exists.
using ServicesMaker = std::function<ServiceBackends(MainLoopQueue& mainLoop)>;

// The local player's name: $TIDELORN_PLAYER_NAME, else $USER, else
// "Player", whichever first is a valid name.
std::string LocalPlayerName();

}  // namespace tl
