// Stage progress of the stage component: points, growth, the win, and the
// console names of the stage set-up and progress.
#include "aquarium/FishObject.h"
#include "platform/Store.h"
#include "stage/Game_Menu.h"
#include "stage/Game_Result_Menu.h"
#include "stage/Whale_Game.h"
#include "state/Data.h"

namespace tl {

namespace {
// Create_Random_Fishes passes 1, 3 and 5 for its small, medium and big fish, and those numbers
// earn 2, 3 and 4 points here. A number without its own case earns 4.
int PointsOf(int sizeClass) {
  switch (sizeClass) {
    case 0:
      return 1;
    case 1:
      return 2;
    case 3:
      return 3;
    default:
      return 4;
  }
}
}  // namespace

void Game_Menu::GameEatenProgressBar_Set(int gameFishLevel, int CoinValue) {
  // A fish still on its way into the mouth when the stage ended earns nothing;
  // neither does one arriving before any stage was set up.
  if (gameResultMenu->ActiveStateGet()) return;
  if (GameEatenFish_Total <= 0) return;
  gameResultMenu->PlusValueSet(gameFishLevel, CoinValue);
  PlusValue = PointsOf(gameFishLevel);
  GameEatenFish_Now += PlusValue;
  // The casts avoid an integer division, which would stay 0 until the target is reached; the guard
  // above keeps the divisor positive. Three points towards a target of 200 give 0.015.
  GameEatenProgressBar_Amount =
      static_cast<float>(GameEatenFish_Now) / static_cast<float>(GameEatenFish_Total);
  GameEatenProgressBar->fillAmount = GameEatenProgressBar_Amount;
  DataRecord& d = ctx_.data;
  Whale_Game* w = whaleGame.ptr();
  // Stores the class along with applying its scale, because GameFishSet rescales from the stored
  // class on a continue. Without a linked fish the points still count.
  auto grow = [&](int sizeClass) {
    if (!w) return;
    w->gameFishLevel = sizeClass;
    w->ScaleSet(fishObject->GameFishScale(sizeClass));
    w->Defense_Effect_Object_Set();
    w->Appear_Effect_Start();
  };
  // Tested from the top, so a call has at most one outcome. With a target of 200 the fish grows at
  // 60 and 130 points and wins at 200; the limits sit just under 0.3 and 0.65 to absorb float
  // rounding.
  if (GameEatenProgressBar_Amount >= 1) {
    gameResultMenu->GameCompletion_Check = true;
    // Winning an earlier stage again leaves the saved level alone. Winning 78 as the final level
    // stores 79, and the first test then stops further increases.
    if (d.GameFinalFishLevel <= 78 && d.GamePlayFishLevel >= d.GameFinalFishLevel) {
      d.GameFinalFishLevel += 1;
      ctx_.engine.store->SetInt("GameFinalFishLevel", d.GameFinalFishLevel);
    }
    Game_Result_Menu_Open();
  } else if (GameEatenProgressBar_Amount >= 0.64999f) {
    // The class test keeps a growth step from repeating with every later fish; a new attempt
    // starts at class 2.
    if (w && w->gameFishLevel <= 5) grow(6);
  } else if (GameEatenProgressBar_Amount >= 0.29999f) {
    if (w && w->gameFishLevel <= 3) grow(4);
  }
}

void Game_Menu::RegisterStage(Registry& r) {
  BindMembers(r, "Game_Menu", *this,
              {TL_FIELD(Game_Menu, GameLevel), TL_FIELD(Game_Menu, GameLevel_3_Unit),
               TL_FIELD(Game_Menu, GameEatenProgressBar_Amount), TL_FIELD(Game_Menu, PlusValue),
               TL_FIELD(Game_Menu, GameEatenFish_Total), TL_FIELD(Game_Menu, GameEatenFish_Now),
               TL_FIELD(Game_Menu, Random_0_low), TL_FIELD(Game_Menu, Random_0_high),
               TL_FIELD(Game_Menu, Random_2_low), TL_FIELD(Game_Menu, Random_2_high),
               TL_FIELD(Game_Menu, Random_4_low), TL_FIELD(Game_Menu, Random_4_high),
               TL_FIELD(Game_Menu, Fish_Count_S), TL_FIELD(Game_Menu, Fish_Count_M),
               TL_FIELD(Game_Menu, Fish_Count_B), TL_FIELD(Game_Menu, Fish_Count_Elec)});
  // The getters read through this when queried, so the component must outlive its registry
  // entries.
  r.BindReadOnly("Game_Menu.vectorZero", [this] { return Vec3Json(vectorZero); });
  r.BindReadOnly("Game_Menu.GameEatenProgressBar.fillAmount",
                 [this] { return FloatJson(GameEatenProgressBar->fillAmount); });
  r.BindReadOnly("Game_Menu.GameLevelText", [this] { return Json(GameLevelText->text); });
  r.BindReadOnly("Game_Menu.GameCoinImgText", [this] { return Json(GameCoinImgText->text); });
  // Changes the target and the coin values alone; points already earned stay, and the bar is
  // recomputed when the next fish arrives.
  r.AddProc("Game_Menu.GameEatenFish_Total_And_FishCoin_Set",
            [this](const Args& a) { GameEatenFish_Total_And_FishCoin_Set(ArgInt(a, 0)); });
  // The table steps work from GameLevel and GameLevel_3_Unit as the last GameFishSet left them.
  BindActions(
      r, "Game_Menu", *this,
      {TL_ACTION(Game_Menu, Fish_Random_Kind_Set), TL_ACTION(Game_Menu, Create_Random_Fishes),
       TL_ACTION(Game_Menu, Elec_Fish_Count_Set), TL_ACTION(Game_Menu, passingFish_FullTime_Set),
       TL_ACTION(Game_Menu, Item_FullTime_List_Set), TL_ACTION(Game_Menu, SetAndActiveTrue),
       TL_ACTION(Game_Menu, SetActiveFalse)});
  r.AddOp("Game_Menu.ActiveStateGet",
          [this](const Args&) -> std::optional<Json> { return Json(ActiveStateGet()); });
  r.AddProc("Game_Menu.GameEatenProgressBar_Set",
            [this](const Args& a) { GameEatenProgressBar_Set(ArgInt(a, 0), ArgInt(a, 1)); });
}

}  // namespace tl
