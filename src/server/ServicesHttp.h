#pragma once
// The game services over HTTP: the routes of tidelorn-server, mounted on a
// cpp-httplib server. Bodies are JSON except for the coupon route, which
// speaks the coupon host's form-and-integer protocol.
//
//   POST /v1/signin                         {"name"} -> {"token", "player"}
//   GET  /v1/me                             -> {"player"}
//   POST /v1/leaderboards/BOARD/scores      {"score"} -> {"best", "unlocked"}
//   GET  /v1/leaderboards/BOARD?top=N       -> {"board", "players", "top", "own"}
//   GET  /v1/achievements                   -> {"achievements"}
//   GET  /v1/status (or POST)               -> {"service", "version"}
//   GET  /v1/savedgames, POST /v1/savedgames/NAME/open|commit|delete,
//   GET  /v1/savedgames/NAME                the account's saved-game slots
//   POST /Velmora/SpendCoupon.php           num=NUMBER -> one decimal integer
//
// Every route but the coupon and the status needs "Authorization: Bearer
// TOKEN" and acts on that token's account only.
#include <cstdint>
#include <optional>
#include <string>

#include "services/RateLimiter.h"
#include "services/ServicesCore.h"

namespace httplib {
class Server;
struct Request;
}  // namespace httplib

namespace tl::server {

struct HttpOptions {
  // Take the client address for the attempt budgets from the last entry of
  // the last X-Forwarded-For line, the one the proxy added (only behind a
  // reverse proxy that sets it).
  bool trustForwardedFor = false;
};

// The attempt budgets the routes draw on; they must outlive the server.
struct Budgets {
  services::AttemptBudget& failedCoupons;
  services::AttemptBudget& signIns;
};

// Mounts the routes; `core` must outlive the server.
void MountServices(httplib::Server& server, services::ServicesCore& core, Budgets budgets,
                   HttpOptions options = {});

// The address the budgets are kept for: the peer's, or the proxy's last
// hop with `trustForwardedFor` when it is an address.
std::string ClientAddress(const httplib::Request& req, const HttpOptions& options);

// Parses a coupon request body: exactly one field `num` whose URL-decoded
// value is a coupon number (ParseCouponNumber). Anything else is malformed.
std::optional<int32_t> ParseCouponForm(const std::string& body);

}  // namespace tl::server
