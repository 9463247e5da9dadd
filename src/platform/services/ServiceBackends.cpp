#include "platform/services/ServiceBackends.h"

#include <cstdlib>

#include "platform/RegularFile.h"
#include "platform/services/EmbeddedGameServices.h"
#include "platform/services/HttpCouponService.h"
#include "platform/services/RemoteGameServices.h"
#include "platform/services/TokenFile.h"
#include "services/ServiceRules.h"

namespace tl {

std::string LocalPlayerName() {
  for (const char* var : {"TIDELORN_PLAYER_NAME", "USER"})
    if (const char* v = std::getenv(var); v && services::IsValidPlayerName(v)) return v;
  return "Player";
}

namespace {

// False, with the reason in `err`, when the token path holds something that
// cannot be read (a folder, a named pipe, no permission): signing in would
// then make a new account and put its token over the one the player has.
bool TokenReadable(const std::string& path, const std::string& service, std::string* err) {
  std::string why;
  if (!TokenFile(path, service).Unreadable(&why)) return true;
  if (err) *err = "the token file cannot be read (" + why + "), so the services stay off";
  return false;
}

// False, with the reason in `err`, when the store or one of its companion
// files is something other than a plain file: SQLite's own open would wait
// forever on a named pipe there.
bool StorePlain(const std::string& path, std::string* err) {
  std::string why;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"})
    if (!MissingOrRegular(path + suffix, &why)) {
      if (err) *err = "the services store cannot be opened (" + why + ")";
      return false;
    }
  return true;
}

}  // namespace

ServiceBackends MakeServiceBackends(const ServiceSettings& s, MainLoopQueue& mainLoop,
                                    std::unique_ptr<HttpClient> http, std::string* err) {
  ServiceBackends b;
  const std::string name = s.playerName.empty() ? LocalPlayerName() : s.playerName;
  b.http = std::move(http);
  std::string couponUrl = s.couponUrl;
  if (s.services == "none") {
    // No services at all: sign-in fails, coupons only through a set address.
  } else if (s.services.empty() || s.services == "embedded") {
    if (TokenReadable(s.dataDir + "/services-local.token", "embedded", err) &&
        StorePlain(s.dataDir + "/services.sqlite3", err))
      try {
        b.embedded = std::make_unique<EmbeddedGameServices>(
            mainLoop, s.dataDir + "/services.sqlite3", s.dataDir + "/services-local.token", name);
      } catch (const std::exception& ex) {
        if (err) *err = ex.what();
      }
  } else {
    std::string base = s.services;
    while (!base.empty() && base.back() == '/') base.pop_back();
    if (TokenReadable(s.dataDir + "/services.token", base, err))
      b.remote = std::make_unique<RemoteGameServices>(mainLoop, *b.http, base,
                                                      s.dataDir + "/services.token", name);
    if (couponUrl.empty()) couponUrl = base + kCouponPath;
  }
  if (!couponUrl.empty()) b.httpCoupons = std::make_unique<HttpCouponService>(*b.http, couponUrl);
  return b;
}

}  // namespace tl
