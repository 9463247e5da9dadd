// The aquarium view operations of the game state component: rebuilding the
// player's aquarium from the owned counts, and clearing it.
#include "state/Data.h"

namespace tl {

void Data::AquariumViewSet() { ctx_.data.GamePlaying = false; }

void Data::ViewFishRemove() {}

}  // namespace tl
