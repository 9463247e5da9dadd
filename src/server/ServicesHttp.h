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
  // Take the client address for the coupon limit from the last entry of
  // X-Forwarded-For (only behind a reverse proxy that sets it).
  bool trustForwardedFor = false;
};

// Mounts the routes; `core` and `limiter` must outlive the server.
void MountServices(httplib::Server& server, services::ServicesCore& core,
                   services::AttemptLimiter& limiter, HttpOptions options = {});

// Parses a coupon request body: exactly one field `num` whose URL-decoded
// value is a coupon number (ParseCouponNumber). Anything else is malformed.
std::optional<int32_t> ParseCouponForm(const std::string& body);

}  // namespace tl::server
