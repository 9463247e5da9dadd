/*
 * Runs the stage side of the game: it builds the stage buttons, shows them in bands, sells bands
 * for coins and switches between the selection, power-up, play and result screens. FirstSetting
 * must run before the selection is opened, since the refresh walks the button list it fills. A
 * stage button stores the chosen level in the shared record and opens the power-up menu, whose
 * start button comes back to Game_Play_Menu_Open. Each screen opener closes the other stage
 * screens. Opening the selection recomputes button looks and band states from the player's
 * progress.
 */
#include "stage/Game_Menu.h"

#include <cmath>

#include "aquarium/FishObject.h"
#include "camera/MainCamera.h"
#include "collection/MyFish_Menu.h"
#include "platform/Physics.h"
#include "platform/Renderables.h"
#include "shell/UI_Control.h"
#include "stage/GamePlayBtn.h"
#include "stage/Game_Effect_Menu.h"
#include "stage/Game_Result_Menu.h"
#include "stage/Whale_Game.h"
#include "state/Data.h"
#include "state/FishLevelTables.h"
#include "state/Sound_Control.h"

namespace tl {

namespace {

bool Active(const SceneObject* o) { return o && o->activeSelf(); }
void SetActive(SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}
bool ValidBand(int band) { return band >= 0 && band < Game_Menu::kBandCount; }

// Stops a cloned fish from living as a fish: whatever it carries besides its
// mesh (behaviour, collider) is switched off, so it neither swims nor is
// bitten. Returns the object that carries the mesh.
SceneObject* StripToModel(SceneObject* clone) {
  // Walks the whole clone with an explicit stack, a parent before its children. The first mesh met
  // becomes the model, and it alone is tinted later; further meshes stay enabled.
  SceneObject* model = nullptr;
  std::vector<SceneObject*> todo{clone};
  while (!todo.empty()) {
    SceneObject* o = todo.back();
    todo.pop_back();
    for (const auto& c : o->components()) {
      if (dynamic_cast<MeshRenderer*>(c.get())) {
        if (!model) model = o;
      } else {
        c->enabled = false;
      }
    }
    for (SceneObject* ch : o->children()) todo.push_back(ch);
  }
  // Without any mesh the clone itself is returned, and tinting it then does nothing.
  return model ? model : clone;
}

}  // namespace

void Game_Menu::FirstSetting() {
  BuildStageButtons();
  FishLevelTables t = ComputeFishLevelTables();
  // The tables are moved out of t, which must not be read for them afterwards.
  DataControl->FishLevelPermission_Total_List = std::move(t.unlockCount);
  DataControl->FishLevel_UnLock_Value_List = std::move(t.unlockPrice);
  DataControl->FishLevel_Add_Value_List = std::move(t.fishPrice);
}

// Fills GamePlayBtnClass_List in rising level order: six panels of twelve give levels 2 to 73,
// then five ready-made buttons follow, 77 in all. The order matters because the position in the
// list decides the background colour and is the index scripts use.
void Game_Menu::BuildStageButtons() {
  GamePlayBtnClass_List.clear();
  if (GamePlayBtn_Template) {
    for (int p = 0; p < kBandCount - 1; ++p) {
      for (int j = 0; j < 12; ++j) {
        // Panel p = 2 and place j = 6 give level 2 + 24 + 6 = 32, labelled "3. 7".
        const int level = 2 + 12 * p + j;
        SceneObject* obj = GamePlayBtn_Template({0, 0, 0}, Quat::Identity());
        GamePlayBtn* btn = obj ? obj->GetComponent<GamePlayBtn>() : nullptr;
        // A skipped button leaves no gap, so the ones after it move up by one index.
        if (!btn) continue;
        btn->CreateSet(p + 1, j + 1, level);
        AttachFishModel(*btn, level);
        if (btn->Command_Btn) {
          // The handler keeps the level by value and a plain pointer to this menu, so the menu has
          // to outlive its buttons.
          Game_Menu* self = this;
          btn->Command_Btn->onClickFns.push_back(
              [self, level] { self->GameStartBtn_OnClick(level); });
        }
        obj->SetParent(GameLevelPanel_List[p]);
        // Set after SetParent, because local values are relative to the new parent.
        obj->localPosition = {0, 0, 0};
        obj->localScale = Vec3::One();
        obj->localRotation = Quat::Identity();
        GamePlayBtnClass_List.push_back(btn);
      }
    }
  }
  // These buttons belong to the last band and are not cloned. CreateSet is not called for them
  // here, so their fishLevel must already be set.
  for (GamePlayBtn* b :
       {GamePlayBtn_74, GamePlayBtn_75, GamePlayBtn_76, GamePlayBtn_77, GamePlayBtn_78}) {
    if (!b) continue;
    // A model already present is kept, so building again does not hang a second fish on the
    // button.
    if (!b->FishModel) AttachFishModel(*b, b->fishLevel);
    GamePlayBtnClass_List.push_back(b);
  }
}

void Game_Menu::AttachFishModel(GamePlayBtn& btn, int level) {
  // A level without an entry in the template list leaves the button without a model, which the
  // tinting code accepts.
  if (level < 0 || level >= static_cast<int>(LevelFishTemplate_List.size())) return;
  const FishTemplate& make = LevelFishTemplate_List[level];
  SceneObject* fish = make ? make(positionFish, rotationFish) : nullptr;
  if (!fish) return;
  // Equal sizes look equally big whatever the model's proportions.
  float scaleFact = 1;
  // The side face of the collider sets the scale: a 0.5 by 0.5 face gives 0.5975 / 0.5 = 1.195,
  // and times 120 below that is 143.4. The test for a positive product avoids dividing by zero; a
  // fish without a usable box keeps factor 1.
  if (auto* box = fish->GetComponent<BoxCollider>(); box && box->size.y * box->size.z > 0)
    scaleFact = 0.5975f / std::sqrt(box->size.y * box->size.z);
  SceneObject* model = StripToModel(fish);
  // The whole clone is hung on the button, while btn.FishModel below points at the object with the
  // mesh, which may lie deeper inside it.
  fish->SetParent(btn.FishModel_Back ? btn.FishModel_Back : &btn.gameObject());
  fish->localPosition = positionFish;
  fish->localScale = Vec3::One() * (scaleFact * 120.0f);
  fish->localRotation = rotationFish;
  btn.FishModel = model;
}

// Shows the selection in place of any other stage screen. openStageNum is a band index from 0, or
// -1 to stay on the band of the last played level.
void Game_Menu::Game_Level_Menu_Open(int openStageNum) {
  uiControl->CoinView_Set(1);
  if (!Game_Level_Menu->activeSelf()) Game_Level_Menu->SetActive(true);
  if (Active(Game_Play_Menu)) Game_Play_Menu->SetActive(false);
  if (gameResultMenu->Game_Result_Menu_ActiveSelf()) gameResultMenu->Game_Result_Menu_Close();
  if (gameEffectMenu->ActiveSelf()) gameEffectMenu->Close();
  whaleGame->gameObject().SetActive(false);
  // Runs last and also when the menu was already open, so progress made since then is shown.
  Game_Level_Menu_Open_Setting(openStageNum);
}

void Game_Menu::RefreshStageButton(int index, GamePlayBtn& btn) {
  const DataRecord& d = ctx_.data;
  const int level = btn.fishLevel;
  // Stages above the player's highest fish level get the lock, the dark fish and the grey
  // background. The level equal to it is playable.
  if (level > d.GameFinalFishLevel) {
    btn.Set_Off();
    btn.FishModelColorSet(myFishMenu->FishBlackMaterialColor);
    if (btn.All_BackImg) btn.All_BackImg->color = myFishMenu->BackImgColor_gray;
    return;
  }
  btn.Set_On();
  const auto& own = myFishMenu->MyFish_Material_Color_List;
  // A level beyond the colour list gets plain white instead of reading past its end.
  btn.FishModelColorSet(level >= 0 && level < static_cast<int>(own.size()) ? own[level]
                                                                           : Color{1, 1, 1, 1});
  if (!btn.All_BackImg) return;
  // Levels 77 and 78 take the white background and stay out of the two-colour pattern.
  if (level <= 76) {
    // Rows of four: every other row starts with the other colour.
    btnCount = static_cast<int>(static_cast<float>(index) * 0.25f) % 2 == 1 ? index + 1 : index;
    const auto& colors = uiControl->BackImgColorList;
    if (colors.size() >= 2) btn.All_BackImg->color = colors[btnCount % 2];
  } else {
    btn.All_BackImg->color = myFishMenu->BackImgColor_white;
  }
}

// Brings the selection up to date and picks the visible band. The band states must be computed
// before the two selecting calls, because those act on the stored state.
void Game_Menu::Game_Level_Menu_Open_Setting(int openStageNum) {
  SetActive(GameLevelPanel_Unlock_Panel, false);
  for (size_t i = 0; i < GamePlayBtnClass_List.size(); ++i)
    if (GamePlayBtn* b = GamePlayBtnClass_List[i]) RefreshStageButton(static_cast<int>(i), *b);
  GameLevelPanel_State_Set();
  GamePlayFishLevel_index = StageNumGet(ctx_.data.GamePlayFishLevel);
  // The band of the last played level is held down to the highest band bought, so that the menu
  // does not start with a purchase offer.
  if (ctx_.data.GameStageLevel < GamePlayFishLevel_index)
    GamePlayFishLevel_index = ctx_.data.GameStageLevel;
  GameLevelPanel_Set_OnClick(GamePlayFishLevel_index);
  // The band chosen above stays visible when the requested one cannot be shown: a purchasable band
  // only lays the offer over it, and one out of reach changes nothing.
  if (openStageNum != -1) GameLevelPanel_Set_OnClick(openStageNum);
}

// Gives each band a state: 0 not yet reached by fish level, 1 open, 2 reached but still to be
// bought. If the highest fish level lies in band 4 and GameStageLevel is 2, bands 0 to 2 are open,
// 3 and 4 can be bought, and 5 and 6 are out of reach.
void Game_Menu::GameLevelPanel_State_Set() {
  GameFinalFishLevel_index = StageNumGet(ctx_.data.GameFinalFishLevel);
  for (int i = 0; i < kBandCount; ++i) {
    int state = 1;
    // The fish level is tested first, so a band beyond it stays at 0 even when GameStageLevel
    // would cover it.
    if (i > GameFinalFishLevel_index)
      state = 0;
    else if (i > ctx_.data.GameStageLevel)
      state = 2;
    SetActive(GameLevelPanelSetBtn_Img_List[i], state == 1);
    if (SceneObject* lock = GameLevelPanelSetBtn_Lock_List[i]) {
      lock->SetActive(state != 1);
      // The black lock marks a band out of reach, the yellow one a band for sale. An open band's
      // lock is hidden, so its sprite is left alone.
      if (auto* img = lock->GetComponent<UiImage>(); img && state != 1)
        img->sprite = state == 0 ? uiControl->Lock_black_Sprite : uiControl->Lock_Yellow_Sprite;
    }
    GameLevelPanel_State_List[i] = state;
  }
}

// Acts on the state last stored by GameLevelPanel_State_Set, not on the record itself. A band in
// state 0 ignores the click without a sound.
void Game_Menu::GameLevelPanel_Set_OnClick(int index) {
  if (!ValidBand(index)) return;
  switch (GameLevelPanel_State_List[index]) {
    case 2:
      sound->ButtonPushSound_Play();
      GameLevelPanel_Unlock_Panel_Open(index);
      return;
    case 1:
      // Every band is visited, so one panel ends up visible and one tab at full size, whichever
      // was selected before.
      for (int i = 0; i < kBandCount; ++i) {
        if (SceneObject* tab = GameLevelPanelSetBtn_List[i])
          tab->localScale = i == index ? vectorOne : vector_0_6;
        SetActive(GameLevelPanel_List[i], i == index);
      }
      sound->ButtonPushSound_Play();
      return;
    default:
      return;
  }
}

// Fills in the offer and remembers band and price for GameLevelPanel_Unlock_Command. Index 3 shows
// level "4" and "x 3" and costs 30000 coins.
void Game_Menu::GameLevelPanel_Unlock_Panel_Open(int index) {
  if (!ValidBand(index)) return;
  GameLevel_Unlock_Level_Text->text = std::to_string(index + 1);
  GameLevel_Unlock_Value_Text->text = "x " + std::to_string(index);
  GameLevel_Unlock_Value = index * 10000;
  GameLevel_Unlock_LevelIndex = index;
  SetActive(GameLevelPanel_Unlock_Panel, true);
}

void Game_Menu::GameLevelPanel_Unlock_Command() {
  DataRecord& d = ctx_.data;
  if (!ValidBand(GameLevel_Unlock_LevelIndex)) return;
  // With too few coins nothing changes and the offer stays open.
  if (d.fishCoin < GameLevel_Unlock_Value) return;
  sound->Boast_Play();
  d.fishCoin = WrapSub(d.fishCoin, GameLevel_Unlock_Value);
  uiControl->fishObject->FishCoinUI_Set();
  // One number stands for the highest band bought, so it is only ever raised here, and raising it
  // to 3 opens the bands below 3 as well.
  if (d.GameStageLevel < GameLevel_Unlock_LevelIndex) {
    d.GameStageLevel = GameLevel_Unlock_LevelIndex;
    // Written to the store right away, under the key "GameStageLevel".
    ctx_.engine.store->SetInt("GameStageLevel", d.GameStageLevel);
  }
  // The states have to be recomputed before the click below. With the old state 2 that click would
  // open the offer again instead of showing the band.
  GameLevelPanel_State_Set();
  GameLevelPanel_Set_OnClick(GameLevel_Unlock_LevelIndex);
  SetActive(GameLevelPanel_Unlock_Panel, false);
}

void Game_Menu::GameLevelPanel_Unlock_Panel_Close() {
  sound->ButtonPushSound_Play();
  SetActive(GameLevelPanel_Unlock_Panel, false);
}

void Game_Menu::Game_Level_Menu_Close() { SetActive(Game_Level_Menu, false); }

void Game_Menu::GameStartBtn_OnClick(int fishLevel) {
  // Levels below the first stage have no stage either.
  if (fishLevel < kMinStageLevel || fishLevel > kMaxStageLevel) return;
  // Scripts can call this with any level, so a locked stage is refused here too.
  if (fishLevel > ctx_.data.GameFinalFishLevel) return;
  // The choice goes into the shared record, which Game_Play_Menu_Open reads when the stage starts.
  // The continue flag is cleared before the power-up menu opens because its caption depends on it.
  ctx_.data.GamePlayFishLevel = fishLevel;
  ctx_.data.GameContinuePlay = false;
  Game_Effect_Menu_Open();
}

// Unlike the other openers this one leaves the coin view as it is.
void Game_Menu::Game_Effect_Menu_Open() {
  if (Active(Game_Level_Menu)) Game_Level_Menu_Close();
  if (Active(Game_Play_Menu)) Game_Play_Menu->SetActive(false);
  if (gameResultMenu->Game_Result_Menu_ActiveSelf()) gameResultMenu->Game_Result_Menu_Close();
  if (!gameEffectMenu->ActiveSelf()) gameEffectMenu->Open();
}

// Called by the start button of the power-up menu, which this closes in turn. The coin view is
// hidden for the time of play.
void Game_Menu::Game_Play_Menu_Open() {
  uiControl->CoinView_Set(0);
  // The pad's side and size come from the camera component.
  mainCamera->ControlPadSet();
  if (Active(Game_Level_Menu)) Game_Level_Menu_Close();
  if (!Game_Play_Menu->activeSelf()) Game_Play_Menu->SetActive(true);
  if (gameResultMenu->Game_Result_Menu_ActiveSelf()) gameResultMenu->Game_Result_Menu_Close();
  if (gameEffectMenu->ActiveSelf()) gameEffectMenu->Close();
  // Level and continue flag come from the record, so both must be set before this screen is
  // opened.
  GameFishSet(ctx_.data.GamePlayFishLevel, ctx_.data.GameContinuePlay);
  sound->GameMusic_Play();
}

void Game_Menu::Game_Result_Menu_Open() {
  uiControl->CoinView_Set(1);
  if (Active(Game_Level_Menu)) Game_Level_Menu_Close();
  if (Active(Game_Play_Menu)) Game_Play_Menu->SetActive(false);
  if (!gameResultMenu->Game_Result_Menu_ActiveSelf()) gameResultMenu->Game_Result_Menu_Open();
  if (gameEffectMenu->ActiveSelf()) gameEffectMenu->Close();
  // The whale is reset before its object is switched off. Game_Level_Menu_Open only switches it
  // off.
  whaleGame->Whale_Initialization();
  whaleGame->gameObject().SetActive(false);
}

void Game_Menu::Register(Registry& r) {
  r.AddAction("Game_Menu.FirstSetting", [this] { FirstSetting(); });
  r.AddProc(
      "Game_Menu.GameFishSet", [this](const Args& a) { GameFishSet(ArgInt(a, 0), ArgBool(a, 1)); },
      "LEVEL CONTINUE: set up the stage of fish level LEVEL; CONTINUE keeps the player's fish");
  r.AddOp("Game_Menu.StageNumGet",
          [](const Args& a) -> std::optional<Json> { return Json(StageNumGet(ArgInt(a, 0))); });
  r.AddObject("Game_Menu.Game_Level_Menu", [this] { return Game_Level_Menu.ptr(); });
  r.AddObject("Game_Menu.Game_Play_Menu", [this] { return Game_Play_Menu.ptr(); });
  RegisterSelection(r);
}

void Game_Menu::RegisterSelection(Registry& r) {
  r.AddProc(
      "Game_Menu.Game_Level_Menu_Open",
      [this](const Args& a) { Game_Level_Menu_Open(HasArg(a, 0) ? ArgInt(a, 0) : -1); },
      "[BAND]: open the stage selection, at band BAND or the last one played");
  r.AddProc("Game_Menu.Game_Level_Menu_Open_Setting", [this](const Args& a) {
    Game_Level_Menu_Open_Setting(HasArg(a, 0) ? ArgInt(a, 0) : -1);
  });
  BindActions(r, "Game_Menu", *this,
              {TL_ACTION(Game_Menu, Game_Level_Menu_Close),
               TL_ACTION(Game_Menu, GameLevelPanel_State_Set)});
  r.AddProc(
      "Game_Menu.GameLevelPanel_Set_OnClick",
      [this](const Args& a) { GameLevelPanel_Set_OnClick(ArgInt(a, 0)); },
      "BAND: show the stages of band BAND (0-6), or offer to buy it open");
  r.AddProc("Game_Menu.GameLevelPanel_Unlock_Panel_Open",
            [this](const Args& a) { GameLevelPanel_Unlock_Panel_Open(ArgInt(a, 0)); });
  r.AddAction(
      "Game_Menu.GameLevelPanel_Unlock_Command", [this] { GameLevelPanel_Unlock_Command(); },
      "buy the offered band open with coins");
  r.AddAction(
      "Game_Menu.GameLevelPanel_Unlock_Panel_Close",
      [this] { GameLevelPanel_Unlock_Panel_Close(); }, "close the band purchase offer");
  r.AddProc(
      "Game_Menu.GameStartBtn_OnClick",
      [this](const Args& a) { GameStartBtn_OnClick(ArgInt(a, 0)); },
      "LEVEL: choose the stage of fish level LEVEL and open its power-up menu");
  BindActions(
      r, "Game_Menu", *this,
      {TL_ACTION(Game_Menu, Game_Effect_Menu_Open), TL_ACTION(Game_Menu, Game_Play_Menu_Open),
       TL_ACTION(Game_Menu, Game_Result_Menu_Open, "end the stage and show its result")});

  BindMembers(
      r, "Game_Menu", *this,
      {TL_FIELD(Game_Menu, GameFinalFishLevel_index), TL_FIELD(Game_Menu, GamePlayFishLevel_index),
       TL_FIELD(Game_Menu, btnCount), TL_FIELD(Game_Menu, GameLevel_Unlock_Value),
       TL_FIELD(Game_Menu, GameLevel_Unlock_LevelIndex), TL_FIELD(Game_Menu, vectorOne),
       TL_FIELD(Game_Menu, vector_0_6), TL_FIELD(Game_Menu, positionFish)});
  r.BindReadOnly("Game_Menu.GameLevelPanel_State_List", [this] {
    Json a = Json::array();
    for (int s : GameLevelPanel_State_List) a.push_back(s);
    return a;
  });
  auto text = [](const UiText* t) { return Json(t ? t->text : ""); };
  r.BindReadOnly("Game_Menu.GameLevel_Unlock_Level_Text",
                 [this, text] { return text(GameLevel_Unlock_Level_Text); });
  r.BindReadOnly("Game_Menu.GameLevel_Unlock_Value_Text",
                 [this, text] { return text(GameLevel_Unlock_Value_Text); });
  // Which of the stage screens and panels show, for scripts to expect.
  auto on = [](const SceneObject* o) { return Json(o && o->activeSelf()); };
  r.BindReadOnly("Game_Menu.Game_Level_Menu.activeSelf",
                 [this, on] { return on(Game_Level_Menu); });
  r.BindReadOnly("Game_Menu.Game_Play_Menu.activeSelf", [this, on] { return on(Game_Play_Menu); });
  r.BindReadOnly("Game_Menu.GameLevelPanel_Unlock_Panel.activeSelf",
                 [this, on] { return on(GameLevelPanel_Unlock_Panel); });
  r.BindReadOnly("Game_Menu.GameLevelPanel_List.activeSelf", [this, on] {
    Json a = Json::array();
    for (const SceneObject* p : GameLevelPanel_List) a.push_back(on(p));
    return a;
  });
  r.BindReadOnly("Game_Menu.GameLevelPanelSetBtn_Lock_List.sprite", [this] {
    Json a = Json::array();
    for (const SceneObject* l : GameLevelPanelSetBtn_Lock_List) {
      // A hidden or missing lock yields an empty string, so an entry with a sprite name means that
      // the band shows its lock.
      const UiImage* img = l && l->activeSelf() ? l->GetComponent<UiImage>() : nullptr;
      a.push_back(img ? img->sprite : "");
    }
    return a;
  });
  r.AddObject("Game_Menu.GameLevelPanel_Unlock_Panel",
              [this] { return GameLevelPanel_Unlock_Panel.ptr(); });
  for (int i = 0; i < kBandCount; ++i) {
    const std::string n = "[" + std::to_string(i) + "]";
    // The index is captured by value, so each name keeps its own band, and the pointer is looked
    // up when asked for.
    r.AddObject("Game_Menu.GameLevelPanel_List" + n, [this, i] { return GameLevelPanel_List[i]; });
    r.AddObject("Game_Menu.GameLevelPanelSetBtn_List" + n,
                [this, i] { return GameLevelPanelSetBtn_List[i]; });
  }
  // One stage button by its index 0..76: level, labels, lock and colours.
  r.AddOp("Game_Menu.GamePlayBtnClass_List", [this](const Args& a) -> std::optional<Json> {
    // Without an argument the answer is the list of all stage levels, with -1 for an empty place.
    if (!HasArg(a, 0)) {
      Json levels = Json::array();
      for (const GamePlayBtn* b : GamePlayBtnClass_List) levels.push_back(b ? b->fishLevel : -1);
      return levels;
    }
    const int i = ArgInt(a, 0);
    // The range is tested before the element is read; a bad index ends in a console error, not in
    // an empty answer.
    if (i < 0 || i >= static_cast<int>(GamePlayBtnClass_List.size()) || !GamePlayBtnClass_List[i])
      throw ConsoleError("no stage button " + std::to_string(i));
    const GamePlayBtn& b = *GamePlayBtnClass_List[i];
    auto color = [](Color c) { return Json::array({c.r, c.g, c.b, c.a}); };
    Json j = Json::object();
    j["fishLevel"] = b.fishLevel;
    j["GameLevel_Txt"] = b.GameLevel_Txt ? b.GameLevel_Txt->text : "";
    j["FishLevel_Txt"] = b.FishLevel_Txt ? b.FishLevel_Txt->text : "";
    j["locked"] = b.Lock_Img && b.Lock_Img->activeSelf();
    j["All_BackImg"] = b.All_BackImg ? color(b.All_BackImg->color) : Json(nullptr);
    // Null means the button has no model, while a model object without a mesh reports white.
    j["FishModel"] = b.FishModel ? color(b.FishModelColor()) : Json(nullptr);
    return j;
  });
}

}  // namespace tl
