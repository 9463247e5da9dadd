#include "stage/Game_Result_Menu.h"

#include <string>

#include "stage/Game_Menu.h"

namespace tl {

namespace {
// 32-bit tally arithmetic that wraps instead of overflowing.
int WrapAdd32(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
}  // namespace

void Game_Result_Menu::Game_Result_Initialization() {
  GameCompletion_Check = false;
  if (ctx_.data.GameContinuePlay) {
    GameContinueEnable_Check = false;
    return;
  }
  GameContinueEnable_Check = true;
  for (int& v : FishCount_int_List) v = 0;
  for (int& v : FishValue_int_List) v = 0;
  for (int& v : BottleValue_int_List) v = 0;
  GameResultCoinValue = 0;
}

void Game_Result_Menu::PlusValueSet(int gameFishLevel, int CoinValue) {
  if (gameFishLevel > 99) {
    // Bottle kinds are 0..3; anything else adds its coins without a kind.
    ListIndex = gameFishLevel - 100;
    if (ListIndex >= 0 && ListIndex < 4)
      BottleValue_int_List[ListIndex] = WrapAdd32(BottleValue_int_List[ListIndex], CoinValue);
  } else {
    ListIndex = gameFishLevel < 2 ? 0 : gameFishLevel == 3 ? 1 : 2;
    FishCount_int_List[ListIndex] = WrapAdd32(FishCount_int_List[ListIndex], 1);
    FishValue_int_List[ListIndex] = WrapAdd32(FishValue_int_List[ListIndex], CoinValue);
  }
  GameResultCoinValue = WrapAdd32(GameResultCoinValue, CoinValue);
  if (gameMenu && gameMenu->GameCoinImgText)
    gameMenu->GameCoinImgText->text = std::to_string(GameResultCoinValue);
}

void Game_Result_Menu::Register(Registry& r) {
  RegisterMenu(r, "Game_Result_Menu", this);
  r.AddAction("Game_Result_Menu.Game_Result_Menu_Open", [this] { Game_Result_Menu_Open(); });
  r.AddAction("Game_Result_Menu.Game_Result_Menu_Close", [this] { Game_Result_Menu_Close(); });
  r.AddObject("Game_Result_Menu.ResultCoin_View", [this] { return ResultCoin_View; });
  r.Bind("Game_Result_Menu.GameResultCoinValue", GameResultCoinValue);
  r.Bind("Game_Result_Menu.GameCompletion_Check", GameCompletion_Check);
  r.Bind("Game_Result_Menu.GameContinueEnable_Check", GameContinueEnable_Check);
  r.Bind("Game_Result_Menu.ListIndex", ListIndex);
  auto list = [](const int* v, int n) {
    Json a = Json::array();
    for (int i = 0; i < n; ++i) a.push_back(v[i]);
    return a;
  };
  r.BindReadOnly("Game_Result_Menu.FishCount_int_List",
                 [this, list] { return list(FishCount_int_List, 3); });
  r.BindReadOnly("Game_Result_Menu.FishValue_int_List",
                 [this, list] { return list(FishValue_int_List, 3); });
  r.BindReadOnly("Game_Result_Menu.BottleValue_int_List",
                 [this, list] { return list(BottleValue_int_List, 4); });
  r.AddAction("Game_Result_Menu.Game_Result_Initialization",
              [this] { Game_Result_Initialization(); });
  r.AddProc("Game_Result_Menu.PlusValueSet",
            [this](const Args& a) { PlusValueSet(ArgInt(a, 0), ArgInt(a, 1)); });
}

}  // namespace tl
