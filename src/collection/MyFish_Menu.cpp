/*
 * Builds the scrolling collection of fish items, paints each by the player's progress, and handles
 * choosing, unlocking, buying and selling. FirstSetting must run first: it fills parallel lists in
 * which the index is the fish level, and missing pieces are stored as null so that the positions
 * still match. Opening the menu then derives the highest reached level and repaints every item
 * from the saved record. A press on an item goes to FishSetAndActive, which stores the selection
 * and its prices; the unlock, buy and sell handlers work from those stored values but check the
 * level's condition afresh.
 */
#include "collection/MyFish_Menu.h"

#include <climits>
#include <cmath>

#include "aquarium/FishMove.h"
#include "aquarium/FishObject.h"
#include "collection/MyFish_3Item.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Renderables.h"
#include "platform/UiScrollView.h"
#include "shell/UI_Control.h"
#include "state/Data.h"
#include "state/Sound_Control.h"

namespace tl {

namespace {

// Templates and links may lack a piece, so the helpers here accept null and do nothing.
void SetActive(SceneObject* o, bool on) {
  if (o) o->SetActive(on);
}
// Takes 64 bits so that int prices and counts widen without loss.
void SetText(UiText* t, int64_t v) {
  if (t) t->text = std::to_string(v);
}
// Colours reach the console as four numbers in the order red, green, blue, alpha.
Json ColorJson(Color c) { return Json::array({c.r, c.g, c.b, c.a}); }

// Entry `i` of a per-level table, 0 when the table is shorter.
int Entry(const std::vector<int>& v, int i) {
  // The sign is tested before the cast, because a negative index turned into size_t would become a
  // huge one.
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : 0;
}

MeshRenderer* MeshOf(SceneObject* o) { return o ? o->GetComponent<MeshRenderer>() : nullptr; }

// The object carrying the first mesh under `o` (itself included).
SceneObject* FindMeshObject(SceneObject* o) {
  if (!o) return nullptr;
  if (o->GetComponent<MeshRenderer>()) return o;
  // Children are searched depth first in their own order, so a mesh deep under the first child
  // wins over one directly on the second.
  for (SceneObject* ch : o->children())
    if (SceneObject* m = FindMeshObject(ch)) return m;
  return nullptr;
}

}  // namespace

void MyFish_Menu::AddItem(UiButton* btn, UiImage* back, UiImage* lock, UiText* count,
                          SceneObject* badge) {
  // All five lists grow together, nulls included, so one level index fits each of them and a size
  // check on one holds for the others.
  MyFish_Button_List.push_back(btn);
  MyFish_BackImg_List.push_back(back);
  MyFish_LockImg_List.push_back(lock);
  MyFish_CountText_List.push_back(count);
  MyFish_CountText_Back_List.push_back(badge);
}

void MyFish_Menu::AddModel(int level, SceneObject* model) {
  // Pads the gap so that the push below lands exactly at index level. With 72 entries and level
  // 74, two null models with white tints are added first, and the new model becomes entry 74.
  while (static_cast<int>(MyFish_Object_List.size()) < level) {
    MyFish_Object_List.push_back(nullptr);
    MyFish_Material_Color_List.push_back({1, 1, 1, 1});
  }
  MyFish_Object_List.push_back(model);
  // The tint has to be read here, before FishItem_Condition_Set paints the mesh black or grey;
  // afterwards the model's own colour could not be recovered from it.
  const MeshRenderer* r = MeshOf(model);
  MyFish_Material_Color_List.push_back(r ? r->tint : Color{1, 1, 1, 1});
}

// Makes a display copy of the level's fish from the aquarium template and hangs it on the button.
// Whatever is missing, exactly one AddModel call follows, so the model list stays in step with the
// levels.
void MyFish_Menu::AttachModel(UiButton& btn, int level) {
  SceneObject* fish = nullptr;
  if (level < static_cast<int>(fishObject->LevelFishTemplate_List.size()))
    if (const ObjectTemplate& make = fishObject->LevelFishTemplate_List[level])
      fish = make(positionFish, rotationFish);
  // An absent template still takes up its index with a null model.
  if (!fish) return AddModel(level, nullptr);
  // A model, not a fish: it neither swims about nor is bitten.
  if (auto* move = fish->GetComponent<FishMove>()) move->enabled = false;
  // Brings models of different sizes to a like visual size by the area of the collider's y-z face.
  // A face of 4 by 1 has a root of 2 and gives 0.5975 / 2 = 0.29875, which times 160 is a scale of
  // 47.8. Without a usable box the factor stays 1, which also avoids dividing by zero.
  float scaleFact = 1;
  if (auto* box = fish->GetComponent<BoxCollider>()) {
    if (box->size.y * box->size.z > 0) scaleFact = 0.5975f / std::sqrt(box->size.y * box->size.z);
    box->enabled = false;
  }
  // The tag is reset so that code looking up fish by tag does not find this display copy.
  fish->tag = "Untagged";
  fish->SetParent(&btn.gameObject());
  // The local values are set after the parent, so they are relative to the button whatever
  // SetParent did to them.
  fish->localPosition = positionFish;
  fish->localScale = vectorOne * (scaleFact * 160.0f);
  fish->localRotation = rotationFish;
  // The list stores the object with the mesh, which may be a child of the fish, since tinting and
  // swinging act on that object.
  AddModel(level, FindMeshObject(fish));
}

// Works in two passes over the rows, first the items and then their models, and afterwards adds
// the special panels. The order matters because both AddItem and AddModel append.
void MyFish_Menu::FirstSetting() {
  // The items are built once; a second call (from the console) keeps them.
  if (!MyFish_Button_List.empty()) return;
  FishShadowMaterialColor = {0.3f, 0.3f, 0.3f, 1};
  FishBlackMaterialColor = {0, 0, 0, 1};
  int level = 0;
  MyFish_3Item* lastRow = nullptr;
  for (int row = 0; row < kRows && MyFish_3Item_Panel_Template; ++row) {
    SceneObject* obj = MyFish_3Item_Panel_Template(vectorZero, rotationZero);
    MyFish_3Item* item = obj ? obj->GetComponent<MyFish_3Item>() : nullptr;
    // A row that cannot be made uses up no level; the next row carries on with the same number.
    if (!item) continue;
    obj->SetParent(MyFishContentPanel);
    obj->localPosition = vectorZero;
    obj->localScale = vector_0_85;
    obj->localRotation = rotationZero;
    for (int s = 0; s < 3; ++s) {
      // Slots past the last row level get no list entry, only a hidden button.
      if (level < kRowLevels) {
        AddItem(item->Btn(s), item->BackImg(s), item->LockImg(s), item->CountTxt(s),
                item->CountTxt_Back(s));
        item->LevelTextSet(s, level);
        ++level;
      } else if (UiButton* b = item->Btn(s)) {
        b->gameObject().SetActive(false);
      }
    }
    lastRow = item;
  }
  // The 25 rows have 75 slots for 74 levels. Levels 72 and 73 fill the first two slots of the last
  // row, so the background of its third is hidden as well as its button.
  if (lastRow && lastRow->BackImg(2)) lastRow->BackImg(2)->gameObject().SetActive(false);

  for (int i = 0; i < static_cast<int>(MyFish_Button_List.size()); ++i) {
    UiButton* b = MyFish_Button_List[static_cast<size_t>(i)];
    if (!b) {
      // A null model keeps the lists aligned for an item without a button.
      AddModel(i, nullptr);
      continue;
    }
    // The index is captured by value, so each button keeps its own level after the loop has moved
    // on.
    b->onClickFns.push_back([this, i] { FishSetAndActive(i); });
    AttachModel(*b, i);
  }

  // The last four panels carry their models already; slots 0 and 1 of the
  // first are levels 74 and 75.
  struct Special {
    ObjectTemplate* make;
    int slots;
  };
  // Slots are counted out in order from level 74: the first panel takes 74 and 75, and the others
  // take 76, 77 and 78.
  const Special kSpecial[] = {{&MyFish_Item_71_72_Panel_Template, 2},
                              {&MyFish_Item_73_Panel_Template, 1},
                              {&MyFish_Item_74_Panel_Template, 1},
                              {&MyFish_Item_75_Panel_Template, 1}};
  level = kRowLevels;
  for (const Special& sp : kSpecial) {
    SceneObject* obj = *sp.make ? (*sp.make)(vectorZero, rotationZero) : nullptr;
    MyFish_3Item* item = obj ? obj->GetComponent<MyFish_3Item>() : nullptr;
    // The level advances for each slot even when the panel or its button is missing, so a gap in
    // one panel does not shift the levels of the next.
    for (int s = 0; s < sp.slots; ++s, ++level) {
      UiButton* b = item ? item->Btn(s) : nullptr;
      if (!b) {
        // Empty entries hold the level's place in both groups of lists.
        AddItem(nullptr, nullptr, nullptr, nullptr, nullptr);
        AddModel(level, nullptr);
        continue;
      }
      AddItem(b, item->BackImg(s), item->LockImg(s), item->CountTxt(s), item->CountTxt_Back(s));
      const int fixed = level;
      b->onClickFns.push_back([this, fixed] { FishSetAndActive(fixed); });
      // The model already sits under the button, so it is only looked up; its scale and position
      // are left as the panel has them.
      AddModel(level, FindMeshObject(&b->gameObject()));
    }
    if (!obj) continue;
    obj->SetParent(MyFishContentPanel);
    obj->localPosition = vectorZero;
    obj->localScale = vectorOne;
    obj->localRotation = rotationZero;
  }
}

// Prepares the book afresh and shows it last, when every item has been painted.
void MyFish_Menu::MyFishMenuSetAndActive() {
  // Levels 0 and 1 have no stage and always count as reached, whatever the
  // stored progress says.
  const int final = ctx_.data.GameFinalFishLevel;
  // Must be set before the items are painted, because the condition code compares each level with
  // it. A stored final level of 5 gives 4, so levels 0 to 4 count as reached; 2, 0 or a negative
  // value gives 1.
  GameCompletedFishLevel = final <= 2 ? 1 : final - 1;
  SetActive(UnLock_Image, false);
  SetActive(Add_Image, false);
  // The old selection is dropped together with both panels; the repaint below also removes its
  // yellow background.
  selectedFishIndex = -1;
  selectedFishCondition_Code = -1;
  uiControl->CoinView_Set(1);
  SetText(MainLevelText, GameCompletedFishLevel);
  for (int i = 0; i < kLevels; ++i) FishItem_Condition_Set(i);
  fishObject->FishCountUI_Set();
  Show();
}

void MyFish_Menu::SetActiveFalse() {
  // The unlock, buy and sell handlers do not ask for a save themselves, so their changes to the
  // record are handed over here on closing.
  DataControl->DataSaveCheckAndCommand();
  sound->ButtonPushSound_Play();
  uiControl->CoinView_Set(2);
  Hide();
}

int MyFish_Menu::FishItem_Condition_Code_Get(int index) const {
  // An invalid level counts as unreached, so callers need no check of their own.
  if (!ValidLevel(index) || index > GameCompletedFishLevel) return 0;
  // A negative permission entry marks an unlocked level; zero or more means still locked. A table
  // too short for the level yields 0 and so reads as locked.
  return Entry(ctx_.data.FishLevelPermission_List, index) >= 0 ? 1 : 2;
}

void MyFish_Menu::FishItem_Count_Set(int index) {
  // The size check also covers a call made before FirstSetting has filled the lists.
  if (!ValidLevel(index) || index >= static_cast<int>(MyFish_CountText_Back_List.size())) return;
  const int count = Entry(ctx_.data.FishLevelCount_List, index);
  SceneObject* badge = MyFish_CountText_Back_List[static_cast<size_t>(index)];
  // Zero and negative counts show no badge at all; the old text stays behind it unseen.
  if (count < 1) {
    SetActive(badge, false);
    return;
  }
  SetText(MyFish_CountText_List[static_cast<size_t>(index)], count);
  SetActive(badge, true);
}

// Repaints one item wholly from the saved record, so it can be called at any time to undo a
// highlight or show new progress. Each part is checked separately because an item may lack any of
// them.
void MyFish_Menu::FishItem_Condition_Set(int index) {
  if (!ValidLevel(index)) return;
  FishItem_Count_Set(index);
  const size_t i = static_cast<size_t>(index);
  const int code = FishItem_Condition_Code_Get(index);
  // An unreached level is shown black and a locked one in the shadow colour; the unlocked case
  // below replaces this with the colour recorded in AddModel.
  Color tint = code == 0 ? FishBlackMaterialColor : FishShadowMaterialColor;
  if (code == 2)
    tint =
        i < MyFish_Material_Color_List.size() ? MyFish_Material_Color_List[i] : Color{1, 1, 1, 1};
  if (i < MyFish_Object_List.size())
    if (MeshRenderer* r = MeshOf(MyFish_Object_List[i])) {
      r->tint = tint;
      // A locked fish is a grey shadow of itself, not a darker fish.
      r->greyed = code == 1 ? 1.0f : 0.0f;
    }
  if (i < MyFish_LockImg_List.size())
    if (UiImage* lock = MyFish_LockImg_List[i]) {
      // The lock disappears only for an unlocked level; the other two states differ by its sprite.
      lock->gameObject().SetActive(code != 2);
      if (code != 2)
        lock->sprite = code == 0 ? uiControl->Lock_black_Sprite : uiControl->Lock_Yellow_Sprite;
    }
  if (i < MyFish_BackImg_List.size())
    if (UiImage* back = MyFish_BackImg_List[i]) {
      // Locked and unreached items are gray. Unlocked row items alternate between the first two
      // list colours, so level 7 takes entry 1 and level 8 entry 0, while levels 74 and up are
      // white.
      if (code != 2)
        back->color = BackImgColor_gray;
      else if (index > 73)
        back->color = BackImgColor_white;
      else if (uiControl->BackImgColorList.size() >= 2)
        back->color = uiControl->BackImgColorList[i % 2];
      else
        back->color = BackImgColor_white;
    }
}

// Keeps the panel's number and the item's badge equal. It leaves the background alone, so the
// yellow mark of the chosen item survives a purchase or sale.
void MyFish_Menu::BuyFishCount_Text_Set(int level) {
  if (!ValidLevel(level)) return;
  SetText(BuyFishCount_Txt, Entry(ctx_.data.FishLevelCount_List, level));
  FishItem_Count_Set(level);
}

void MyFish_Menu::FishSetAndActive(int level) {
  if (!ValidLevel(level)) return;
  // Gives the previous item its normal background back before another is marked; without this,
  // several items would stay yellow.
  if (selectedFishIndex != -1) FishItem_Condition_Set(selectedFishIndex);
  selectedFishCondition_Code = FishItem_Condition_Code_Get(level);
  const DataRecord& d = ctx_.data;
  switch (selectedFishCondition_Code) {
    case 2:
      selectedFishIndex = level;
      // Prices are kept in members because the buy and sell handlers use them later.
      AddValue = Entry(DataControl->FishLevel_Add_Value_List, level);
      // Integer division rounds down: a price of 25 sells for 12.
      SellValue = AddValue / 2;
      SetText(AddValue_Txt, AddValue);
      SetText(SellValue_Txt, SellValue);
      BuyFishCount_Text_Set(level);
      SetActive(UnLock_Image, false);
      SetActive(Add_Image, true);
      break;
    case 1:
      selectedFishIndex = level;
      // For a locked level the entry is zero or positive, so it can be shown directly beside the
      // level's total.
      UnlockFishCount = Entry(d.FishLevelPermission_List, level);
      UnlockFishTotalCount = Entry(DataControl->FishLevelPermission_Total_List, level);
      UnLockValue = Entry(DataControl->FishLevel_UnLock_Value_List, level);
      SetText(UnlockFishCount_Txt, UnlockFishCount);
      SetText(UnlockFishTotalCount_Txt, UnlockFishTotalCount);
      SetText(UnLockValue_Txt, UnLockValue);
      SetActive(UnLock_Image, true);
      SetActive(Add_Image, false);
      break;
    default:
      selectedFishIndex = -1;
      SetActive(UnLock_Image, false);
      SetActive(Add_Image, false);
      // Leaves before the highlight and the sound, so pressing an unreached item only clears the
      // selection and closes both panels.
      return;
  }
  if (static_cast<size_t>(level) < MyFish_BackImg_List.size())
    if (UiImage* back = MyFish_BackImg_List[static_cast<size_t>(level)]) {
      // Painted after the previous item was restored, so choosing the same level again still ends
      // in yellow.
      back->color = BackImgColor_Yellow;
      // The chosen item stays in view (a selection may come from elsewhere
      // than a press on it).
      if (MyFishScrollView)
        for (const SceneObject* o = &back->gameObject(); o; o = o->parent())
          if (o->parent() == MyFishContentPanel) {
            // The climb stops at the direct child of the content panel, so a whole row or special
            // panel is brought into view rather than just the background image.
            MyFishScrollView->ScrollIntoView(o);
            break;
          }
    }
  sound->ButtonPushSound_Play();
}

int64_t MyFish_Menu::TankCount() const {
  // Summed in 64 bits: two int counts near their maximum would already overflow an int.
  int64_t n = 0;
  for (int c : ctx_.data.FishLevelCount_List)
    if (c > 0) n += c;
  return n;
}

void MyFish_Menu::UnLock_Btn_OnClick() {
  DataRecord& d = ctx_.data;
  // Only a level still locked can be bought open; the price is that level's.
  if (selectedFishIndex < 0 || FishItem_Condition_Code_Get(selectedFishIndex) != 1) return;
  // Too few coins ends the action before anything has changed.
  if (d.fishCoin < UnLockValue) return;
  const int level = selectedFishIndex;
  d.fishCoin -= UnLockValue;
  fishObject->FishCoinUI_Set();
  uiControl->Unlock_Boast_Menu_Open(level);
  // Choosing the level again, after the boast menu call, rereads its condition and the matching
  // panel, and also plays the button sound.
  FishSetAndActive(level);
}

void MyFish_Menu::Buy_Fish_Btn_OnClick() {
  DataRecord& d = ctx_.data;
  // The condition is read again from the record instead of trusting the stored code, which dates
  // from the moment of selection.
  if (selectedFishIndex < 0 || FishItem_Condition_Code_Get(selectedFishIndex) != 2) return;
  const size_t level = static_cast<size_t>(selectedFishIndex);
  // The count is written by direct index below, so the level must really have an entry; Entry
  // would hide a short table behind a 0.
  if (level >= d.FishLevelCount_List.size()) return;
  // The cap holds against the true number of fish too: stored counts that
  // wrap the tank's own count, or a count at its largest value, refuse.
  if (d.fishCoin < AddValue || d.fishCountNow >= d.fishcountLimit ||
      TankCount() >= d.fishcountLimit || d.FishLevelCount_List[level] == INT_MAX)
    return;
  // All refusals lie above this point, so coins, count and tank change together or not at all.
  sound->ButtonPushSound_Play();
  d.fishCoin -= AddValue;
  fishObject->FishCoinUI_Set();
  d.FishLevelCount_List[level] += 1;
  fishObject->FishCountUI_Set();
  BuyFishCount_Text_Set(selectedFishIndex);
  fishObject->LevelFishInsert(selectedFishIndex, 1, true);
}

void MyFish_Menu::Sell_Fish_Btn_OnClick() {
  DataRecord& d = ctx_.data;
  if (selectedFishIndex < 0 || FishItem_Condition_Code_Get(selectedFishIndex) != 2) return;
  const size_t level = static_cast<size_t>(selectedFishIndex);
  // With no fish of this level recorded, nothing is sold and no coins are paid.
  if (level >= d.FishLevelCount_List.size() || d.FishLevelCount_List[level] <= 0) return;
  sound->ButtonPushSound_Play();
  // A full purse stays full rather than wrapping round.
  d.fishCoin = d.fishCoin > INT64_MAX - SellValue ? INT64_MAX : d.fishCoin + SellValue;
  fishObject->FishCoinUI_Set();
  d.FishLevelCount_List[level] -= 1;
  fishObject->FishCountUI_Set();
  BuyFishCount_Text_Set(selectedFishIndex);
  const auto& fish = fishObject->LevelFish_List;
  const auto& moves = fishObject->LevelFishMove_List;
  // Takes the first active fish of the level out of the tank and stops, so one sale removes one
  // fish. The two lists are read in parallel, entry by entry, up to the shorter one.
  for (size_t i = 0; i < fish.size() && i < moves.size(); ++i) {
    if (!fish[i] || !fish[i]->activeSelf() || !moves[i] || moves[i]->fishLevel != selectedFishIndex)
      continue;
    fish[i]->SetActive(false);
    moves[i]->Fish_Initialization();
    break;
  }
}

void MyFish_Menu::Update() {
  // A slow swing about the upright axis, each model at its own phase.
  const float t = static_cast<float>(engine().time.time);
  for (size_t i = 0; i < MyFish_Object_List.size(); ++i) {
    SceneObject* m = MyFish_Object_List[i];
    // Models that are absent or not showing are skipped, so a closed book costs only this test.
    if (!m || !m->activeInHierarchy()) continue;
    // The swing reaches 18 degrees to either side and takes about 7 seconds, 2 pi / 0.9.
    // Neighbouring levels are 0.7 radians apart, so they do not move in unison.
    const float swing = 18.0f * std::sin(t * 0.9f + static_cast<float>(i) * 0.7f);
    // The angle is built anew from the base rotation each frame, so no error piles up.
    m->localRotation = Quat::Euler(0, swing, 0) * rotationFish;
  }
}

// Reads what is really on the item, not what it should look like, except for the state, which is
// worked out from the record.
Json MyFish_Menu::ItemLook(int level) const {
  if (!ValidLevel(level)) throw ConsoleError("no fish level " + std::to_string(level));
  const size_t i = static_cast<size_t>(level);
  Json j = Json::object();
  j["state"] = FishItem_Condition_Code_Get(level);
  // A level without a part answers null for it instead of failing, since the lists may be shorter
  // than the level.
  const MeshRenderer* r = i < MyFish_Object_List.size() ? MeshOf(MyFish_Object_List[i]) : nullptr;
  j["tint"] = r ? ColorJson(r->tint) : Json(nullptr);
  j["greyed"] = r ? r->greyed > 0 : false;
  const UiImage* lock = i < MyFish_LockImg_List.size() ? MyFish_LockImg_List[i] : nullptr;
  j["lock"] = lock && lock->gameObject().activeSelf() ? Json(lock->sprite) : Json(nullptr);
  const UiImage* back = i < MyFish_BackImg_List.size() ? MyFish_BackImg_List[i] : nullptr;
  j["back"] = back ? ColorJson(back->color) : Json(nullptr);
  const SceneObject* badge =
      i < MyFish_CountText_Back_List.size() ? MyFish_CountText_Back_List[i] : nullptr;
  const UiText* count = i < MyFish_CountText_List.size() ? MyFish_CountText_List[i] : nullptr;
  // Null stands for a hidden badge and also for one without a text.
  j["badge"] = badge && badge->activeSelf() && count ? Json(count->text) : Json(nullptr);
  return j;
}

// Offers the menu's state and actions to the console. The callbacks hold this, so the menu has to
// outlive their use.
void MyFish_Menu::Register(Registry& r) {
  RegisterMenu(r, "MyFish_Menu", this);
  BindMembers(
      r, "MyFish_Menu", *this,
      {TL_FIELD(MyFish_Menu, selectedFishIndex), TL_FIELD(MyFish_Menu, selectedFishCondition_Code),
       TL_FIELD(MyFish_Menu, UnlockFishCount), TL_FIELD(MyFish_Menu, UnlockFishTotalCount),
       TL_FIELD(MyFish_Menu, UnLockValue), TL_FIELD(MyFish_Menu, AddValue),
       TL_FIELD(MyFish_Menu, SellValue), TL_FIELD(MyFish_Menu, GameCompletedFishLevel),
       TL_FIELD(MyFish_Menu, positionFish), TL_FIELD(MyFish_Menu, vectorZero),
       TL_FIELD(MyFish_Menu, vectorOne), TL_FIELD(MyFish_Menu, vector_0_85)});
  BindActions(
      r, "MyFish_Menu", *this,
      {TL_ACTION(MyFish_Menu, FirstSetting), TL_ACTION(MyFish_Menu, MyFishMenuSetAndActive),
       TL_ACTION(MyFish_Menu, SetActiveFalse, "save and close the collection"),
       TL_ACTION(MyFish_Menu, UnLock_Btn_OnClick, "buy the chosen locked level open with coins"),
       TL_ACTION(MyFish_Menu, Buy_Fish_Btn_OnClick,
                 "buy one fish of the chosen level into the aquarium"),
       TL_ACTION(MyFish_Menu, Sell_Fish_Btn_OnClick,
                 "sell one fish of the chosen level for half its price")});
  r.AddProc(
      "MyFish_Menu.FishSetAndActive", [this](const Args& a) { FishSetAndActive(ArgInt(a, 0)); },
      "LEVEL: choose fish level LEVEL in the collection");
  r.AddProc("MyFish_Menu.FishItem_Condition_Set",
            [this](const Args& a) { FishItem_Condition_Set(ArgInt(a, 0)); });
  r.AddOp("MyFish_Menu.FishItem_Condition_Code_Get", [this](const Args& a) -> std::optional<Json> {
    return Json(FishItem_Condition_Code_Get(ArgInt(a, 0)));
  });
  r.AddProc("MyFish_Menu.FishItem_Count_Set",
            [this](const Args& a) { FishItem_Count_Set(ArgInt(a, 0)); });
  r.AddProc("MyFish_Menu.BuyFishCount_Text_Set",
            [this](const Args& a) { BuyFishCount_Text_Set(ArgInt(a, 0)); });
  // The look of one item: state, model tint, lock sprite (null when hidden),
  // background colour and count badge (null when hidden).
  r.AddOp("MyFish_Menu.ItemLook",
          [this](const Args& a) -> std::optional<Json> { return ItemLook(ArgInt(a, 0)); });
  // Gives each of the 79 levels a readable name of its own beside the operation that takes the
  // level as an argument.
  for (int level = 0; level < kLevels; ++level)
    r.BindReadOnly("MyFish_Menu.ItemLook." + std::to_string(level),
                   [this, level] { return ItemLook(level); });
  struct ColorField {
    const char* name;
    Color MyFish_Menu::*field;
  };
  static constexpr ColorField kColors[] = {
      {"BackImgColor_white", &MyFish_Menu::BackImgColor_white},
      {"BackImgColor_gray", &MyFish_Menu::BackImgColor_gray},
      {"BackImgColor_Yellow", &MyFish_Menu::BackImgColor_Yellow},
      {"FishShadowMaterialColor", &MyFish_Menu::FishShadowMaterialColor},
      {"FishBlackMaterialColor", &MyFish_Menu::FishBlackMaterialColor}};
  // Each callback copies the member pointer and reads the colour when asked, so later changes are
  // seen.
  for (const ColorField& c : kColors)
    r.BindReadOnly(std::string("MyFish_Menu.") + c.name,
                   [this, f = c.field] { return ColorJson(this->*f); });
  r.BindReadOnly("MyFish_Menu.MyFish_Material_Color_List", [this] {
    Json j = Json::array();
    for (const Color& c : MyFish_Material_Color_List) j.push_back(ColorJson(c));
    return j;
  });
  // Only the number of buttons is reported, as the pointers mean nothing to the console.
  r.BindReadOnly("MyFish_Menu.MyFish_Button_List",
                 [this] { return Json(MyFish_Button_List.size()); });
  struct TextField {
    const char* name;
    Link<UiText> MyFish_Menu::*field;
  };
  static constexpr TextField kTexts[] = {
      {"MainLevelText", &MyFish_Menu::MainLevelText},
      {"UnlockFishCount_Txt", &MyFish_Menu::UnlockFishCount_Txt},
      {"UnlockFishTotalCount_Txt", &MyFish_Menu::UnlockFishTotalCount_Txt},
      {"UnLockValue_Txt", &MyFish_Menu::UnLockValue_Txt},
      {"AddValue_Txt", &MyFish_Menu::AddValue_Txt},
      {"SellValue_Txt", &MyFish_Menu::SellValue_Txt},
      {"BuyFishCount_Txt", &MyFish_Menu::BuyFishCount_Txt}};
  for (const TextField& t : kTexts)
    r.BindReadOnly(std::string("MyFish_Menu.") + t.name, [this, f = t.field] {
      // A text that is not linked reads as an empty string.
      return Json(this->*f ? (this->*f)->text : std::string());
    });
  // The book's scroll position, 0 at the top and 1 at the bottom.
  r.AddField(
      "MyFish_Menu.ScrollPosition",
      [this] { return FloatJson(MyFishScrollView->NormalizedPosition()); },
      [this](const Json& v) {
        if (!v.is_number()) throw ConsoleError("ScrollPosition takes a number from 0 to 1");
        MyFishScrollView->SetNormalizedPosition(v.get<float>());
      });
  r.AddObject("MyFish_Menu.UnLock_Image", [this] { return UnLock_Image.ptr(); });
  r.AddObject("MyFish_Menu.Add_Image", [this] { return Add_Image.ptr(); });
  r.AddObject("MyFish_Menu.MyFishContentPanel", [this] { return MyFishContentPanel.ptr(); });
}

}  // namespace tl
