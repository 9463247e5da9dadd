// Stage set-up of the stage component: the stage tables and the start (or
// continue) of a stage.
#include <algorithm>
#include <cmath>
#include <string>

#include "aquarium/FishMove.h"
#include "aquarium/FishObject.h"
#include "camera/MainCamera.h"
#include "platform/Physics.h"
#include "stage/Game_Menu.h"
#include "stage/Whale_Game.h"
#include "state/Data.h"

namespace tl {

namespace {

// Given to LevelFishInsert in place of a fish level; it lies far above the levels up to 79 that
// the stage tables pick.
constexpr int kElectricFish = 1000;
constexpr int kItemTypes = 8;

bool ValidStage(int level) {
  return level >= Game_Menu::kFirstStage && level <= Game_Menu::kLastStage;
}

// Gives the player's fish the model of stage level `level`: a clone of that
// level's fish that neither swims nor takes bites, whose collider size the
// player's own collider takes over.
void SetPlayerModel(Whale_Game& w, FishObject& fo, int level) {
  // The old model goes first and the pointer is cleared, so an early return below leaves no
  // dangling pointer.
  if (w.FishModel) w.gameObject().scene().Destroy(w.FishModel);
  w.FishModel = nullptr;
  const auto& templates = fo.LevelFishTemplate_List;
  // Covers a level past the end of the list as well as an empty std::function, which would throw
  // when called.
  if (static_cast<size_t>(level) >= templates.size() || !templates[static_cast<size_t>(level)])
    return;
  SceneObject* model = templates[static_cast<size_t>(level)](Vec3{}, Quat::Identity());
  if (!model) return;
  // The size is copied before the clone's own box is switched off, leaving the player's collider
  // to stand for the whole fish.
  if (auto* box = model->GetComponent<BoxCollider>()) {
    if (w.CollisionBoxObject) {
      w.CollisionBoxObject->size = box->size;
      w.CollisionBoxObject->center = box->center;
    }
    box->enabled = false;
  }
  if (auto* move = model->GetComponent<FishMove>()) move->enabled = false;
  model->tag = "Untagged";
  // Parented before the local transform is reset, since those values are relative to the parent.
  model->SetParent(&w.gameObject());
  model->localPosition = {};
  model->localScale = Vec3::One();
  model->localRotation = Quat::Identity();
  w.FishModel = model;
  // The effects the fish carries are sized in units of its normalised size.
  const Vec3 s = w.CollisionBoxObject ? w.CollisionBoxObject->size : Vec3::One();
  // The geometric mean of height and depth: a box with y 4 and z 9 scales the effects by 6. An
  // empty box falls back to 1, so the effects do not vanish.
  const float root = s.y * s.z > 0 ? std::sqrt(s.y * s.z) : 1.0f;
  SceneObject* holders[4] = {w.Magnet_Effect_Object, w.Defense_Effect_Object_List[0],
                             w.Defense_Effect_Object_List[1], w.Defense_Effect_Object_List[2]};
  for (SceneObject* h : holders)
    if (h) h->localScale = {root, root, root};
}

}  // namespace

// For valid levels this equals (level - 2) / 12 in whole numbers: 13 is still band 0, 14 starts
// band 1, and 74 to 78 form band 6.
int Game_Menu::StageNumGet(int level) {
  if (level < 14) return 0;
  if (level < 26) return 1;
  if (level < 38) return 2;
  if (level < 50) return 3;
  if (level < 62) return 4;
  if (level < 74) return 5;
  return 6;
}

void Game_Menu::GameFishSet(int level, bool gameContinue) {
  if (!ValidStage(level)) return;
  GameLevel = level;
  // Truncates, so levels 2 to 4 give 0, 5 gives 1 and 78 gives 25. Set before the table steps
  // below, which read it.
  GameLevel_3_Unit = static_cast<int>(static_cast<double>(level - 2) / 3.0);
  DataControl->ViewFishRemove();
  Whale_Game* w = whaleGame.ptr();
  // A continue skips this block, so the target, points, coin text, model and size class carry
  // over; the fish and timers further down are set up again either way.
  if (!gameContinue) {
    GameLevelText->text = std::to_string(level);
    GameEatenProgressBar->fillAmount = 0;
    GameEatenProgressBar_Amount = 0;
    GameCoinImgText->text = "";
    GameEatenFish_Total_And_FishCoin_Set(level);
    GameEatenFish_Now = 0;
    if (w) SetPlayerModel(*w, *fishObject, level);
    if (w) w->gameFishLevel = 2;
  }
  if (w) {
    // Runs after the class is settled: 2 for a new attempt, or whatever the interrupted one had
    // grown to.
    w->ScaleSet(fishObject->GameFishScale(w->gameFishLevel));
    w->MoveRight = true;
    w->Whale_Initialization();
    SceneObject& o = w->gameObject();
    o.SetPosition({});
    o.SetRotation(Quat::Identity());
    w->Defense_Effect_Object_Position_Set();
    o.SetActive(true);
    w->Appear_Effect_Start();
  }
  mainCamera->ViewSetting();
  fishObject->GameFishSpeed_Set(level);
  passingFish_FullTime_Set();
  Item_FullTime_List_Set();
  // The level ranges must be set before Create_Random_Fishes draws from them, or the new stage
  // would get the fish of the previous one.
  Fish_Random_Kind_Set();
  Create_Random_Fishes();
  Elec_Fish_Count_Set();
}

void Game_Menu::GameEatenFish_Total_And_FishCoin_Set(int level) {
  if (!ValidStage(level)) return;
  const int b = StageNumGet(level);
  GameEatenFish_Total = b == 0 ? 200 : 210 + 10 * b;
  // A larger target lowers the value per fish, while level and band raise it. Level 39 is band 3
  // with target 240: (350 + 500 + 900) / 240 * 2 is 14.58, cut to 14.
  const float v =
      ((static_cast<float>(level) / 78.0f * 700.0f + 500.0f) + static_cast<float>(b) * 300.0f) /
      static_cast<float>(GameEatenFish_Total) * 2.0f;
  fishObject->GameFishCoinValueList_Set(static_cast<int>(v));
}

void Game_Menu::Fish_Random_Kind_Set() {
  const int L = GameLevel;
  Random_0_low = 0;
  // Small fish range from 0 to one below the stage level, capped at 73. Stage 10 gets small 0 to
  // 9, medium 12 and big 13; the cases for 76 to 78 keep the larger fish from passing level 79.
  Random_0_high = L <= 75 ? std::min(L - 1, 73) : 73;
  int medium, big;
  switch (L) {
    case 76:
      medium = 77, big = 78;
      break;
    case 77:
      medium = 78, big = 79;
      break;
    case 78:
      medium = 77, big = 79;
      break;
    default:
      medium = L + 2, big = L + 3;
      break;
  }
  Random_2_low = Random_2_high = medium;
  Random_4_low = Random_4_high = big;
}

void Game_Menu::Create_Random_Fishes() {
  const int L = GameLevel, u = GameLevel_3_Unit;
  struct Row {
    int S, M, B;
  };
  // The first matching row wins, so levels 2 to 6 are settled before the three-level unit counts.
  // The unit limits 3, 7, 15, 19 and 23 end at levels 13, 25, 49, 61 and 73, which are also band
  // ends.
  Row r;
  if (L <= 3)
    r = {23, 3, 1};
  else if (L <= 6)
    r = {22, 4, 1};
  else if (u <= 3)
    r = {20, 4, 2};
  else if (u <= 7)
    r = {17, 4, 2};
  else if (u <= 15)
    r = {17, 5, 2};
  else if (u <= 19)
    r = {17, 6, 2};
  else if (u <= 23)
    r = {17, 6, 3};
  else
    r = {17, 7, 3};
  Fish_Count_S = r.S, Fish_Count_M = r.M, Fish_Count_B = r.B;
  Random& rnd = ctx_.engine.random;
  // Each fish draws its level separately, so duplicates are normal; medium and big ranges hold a
  // single level.
  for (int i = 0; i < Fish_Count_S; ++i)
    fishObject->LevelFishInsert(rnd.RangeInt(Random_0_low, Random_0_high), 1, true);
  for (int i = 0; i < Fish_Count_M; ++i)
    fishObject->LevelFishInsert(rnd.RangeInt(Random_2_low, Random_2_high), 3, true);
  for (int i = 0; i < Fish_Count_B; ++i)
    fishObject->LevelFishInsert(rnd.RangeInt(Random_4_low, Random_4_high), 5, true);
}

void Game_Menu::Elec_Fish_Count_Set() {
  const int L = GameLevel;
  // Unit 24 starts at level 74. Below that the count cycles through 0 to 4: level 6 has four, 7
  // none, 8 one. The test for L <= 2 also keeps the remainder from going negative before a stage
  // is set.
  if (GameLevel_3_Unit >= 24)
    Fish_Count_Elec = 4;
  else
    Fish_Count_Elec = L <= 2 ? 0 : (L - 2) % 5;
  for (int i = 0; i < Fish_Count_Elec; ++i) fishObject->LevelFishInsert(kElectricFish, 1, true);
}

void Game_Menu::passingFish_FullTime_Set() {
  const int u = GameLevel_3_Unit;
  float t;
  if (u >= 24)
    t = 10;
  else if (u == 0)
    t = -1;
  else {
    // Indexed by the level's remainder: 5 gives 20, 6 gives 15, 7 gives 10 and 8 gives -1.
    static const float kByMod4[4] = {-1, 20, 15, 10};
    t = kByMod4[GameLevel % 4];
  }
  whaleGame->passingFish_FullTime = t;
  whaleGame->passingFish_LeftTime = t;
}

void Game_Menu::Item_FullTime_List_Set() {
  auto& full = whaleGame->Item_FullTime_List;
  auto& left = whaleGame->Item_LeftTime_List;
  // Refilling both lists drops the previous stage's times. Levels 2 to 4 keep 35 for items 1 to 7;
  // item 0 gets 20 in every stage.
  full.assign(kItemTypes, 35);
  left.assign(kItemTypes, -1);
  if (GameLevel_3_Unit != 0) {
    static const float kFull[kItemTypes] = {20, 110, 110, 110, 45, 40, 220, 70};
    for (int i = 1; i < kItemTypes; ++i) full[static_cast<size_t>(i)] = kFull[i];
  }
  full[0] = 20;
  Random& rnd = ctx_.engine.random;
  // A random first wait between 5 and the item's full time keeps the items from falling due
  // together; item 6 may start anywhere from 5 to 220 in later stages.
  for (size_t i = 0; i < full.size(); ++i)
    if (full[i] > 0) left[i] = rnd.Range(5, full[i]);
}

}  // namespace tl
