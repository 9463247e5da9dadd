/*
 * Keeps the running stage's tally and turns it into the result menu once the stage ends.
 * Game_Result_Initialization clears or keeps the tally depending on GameContinuePlay, PlusValueSet
 * grows it, and Game_Result_Menu_Open displays it with the video offers. GameResultCoinValue is
 * the amount the OK handler pays, so a doubling has to arrive before OK is pressed. The ways back
 * into a stage write GameContinuePlay, and for the next stage also GamePlayFishLevel, in the
 * shared data record before they open the effect menu.
 */
#include "stage/Game_Result_Menu.h"

#include <climits>

#include "aquarium/FishObject.h"
#include "shell/AdMob.h"
#include "shell/Reward_Menu.h"
#include "shell/UI_Control.h"
#include "stage/Game_Menu.h"
#include "stage/PassFishInsertImage.h"
#include "state/CalledByName.h"
#include "state/Data.h"
#include "state/Sound_Control.h"

namespace tl {

namespace {

// Both setters ignore a null target, so a scene without one of these objects or texts skips that
// step instead of crashing.
void SetActive(SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}
void SetText(UiText* t, const std::string& s) {
  if (t) t->text = s;
}
// Shows `value` in `t` when it is above 0, hides the text otherwise.
void ShowIfPositive(UiText* t, int value) {
  if (!t) return;
  t->gameObject().SetActive(value > 0);
  if (value > 0) t->text = std::to_string(value);
}
// Coin tallies stop at the largest int instead of overflowing.
int SatAdd(int a, int b) {
  // The sum is formed in long long because an int sum would already have overflowed before it
  // could be compared. For example, 2147483647 + 1 gives 2147483647 here.
  const long long s = static_cast<long long>(a) + b;
  return s > INT_MAX ? INT_MAX : (s < INT_MIN ? INT_MIN : static_cast<int>(s));
}

}  // namespace

void Game_Result_Menu::Game_Result_Initialization() {
  // Cleared for a continued stage too, because that stage has not been won yet.
  GameCompletion_Check = false;
  // A continued stage leaves early with its fish, bottle and coin tallies intact, so the final
  // result covers both attempts. Clearing GameContinueEnable_Check keeps the next result from
  // offering another continue.
  if (ctx_.data.GameContinuePlay) {
    GameContinueEnable_Check = false;
    return;
  }
  GameContinueEnable_Check = true;
  FishCount_int_List.fill(0);
  FishValue_int_List.fill(0);
  BottleValue_int_List.fill(0);
  GameResultCoinValue = 0;
}

void Game_Result_Menu::PlusValueSet(int gameFishLevel, int CoinValue) {
  // Values from 100 up encode a bottle: 102 becomes bottle 2. The range check comes before any
  // write, so a rejected bottle changes neither ListIndex nor the coin total.
  if (gameFishLevel > 99) {
    const int bottle = gameFishLevel - 100;
    // Only the four bottles exist; anything else counts for nothing.
    if (bottle < 0 || bottle >= static_cast<int>(BottleValue_int_List.size())) return;
    ListIndex = bottle;
    BottleValue_int_List[ListIndex] = SatAdd(BottleValue_int_List[ListIndex], CoinValue);
  } else {
    // Picks the tally slot: values below 2 go to slot 0, 3 goes to slot 1, and the rest, 2
    // included, go to slot 2.
    ListIndex = gameFishLevel < 2 ? 0 : (gameFishLevel == 3 ? 1 : 2);
    FishCount_int_List[ListIndex] = SatAdd(FishCount_int_List[ListIndex], 1);
    FishValue_int_List[ListIndex] = SatAdd(FishValue_int_List[ListIndex], CoinValue);
  }
  // Fish and bottles share this one total. It is kept separately from the per-kind lists, so a new
  // kind of income has to be added to both.
  GameResultCoinValue = SatAdd(GameResultCoinValue, CoinValue);
  if (gameMenu->GameCoinImgText)
    gameMenu->GameCoinImgText->text = std::to_string(GameResultCoinValue);
}

void Game_Result_Menu::Game_Result_Menu_Open() {
  const DataRecord& d = ctx_.data;
  // Both buttons start hidden and Side_Btn_Active_Set shows them 0.9 seconds later. That call does
  // not look at whether an offer is on; the offer images further down decide that.
  SetActive(Continue_Btn, false);
  SetActive(DoubleCoinValue_Btn, false);
  ctx_.engine.scheduler.Invoke(by_name::kSide_Btn_Active_Set, 0.9f);
  sound->CommonMusic_Play(4.1f);
  // The passing-fish warning sign belongs to the stage; it goes with it.
  fishObject->passFishInsertImage->Remove();

  // The button needs a higher level that the player may reach and that exists. With
  // GameFinalFishLevel 5 it shows on level 4 but not on level 5, and it stays hidden on
  // kMaxStageLevel.
  SetActive(NextLevelPlay_Btn, d.GamePlayFishLevel < d.GameFinalFishLevel &&
                                   d.GamePlayFishLevel <= Game_Menu::kMaxStageLevel - 1);
  const std::string level = std::to_string(d.GamePlayFishLevel);
  // Both branches set all three images, because the menu object is reused and may still show the
  // opposite outcome of an earlier stage.
  if (GameCompletion_Check) {
    SetActive(CompleteImage, true);
    SetActive(LevelNumImage, true);
    SetText(Level_Text, level);
    SetActive(GameOverImage, false);
    sound->Completion_true_Play();
  } else {
    SetText(GameOverLevelText, level);
    SetActive(CompleteImage, false);
    SetActive(LevelNumImage, false);
    SetActive(GameOverImage, true);
    sound->Completion_false_Play();
  }
  // Puts the menu back on its first page. GameResult_OK_Btn_OnClick pays only while
  // ResultCoin_View is active, so without this line the next result could not be paid out.
  SetActive(ResultCoin_View, true);
  SetActive(DoubleValueImage, false);
  SetActive(Reselect_View, false);
  ShowTally();

  // The offers show when the second network's placement is ready; the
  // buttons themselves then take a video from either network.
  if (adMob->Second_IsReady()) {
    // Doubling nothing is no offer.
    SetActive(Double_Image, GameResultCoinValue > 0);
    // Continuing needs a lost stage that has not been continued before; a won stage can only offer
    // doubling.
    SetActive(Continue_Image, !GameCompletion_Check && GameContinueEnable_Check);
  } else {
    SetActive(Double_Image, false);
    SetActive(Continue_Image, false);
  }
  Show();
}

void Game_Result_Menu::ShowTally() {
  // The count is written even when it is 0, while a coin text without coins is hidden. Three small
  // fish worth 30 coins and no others show as 3, 0 and 0 with a single coin text of 30.
  for (size_t k = 0; k < FishCount_int_List.size(); ++k) {
    SetText(FishCount_Text_List[k], std::to_string(FishCount_int_List[k]));
    ShowIfPositive(FishValue_Text_List[k], FishValue_int_List[k]);
  }
  for (size_t b = 0; b < BottleValue_int_List.size(); ++b)
    ShowIfPositive(Bottle_Text_List[b], BottleValue_int_List[b]);
  SetText(GameResultCoinText, std::to_string(GameResultCoinValue));
  // A preview of what doubling would pay, limited in the same way as the real doubling in
  // Game_Result_DoubleCoin_Command.
  SetText(DoubleCoinValue_Text, std::to_string(SatAdd(GameResultCoinValue, GameResultCoinValue)));
}

void Game_Result_Menu::Side_Btn_Active_Set() {
  SetActive(Continue_Btn, true);
  SetActive(DoubleCoinValue_Btn, true);
}

// Hides both offers before asking for the video, so one result allows one offer at most, and a
// press with no video ready uses it up as well. The stage itself resumes in
// Game_Result_Continue_Command, not here.
void Game_Result_Menu::Game_ContinueBtn_OnClick() {
  SetActive(Continue_Image, false);
  SetActive(Double_Image, false);
  if (adMob->RewardedVideo_Ready_Check() != 0)
    adMob->RewardedVideo_Show(ad_Kind::Game_Result_Continue);
}

// Works like the continue button but asks for the other ad kind. The coins stay unchanged until
// Game_Result_DoubleCoin_Command runs.
void Game_Result_Menu::DoubleCoinValue_Btn_OnClick() {
  SetActive(Continue_Image, false);
  SetActive(Double_Image, false);
  if (adMob->RewardedVideo_Ready_Check() != 0)
    adMob->RewardedVideo_Show(ad_Kind::Game_Result_DoubleCoin);
}

void Game_Result_Menu::Game_Result_Continue_Command() {
  // Game_Result_Initialization reads this flag to keep the tally, so it has to be set before the
  // effect menu opens.
  ctx_.data.GameContinuePlay = true;
  gameMenu->Game_Effect_Menu_Open();
}

void Game_Result_Menu::Game_Result_DoubleCoin_Command() {
  // Changes only the amount that OK will pay: 120 coins become 240. The texts keep what ShowTally
  // wrote, and DoubleValueImage marks the difference.
  GameResultCoinValue = SatAdd(GameResultCoinValue, GameResultCoinValue);
  SetActive(DoubleValueImage, true);
}

void Game_Result_Menu::GameResult_OK_Btn_OnClick() {
  // The OK button lives on the first page: once paid, a second press (or a
  // stray console call) must not pay or count the stage again.
  if (!ResultCoin_View->activeSelf()) return;
  DataRecord& d = ctx_.data;
  if (GameResultCoinValue > 0) sound->Coin_Play();
  d.fishCoin = WrapAdd(d.fishCoin, GameResultCoinValue);
  fishObject->FishCoinUI_Set();
  SetActive(Continue_Image, false);
  SetActive(Double_Image, false);
  // Hiding this view is what makes the check at the top reject a second press, and
  // Game_Result_Menu_Open brings it back. Both offers are hidden first, so no video can be started
  // from here for coins already paid.
  SetActive(ResultCoin_View, false);
  SetActive(Reselect_View, true);

  const int level = d.GamePlayFishLevel;
  auto& progress = d.FishLevelPermission_List;
  const std::vector<int>* goals = &DataControl->FishLevelPermission_Total_List;
  // A level outside the list or with a negative entry is left untouched and cannot trigger an
  // unlock.
  if (level >= 0 && level < static_cast<int>(progress.size()) && progress[level] >= 0) {
    int eaten = 0;
    // All three fish kinds count alike and bottles do not count. With 10, 4 and 1 fish eaten, a
    // progress of 30 rises to 45, which meets a goal of 40.
    for (int c : FishCount_int_List) eaten = SatAdd(eaten, c);
    progress[level] = SatAdd(progress[level], eaten);
    if (goals && level < static_cast<int>(goals->size()) && progress[level] >= (*goals)[level]) {
      uiControl->Unlock_Boast_Menu_Open(level);
      // An unlock ends the method here, so the reward menu does not open on the same press and
      // ReviewCheck does not advance.
      return;
    }
  }

  // Counts qualifying wins and opens the reward menu on every fourth one. Starting from 0, it
  // opens at 0, 4 and 8; the last of these raises the counter to 9, which turns it into -1 and
  // stops the count for good.
  if (d.ReviewCheck >= 0 && GameCompletion_Check && d.GameFinalFishLevel > 6) {
    if (d.ReviewCheck % 4 == 0) rewardMenu->Reward_SetActive();
    d.ReviewCheck = SatAdd(d.ReviewCheck, 1);
    if (d.ReviewCheck > 8) d.ReviewCheck = -1;
  }
}

void Game_Result_Menu::GameLevelBack_Btn_OnClick() { gameMenu->Game_Level_Menu_Open(-1); }

void Game_Result_Menu::Replay_Btn_OnClick() {
  // Without this reset, a replay after a continued stage would start with the old tally and no
  // second chance.
  ctx_.data.GameContinuePlay = false;
  gameMenu->Game_Effect_Menu_Open();
}

void Game_Result_Menu::NextLevelPlay_Btn_OnClick() {
  DataRecord& d = ctx_.data;
  // The saturating add keeps a level at the integer limit from wrapping to a negative number, and
  // the range check then rejects it.
  const int next = SatAdd(d.GamePlayFishLevel, 1);
  if (next > Game_Menu::kMaxStageLevel || next < Game_Menu::kMinStageLevel) return;
  const int band = Game_Menu::StageNumGet(next);
  // When the next level belongs to a stage above GameStageLevel, the level menu opens at that
  // stage instead. GamePlayFishLevel is written only after this check, so the current level stays
  // selected.
  if (band > d.GameStageLevel) {
    gameMenu->Game_Level_Menu_Open(band);
    return;
  }
  d.GameContinuePlay = false;
  d.GamePlayFishLevel = next;
  gameMenu->Game_Effect_Menu_Open();
}

void Game_Result_Menu::Register(Registry& r) {
  RegisterMenu(r, "Game_Result_Menu", this);
  BindActions(
      r, "Game_Result_Menu", *this,
      {TL_ACTION(Game_Result_Menu, Game_Result_Initialization,
                 "clear the stage's tally before it starts"),
       TL_ACTION(Game_Result_Menu, Game_Result_Menu_Open,
                 "show the stage result with its tally and offers"),
       TL_ACTION(Game_Result_Menu, Game_Result_Menu_Close, "hide the stage result"),
       TL_ACTION(Game_Result_Menu, Side_Btn_Active_Set,
                 "bring back the result's continue and double buttons"),
       TL_ACTION(Game_Result_Menu, Game_ContinueBtn_OnClick,
                 "watch a video to go on with the lost stage"),
       TL_ACTION(Game_Result_Menu, DoubleCoinValue_Btn_OnClick,
                 "watch a video to double the stage's coins"),
       TL_ACTION(Game_Result_Menu, Game_Result_Continue_Command),
       TL_ACTION(Game_Result_Menu, Game_Result_DoubleCoin_Command),
       TL_ACTION(Game_Result_Menu, GameResult_OK_Btn_OnClick,
                 "pay the stage's coins and count its fish toward the level's unlock"),
       TL_ACTION(Game_Result_Menu, GameLevelBack_Btn_OnClick, "back to the stage selection"),
       TL_ACTION(Game_Result_Menu, Replay_Btn_OnClick, "play the same stage again"),
       TL_ACTION(Game_Result_Menu, NextLevelPlay_Btn_OnClick, "play the next stage")});
  // Registered apart from the actions above because it takes two arguments.
  r.AddProc(
      "Game_Result_Menu.PlusValueSet",
      [this](const Args& a) { PlusValueSet(ArgInt(a, 0), ArgInt(a, 1)); },
      "LEVEL COINS: count an eaten fish (or bottle, LEVEL 100-103) worth COINS");
  r.AddOp(
      "Game_Result_Menu.Game_Result_Menu_ActiveSelf",
      [this](const Args&) -> std::optional<Json> { return Json(Game_Result_Menu_ActiveSelf()); },
      "whether the stage result is shown");
  BindMembers(r, "Game_Result_Menu", *this,
              {TL_FIELD(Game_Result_Menu, GameResultCoinValue),
               TL_FIELD(Game_Result_Menu, GameCompletion_Check),
               TL_FIELD(Game_Result_Menu, GameContinueEnable_Check),
               TL_FIELD(Game_Result_Menu, ListIndex)});
  // Builds a new JSON array on each read, so a reader gets a copy and cannot alter the tally
  // through it. The callbacks below capture this helper by value, as it is a local that ends with
  // Register.
  auto ints = [](const auto& l) {
    Json a = Json::array();
    for (int v : l) a.push_back(v);
    return a;
  };
  r.BindReadOnly("Game_Result_Menu.FishCount_int_List",
                 [this, ints] { return ints(FishCount_int_List); });
  r.BindReadOnly("Game_Result_Menu.FishValue_int_List",
                 [this, ints] { return ints(FishValue_int_List); });
  r.BindReadOnly("Game_Result_Menu.BottleValue_int_List",
                 [this, ints] { return ints(BottleValue_int_List); });
  // A text as shown: its string, or null while it is hidden.
  auto shown = [](const UiText* t) {
    return t && t->gameObject().activeSelf() ? Json(t->text) : Json(nullptr);
  };
  auto texts = [shown](const auto& l) {
    Json a = Json::array();
    for (const UiText* t : l) a.push_back(shown(t));
    return a;
  };
  r.BindReadOnly("Game_Result_Menu.FishCount_Text_List",
                 [this, texts] { return texts(FishCount_Text_List); });
  r.BindReadOnly("Game_Result_Menu.FishValue_Text_List",
                 [this, texts] { return texts(FishValue_Text_List); });
  r.BindReadOnly("Game_Result_Menu.Bottle_Text_List",
                 [this, texts] { return texts(Bottle_Text_List); });
  r.BindReadOnly("Game_Result_Menu.GameResultCoinText",
                 [this, shown] { return shown(GameResultCoinText); });
  r.BindReadOnly("Game_Result_Menu.DoubleCoinValue_Text",
                 [this, shown] { return shown(DoubleCoinValue_Text); });
  r.BindReadOnly("Game_Result_Menu.Level_Text", [this, shown] { return shown(Level_Text); });
  r.BindReadOnly("Game_Result_Menu.GameOverLevelText",
                 [this, shown] { return shown(GameOverLevelText); });
  // Pairs a public name with a pointer to member, so one loop can register every object. A new
  // scene object needs just one more row in the table.
  struct Obj {
    const char* name;
    Link<SceneObject> Game_Result_Menu::*field;
  };
  static constexpr Obj kObjects[] = {
      {"CompleteImage", &Game_Result_Menu::CompleteImage},
      {"LevelNumImage", &Game_Result_Menu::LevelNumImage},
      {"GameOverImage", &Game_Result_Menu::GameOverImage},
      {"Continue_Image", &Game_Result_Menu::Continue_Image},
      {"Continue_Btn", &Game_Result_Menu::Continue_Btn},
      {"Double_Image", &Game_Result_Menu::Double_Image},
      {"DoubleCoinValue_Btn", &Game_Result_Menu::DoubleCoinValue_Btn},
      {"DoubleValueImage", &Game_Result_Menu::DoubleValueImage},
      {"ResultCoin_View", &Game_Result_Menu::ResultCoin_View},
      {"Reselect_View", &Game_Result_Menu::Reselect_View},
      {"NextLevelPlay_Btn", &Game_Result_Menu::NextLevelPlay_Btn},
  };
  for (const Obj& o : kObjects) {
    const std::string name = std::string("Game_Result_Menu.") + o.name;
    // The member pointer is copied into the callback and resolved on each call, so the lookup
    // follows the link's current target.
    r.AddObject(name, [this, f = o.field] { return (this->*f).ptr(); });
    r.BindReadOnly(name + ".activeSelf", [this, f = o.field] {
      const SceneObject* obj = this->*f;
      // An unlinked object reads as inactive.
      return Json(obj && obj->activeSelf());
    });
  }
}

}  // namespace tl
