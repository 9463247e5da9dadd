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

void Game_Menu::GameEatenProgressBar_Set(int, int) {
  // Points, growth and the stage end are filled in with the stage progress;
  // until then an arrival is only counted.
  ++eatenReports;
}

void Game_Menu::Register(Registry& r) {
  r.AddAction("Game_Menu.FirstSetting", [this] { FirstSetting(); });
  r.Bind("Game_Menu.eatenReports", eatenReports);
  r.AddProc("Game_Menu.GameEatenProgressBar_Set",
            [this](const Args& a) { GameEatenProgressBar_Set(ArgInt(a, 0), ArgInt(a, 1)); });
}

}  // namespace tl
