// The aquarium view operations of the game state component: rebuilding the
// player's aquarium from the owned counts (with the coin and fish counters),
// and clearing it.
#include "aquarium/FishMove.h"
#include "aquarium/FishObject.h"
#include "camera/MainCamera.h"
#include "stage/LuckyItem.h"
#include "stage/PassFishInsertImage.h"
#include "stage/Whale_Game.h"
#include "state/Data.h"

namespace tl {

namespace {
// Owned counts come from the store and the cloud record unchecked; a damaged
// record of millions of fish must not stall start-up. No real tank comes
// near this.
constexpr int kMaxAquariumFish = 1000;
}  // namespace

void Data::DataCommand() {
  AquariumViewSet();
  fishObject->FishCoinUI_Set();
  fishObject->FishCountUI_Set();
}

void Data::AquariumViewSet() {
  ctx_.data.GamePlaying = false;
  ViewFishRemove();
  // The framing sets the limits within which the fish are placed.
  mainCamera->ViewSetting();
  const auto& counts = ctx_.data.FishLevelCount_List;
  int shown = 0;
  for (int level = 0; level < kFishLevelCount && level < static_cast<int>(counts.size()); ++level)
    for (int n = 0; n < counts[static_cast<size_t>(level)] && shown < kMaxAquariumFish;
         ++n, ++shown)
      fishObject->LevelFishInsert(level, 1, true);
}

void Data::ViewFishRemove() {
  for (size_t i = 0; i < fishObject->LevelFish_List.size(); ++i) {
    SceneObject* o = fishObject->LevelFish_List[i];
    if (!o->activeSelf()) continue;
    o->SetActive(false);
    FishMove* m = fishObject->LevelFishMove_List[i];
    m->Elec_Particle_Remove();
    m->Catched_Particle_Remove();
    m->beEatenIng = false;
  }
  for (PassingFish*& slot : whaleGame->DefencePassingFish_List) slot = nullptr;
  for (SceneObject* o : fishObject->PassFish_List)
    if (o->activeSelf()) o->SetActive(false);
  for (LuckyItem* item : fishObject->LuckyItemClassList)
    if (item->ActiveSelf()) item->Remove();
  fishObject->passFishInsertImage->Remove();
}

}  // namespace tl
