// The game services of every run mode: what --services and the environment
// choose, with libcurl for HTTP.
#include <cstdio>
#include <cstdlib>

#include "app/BackendFactory.h"
#include "platform/desktop/DesktopApplication.h"
#include "platform/http/CurlHttpClient.h"
#include "state/GameConfig.h"

namespace tl {

void BackendFactory::OpenServices(const GameOptions& options, Backends& out) {
  ServiceSettings s;
  s.dataDir = options.dataDir.empty() ? DesktopApplication::DefaultDataDir() : options.dataDir;
  s.services = options.services;
  if (s.services.empty())
    if (const char* v = std::getenv("TIDELORN_SERVICES"); v && *v) s.services = v;
  s.couponUrl = GameConfig::FromEnvironment().CouponServiceURL;
  CurlHttpOptions http;
  http.allowPlainHttp = options.allowPlainHttp;
  out.services = [s, http](MainLoopQueue& mainLoop) {
    std::string err;
    ServiceBackends b =
        MakeServiceBackends(s, mainLoop, std::make_unique<CurlHttpClient>(mainLoop, http), &err);
    // A store that cannot be opened (another program's file, say) or a token
    // file that cannot be read is left as it is and the game runs without
    // services: said always, in one line.
    if (!err.empty())
      std::fprintf(stderr, "tidelorn: game services unavailable: %s\n", err.c_str());
    return b;
  };
}

}  // namespace tl
