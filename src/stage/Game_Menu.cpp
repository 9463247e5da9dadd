#include "stage/Game_Menu.h"

#include "state/Data.h"
#include "state/FishLevelTables.h"

namespace tl {

void Game_Menu::FirstSetting() {
  if (!DataControl) return;
  FishLevelTables t = ComputeFishLevelTables();
  DataControl->FishLevelPermission_Total_List = std::move(t.unlockCount);
  DataControl->FishLevel_UnLock_Value_List = std::move(t.unlockPrice);
  DataControl->FishLevel_Add_Value_List = std::move(t.fishPrice);
}

void Game_Menu::Register(Registry& r) {
  r.AddAction("Game_Menu.FirstSetting", [this] { FirstSetting(); });
}

}  // namespace tl
