// The game services client's set-up at start-up.
#include "platform/GameServices.h"
#include "state/Data.h"

namespace tl {

void Data::GooglePlayGameSet() {
  GameServices* gs = ctx_.engine.gameServices;
  if (!gs) return;
  GameServicesConfig config;
  config.savedGames = true;
  gs->Initialize(config);
  gs->SetDebugLog(false);
  gs->Activate();
  gs->SignIn(nullptr);  // the result is not needed here
}

}  // namespace tl
