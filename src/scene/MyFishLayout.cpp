// The collection's screens on the 1280x720 canvas: the my-fish book (a
// scrolling list of rows of three items and the four last panels, with the
// unlock and buy panels beside it), the boast menu and the picture menu.
#include <cmath>
#include <string>

#include "aquarium/FishMove.h"
#include "aquarium/FishObject.h"
#include "collection/Boast_Menu.h"
#include "collection/MyFish_3Item.h"
#include "collection/MyFish_Menu.h"
#include "platform/Physics.h"
#include "platform/Renderables.h"
#include "platform/UiScrollView.h"
#include "scene/GameScene.h"
#include "scene/LayoutStyle.h"
#include "scene/PriceLook.h"
#include "scene/UiBuilder.h"
#include "shell/Picture_Menu.h"
#include "shell/ToastMessage.h"
#include "shell/UI_Control.h"
#include "state/Data.h"

namespace tl {

namespace {

using namespace layout;
const Color kCard{0.05f, 0.16f, 0.3f, 0.85f};
const Color kWell{0.02f, 0.08f, 0.16f, 0.75f};

// A row's rectangle is scaled by its local scale (0.85), its items are not:
// they are laid out in the scaled row, 740 x 161.5 units, three rows to the
// book's height.
constexpr Vec2 kRowSize{870, 190};
// Three slots at -248, 0 and 248, each 236 wide, span 732 of the scaled row's 740 units and leave
// 12 between neighbours.
constexpr float kSlotStep = 248, kPanelWidth = 740;
constexpr Vec2 kRowSlot{236, 154};

SceneObject* PanelOf(SceneObject* dialog) { return dialog->Find("Panel"); }

// One item of the book: a background, and over it the button with the level
// text, the count badge and the lock. The model goes under the button.
void MakeSlot(UiBuilder& ui, MyFish_3Item& item, int slot, SceneObject* parent, Vec2 pos,
              Vec2 size) {
  // The card lets presses through and the button's own image is fully transparent, so the card and
  // the model show while the button covers the whole slot.
  SceneObject* back = ui.Box("Back_" + std::to_string(slot), parent, kCenter, pos, size);
  UiImage* backImg = ui.Image(back, "");
  backImg->raycastTarget = false;
  back->AddComponent<UiRectMask>();  // a big fish stays on its card
  SceneObject* b = ui.Fill("Btn_" + std::to_string(slot), back);
  ui.Image(b, "", {1, 1, 1, 0});
  UiButton* btn = b->AddComponent<UiButton>();
  UiText* level = ui.Text("LevelTxt", b, kTopLeft, {38, -24}, {70, 40}, "", 28, kGold);
  SceneObject* badge = ui.Box("CountTxt_Back", b, kTopRight, {-38, -24}, {62, 38});
  ui.Image(badge, "panel", {0.8f, 0.25f, 0.2f, 0.95f})->raycastTarget = false;
  UiText* count = ui.Text("CountTxt", badge, kCenter, {0, 0}, {60, 36}, "", 24);
  SceneObject* lock = ui.Box("LockImg", b, kBottomRight, {-34, 34}, {50, 50});
  UiImage* lockImg = ui.Image(lock, "lock_black");
  lockImg->raycastTarget = false;
  lockImg->preserveAspect = true;
  // Hidden from the start, so an item shows no empty badge before it has a count.
  badge->SetActive(false);
  // The item has separate fields for each slot instead of arrays, so the parts are stored by case.
  // Any slot other than 0 or 1 lands in the third set, so callers must keep to 0..2.
  switch (slot) {
    case 0:
      item.Btn_0 = btn, item.LevelTxt_0 = level, item.CountTxt_0 = count;
      item.CountTxt_Back_0 = badge, item.LockImg_0 = lockImg, item.BackImg_0 = backImg;
      break;
    case 1:
      item.Btn_1 = btn, item.LevelTxt_1 = level, item.CountTxt_1 = count;
      item.CountTxt_Back_1 = badge, item.LockImg_1 = lockImg, item.BackImg_1 = backImg;
      break;
    default:
      item.Btn_2 = btn, item.LevelTxt_2 = level, item.CountTxt_2 = count;
      item.CountTxt_Back_2 = badge, item.LockImg_2 = lockImg, item.BackImg_2 = backImg;
      break;
  }
}

// A model of `level` under `btn`, `length` canvas units long: one of the last
// panels' models, which come with their template.
void PlaceBigModel(FishObject& fo, UiButton& btn, int level, float length) {
  // A level past the end of the list, an empty template or a template that returns null leaves the
  // button without a model; the panel itself is still built.
  if (level >= static_cast<int>(fo.LevelFishTemplate_List.size())) return;
  const ObjectTemplate& make = fo.LevelFishTemplate_List[level];
  SceneObject* fish = make ? make(Vec3{0, 0, -100}, Quat::Euler(0, 90, 0)) : nullptr;
  if (!fish) return;
  // The model is for show: its own movement is switched off so that it stays where it is put.
  if (auto* move = fish->GetComponent<FishMove>()) move->enabled = false;
  float scale = 1;
  if (auto* box = fish->GetComponent<BoxCollider>()) {
    // The quarter turn about y lays the model's z axis across the card, so the collider's z size
    // is its visible length. With a length of 420 and a box 3 deep the scale is 140. Without a
    // collider, or with a depth of zero, the scale stays 1. The size is read here, then the
    // collider is disabled.
    if (box->size.z > 0) scale = length / box->size.z;
    box->enabled = false;
  }
  // Replaces whatever tag the template gave, so a search by that tag passes over this display
  // copy.
  fish->tag = "Untagged";
  // The parent is set before the local position, scale and rotation, so the values written below
  // are the final ones relative to the button.
  fish->SetParent(&btn.gameObject());
  fish->localPosition = {0, -8, -100};
  fish->localScale = Vec3::One() * scale;
  fish->localRotation = Quat::Euler(0, 90, 0);
}

// One of the last panels: `levels` items side by side, each `slot` units.
SceneObject* MakeSpecialPanel(Engine& e, FishObject& fo, const std::string& name, int firstLevel,
                              int levels, Vec2 slot, float modelLength) {
  UiBuilder ui(e);
  SceneObject* root = e.scene.Create(name);
  root->AddComponent<RectTransform>()->sizeDelta = {kPanelWidth, slot.y + 10};
  auto* item = root->AddComponent<MyFish_3Item>();
  for (int s = 0; s < levels; ++s) {
    // Centres the items with 14 units between them. Two slots of 360 sit at -187 and 187 and span
    // 734 of the panel's 740; a single slot sits at 0.
    const float x = (static_cast<float>(s) - 0.5f * static_cast<float>(levels - 1)) * (slot.x + 14);
    // Has to come first: it assigns the slot's button and texts in the item, and Btn(s) is
    // dereferenced two lines below.
    MakeSlot(ui, *item, s, root, {x, 0}, slot);
    item->LevelTextSet(s, firstLevel + s);
    PlaceBigModel(fo, *item->Btn(s), firstLevel + s, modelLength);
  }
  return root;
}

// Text hung from the middle of the parent's top edge, so x counts from the centre line and y is
// negative going down.
UiText* Label(UiBuilder& ui, SceneObject* p, const std::string& name, Vec2 pos, Vec2 size,
              const std::string& text, float font, Color c,
              TextAnchor a = TextAnchor::MiddleCenter) {
  UiText* t = ui.Text(name, p, kTop, pos, size, text, font, c);
  t->alignment = a;
  return t;
}

}  // namespace

// Builds the book and fills in the menu's fields, but makes no rows; those come later from the
// templates stored here. The fish manager must already exist, because its count bar and text are
// assigned directly and the templates keep a pointer to it.
void GameScene::BuildMyFishMenu(SceneObject* canvasRoot) {
  UiBuilder ui(ctx.engine);
  // The templates run long after this function has returned, so they capture this pointer and make
  // their own UiBuilder instead of referring to the local one.
  Engine* engine = &ctx.engine;
  myFishMenu =
      ui.Dialog("MyFish_Menu", canvasRoot, {1110, 600}, "My Fish")->AddComponent<MyFish_Menu>(ctx);
  MyFish_Menu* m = myFishMenu;
  SceneObject* root = &m->gameObject();
  // Lighter than other dialogs: the tank stays in view behind the book.
  root->GetComponent<UiImage>()->color = {0, 0, 0, 0.15f};
  SceneObject* p = PanelOf(root);
  // Clear of the coin view above and of the aquarium's back button.
  p->GetComponent<RectTransform>()->anchoredPosition = {70, -40};
  ui.Button("CloseBtn", p, kTopRight, {-60, -40}, {90, 60}, "Close",
            {"MyFish_Menu.SetActiveFalse"});
  Label(ui, p, "LevelLabel", {-450, -40}, {120, 40}, "Level", 26, kPale);
  m->MainLevelText = Label(ui, p, "MainLevelText", {-365, -40}, {80, 50}, "", 36, kGold);

  // The tank's count, kept up to date by the fish manager.
  SceneObject* count = ui.Box("FishCount", p, kTopRight, {-250, -40}, {240, 44});
  ui.Image(count, "panel", kWell);
  // The bar is created before the count text, which is laid over it in the same box. Its
  // horizontal fill is what shows how full the tank is.
  UiImage* bar =
      ui.Image(ui.Box("Bar", count, kCenter, {0, 0}, {220, 26}), "", {0.3f, 0.85f, 0.5f, 0.9f});
  bar->fill = UiImage::Fill::Horizontal;
  bar->raycastTarget = false;
  fishObject->MyFish_MenuFishCountProgress = bar;
  fishObject->MyFish_MenuFishCountTxt =
      ui.Text("FishCountTxt", count, kCenter, {0, 0}, {230, 40}, "", 24);

  // The scrolling book.
  SceneObject* view = ui.Box("MyFish_Scroll", p, kTopLeft, {395, -330}, {750, 500});
  ui.Image(view, "panel", kWell);
  view->AddComponent<UiRectMask>();
  auto* scroll = view->AddComponent<UiScrollView>();
  // Starts with no height and hangs from the top of the view, since it has no rows yet. With a
  // spacing of 6, three rows of 161.5 take 496.5 of the view's 500 units.
  SceneObject* contentPanel = ui.Box("MyFishContentPanel", view, kTop, {0, 0}, {750, 0});
  scroll->content = contentPanel;
  scroll->spacing = 6;
  SceneObject* track = ui.Box("ScrollBar", p, kTopLeft, {785, -330}, {20, 500});
  ui.Image(track, "panel", kWell);
  SceneObject* handle = ui.Box("Handle", track, kTop, {0, 0}, {16, 80});
  ui.Image(handle, "panel", {0.55f, 0.8f, 0.95f, 0.95f})->raycastTarget = false;
  scroll->scrollBar = track;
  scroll->scrollHandle = handle;
  m->MyFishContentPanel = contentPanel;
  m->MyFishScrollView = scroll;

  // Makes one empty row with slots 0, 1 and 2. Levels and models are not set here, unlike in the
  // last panels, so whoever clones the row has to fill it.
  m->MyFish_3Item_Panel_Template = [engine](Vec3 pos, Quat rot) {
    UiBuilder b(*engine);
    SceneObject* row = engine->scene.Create("MyFish_3Item_Panel");
    row->localPosition = pos;
    row->localRotation = rot;
    row->AddComponent<RectTransform>()->sizeDelta = kRowSize;
    auto* item = row->AddComponent<MyFish_3Item>();
    for (int s = 0; s < 3; ++s)
      MakeSlot(b, *item, s, row, {kSlotStep * static_cast<float>(s - 1), 0}, kRowSlot);
    return row;
  };
  // A local copy lets the lambdas capture the manager itself and not the scene. Its template list
  // is read when a panel is cloned, so the list may still be filled after this point.
  FishObject* fo = fishObject;
  // The numbers in these field names are not the levels shown. This one holds levels 74 and 75,
  // and the fields named 73, 74 and 75 below hold levels 76, 77 and 78. The position and rotation
  // passed in are ignored, so the caller has to place the panel.
  m->MyFish_Item_71_72_Panel_Template = [engine, fo](Vec3, Quat) {
    return MakeSpecialPanel(*engine, *fo, "MyFish_Item_74_75_Panel", 74, 2, {360, 180}, 260);
  };
  // Each panel is larger than the one before, in card and in model. The widest card, 720, still
  // fits the panel width of 740.
  const ObjectTemplate kBig[3] = {
      [engine, fo](Vec3, Quat) {
        return MakeSpecialPanel(*engine, *fo, "MyFish_Item_76_Panel", 76, 1, {640, 200}, 420);
      },
      [engine, fo](Vec3, Quat) {
        return MakeSpecialPanel(*engine, *fo, "MyFish_Item_77_Panel", 77, 1, {680, 210}, 450);
      },
      [engine, fo](Vec3, Quat) {
        return MakeSpecialPanel(*engine, *fo, "MyFish_Item_78_Panel", 78, 1, {720, 220}, 480);
      }};
  m->MyFish_Item_73_Panel_Template = kBig[0];
  m->MyFish_Item_74_Panel_Template = kBig[1];
  m->MyFish_Item_75_Panel_Template = kBig[2];

  // Beside the book: a hint until a fish is chosen, then its panel.
  SceneObject* side = ui.Box("Side", p, kTopRight, {-160, -330}, {290, 500});
  ui.Image(side, "panel", kCard);
  ui.Text("Hint", side, kCenter, {0, 0}, {280, 120}, "Choose a fish", 30, kPale);

  // Opaque and made after the hint, so it covers the hint's words while it is active. The add
  // panel below has the same place and size, so only one of the two should be active at a time.
  SceneObject* unlock = ui.Box("UnLock_Image", side, kCenter, {0, 0}, {262, 470});
  ui.Image(unlock, "", {0.07f, 0.18f, 0.32f, 1});
  Label(ui, unlock, "Title", {0, -45}, {250, 44}, "Locked", 34, kGold);
  Label(ui, unlock, "EatenLabel", {0, -105}, {250, 34}, "Fish eaten in its stage", 22, kPale);
  // Right-aligned here and left-aligned after the slash, so both numbers stay close to the slash
  // and grow outwards. The boxes span -140 to -20 and 20 to 140, clear of the slash at -15 to 15.
  m->UnlockFishCount_Txt = Label(ui, unlock, "UnlockFishCount_Txt", {-80, -150}, {120, 50}, "", 34,
                                 {1, 1, 1, 1}, TextAnchor::MiddleRight);
  Label(ui, unlock, "Slash", {0, -150}, {30, 50}, "/", 34, kPale);
  m->UnlockFishTotalCount_Txt = Label(ui, unlock, "UnlockFishTotalCount_Txt", {80, -150}, {120, 50},
                                      "", 34, {1, 1, 1, 1}, TextAnchor::MiddleLeft);
  Label(ui, unlock, "OrLabel", {0, -225}, {250, 34}, "or unlock it now for", 22, kPale);
  ui.Image(ui.Box("Coin", unlock, kTop, {-80, -275}, {44, 44}), "coin")->raycastTarget = false;
  m->UnLockValue_Txt = Label(ui, unlock, "UnLockValue_Txt", {30, -275}, {170, 50}, "", 36, kGold,
                             TextAnchor::MiddleLeft);
  // The price is passed as a function that reads the menu's current value, because it changes with
  // the chosen fish and is not known while the scene is being built.
  ui.Button("UnLock_Btn", unlock, kBottom, {0, 60}, {230, 76}, "Unlock",
            {"MyFish_Menu.UnLock_Btn_OnClick"}, "button", kGold)
      ->gameObject()
      .AddComponent<PriceLook>(ctx, [m] { return m->UnLockValue; });
  unlock->SetActive(false);
  m->UnLock_Image = unlock;

  SceneObject* add = ui.Box("Add_Image", side, kCenter, {0, 0}, {262, 470});
  ui.Image(add, "", {0.07f, 0.18f, 0.32f, 1});
  Label(ui, add, "OwnedLabel", {-30, -45}, {190, 40}, "In the tank", 26, kPale,
        TextAnchor::MiddleLeft);
  m->BuyFishCount_Txt = Label(ui, add, "BuyFishCount_Txt", {90, -45}, {80, 50}, "", 36,
                              {1, 1, 1, 1}, TextAnchor::MiddleRight);
  Label(ui, add, "PriceLabel", {0, -105}, {250, 34}, "Price", 24, kPale);
  ui.Image(ui.Box("Coin", add, kTop, {-70, -150}, {44, 44}), "coin")->raycastTarget = false;
  m->AddValue_Txt =
      Label(ui, add, "AddValue_Txt", {40, -150}, {170, 50}, "", 36, kGold, TextAnchor::MiddleLeft);
  // This look follows the buying price in AddValue, not the unlocking price. The Sell button below
  // costs nothing to press and has no price look.
  ui.Button("Buy_Fish_Btn", add, kTop, {0, -220}, {230, 76}, "Buy",
            {"MyFish_Menu.Buy_Fish_Btn_OnClick"}, "button", kGold)
      ->gameObject()
      .AddComponent<PriceLook>(ctx, [m] { return m->AddValue; });
  Label(ui, add, "SellLabel", {0, -290}, {250, 34}, "Sells for", 24, kPale);
  ui.Image(ui.Box("Coin2", add, kTop, {-70, -330}, {40, 40}), "coin")->raycastTarget = false;
  m->SellValue_Txt =
      Label(ui, add, "SellValue_Txt", {40, -330}, {170, 50}, "", 32, kGold, TextAnchor::MiddleLeft);
  ui.Button("Sell_Fish_Btn", add, kBottom, {0, 50}, {230, 66}, "Sell",
            {"MyFish_Menu.Sell_Fish_Btn_OnClick"});
  add->SetActive(false);
  m->Add_Image = add;
}

// Builds the dialog with its fish box, the stand under it and two buttons. No fish is placed here;
// the menu gets the images and texts it needs to do that when it opens.
void GameScene::BuildBoastMenu(SceneObject* canvasRoot) {
  UiBuilder ui(ctx.engine);
  boastMenu =
      ui.Dialog("Boast_Menu", canvasRoot, {860, 660}, "New fish!")->AddComponent<Boast_Menu>(ctx);
  Boast_Menu* b = boastMenu;
  SceneObject* p = PanelOf(&b->gameObject());
  Label(ui, p, "LevelLabel", {-330, -40}, {120, 40}, "Level", 26, kPale);
  b->LevelText = Label(ui, p, "LevelText", {-250, -40}, {90, 50}, "", 40, kGold);
  SceneObject* base = ui.Box("FishBaseImg", p, kCenter, {0, -240}, {420, 26});
  b->FishBaseImg = ui.Image(base, "panel", {0.55f, 0.42f, 0.25f, 1});
  SceneObject* box = ui.Box("FishBtnImg", p, kCenter, {0, 10}, {500, 500});
  b->FishBtnImg = ui.Image(box, "panel", {0.2f, 0.55f, 0.7f, 1});
  b->FishBtnImg->raycastTarget = false;
  // Looks for the box behind the fish, each an image name with a colour. The first equals the look
  // the box is built with, so the menu can swap looks without building anything.
  b->SmallBoxImg_1 = {"panel", {0.2f, 0.55f, 0.7f, 1}};
  b->SmallBoxImg_2 = {"panel", {0.25f, 0.45f, 0.75f, 1}};
  b->BicBoxImg = {"panel", {0.75f, 0.55f, 0.2f, 1}};
  UiButton* share = ui.Button("BoastBtn", p, kBottom, {-130, 40}, {230, 60}, "Share",
                              {"Boast_Menu.BoastBtn_OnClick"}, "button", kGold);
  // The caption is the button's child named "Text". The menu keeps it so that the words can be
  // changed later; renaming that child would break this lookup here and in the picture menu.
  b->BoastText = share->gameObject().Find("Text")->GetComponent<UiText>();
  // The handler string has to match the registered name letter for letter, unusual spelling
  // included. CheckHandlerNames reports a button whose name has no operation.
  UiButton* close = ui.Button("CloseBtn", p, kBottom, {130, 40}, {230, 60}, "Close",
                              {"Boast_Menu.ColseBtn_OnClick"});
  b->ClostText = close->gameObject().Find("Text")->GetComponent<UiText>();
}

void GameScene::BuildPictureMenu(SceneObject* canvasRoot) {
  UiBuilder ui(ctx.engine);
  pictureMenu =
      ui.Dialog("Picture_Menu", canvasRoot, {1000, 680}, "")->AddComponent<Picture_Menu>(ctx);
  Picture_Menu* m = pictureMenu;
  SceneObject* p = PanelOf(&m->gameObject());
  SceneObject* frame = ui.Box("Frame", p, kTop, {0, -275}, {900, 510});
  ui.Image(frame, "panel", kWell)->raycastTarget = false;
  // Starts with no width, so nothing shows until a width is set to suit the picture. The height of
  // 500 leaves 5 units of frame above and below; a 16:9 picture at that height is about 889 wide
  // and fits the frame's 900.
  SceneObject* pic = ui.Box("PictureImage", p, kTop, {0, -275}, {0, 500});
  m->PictureImage = ui.Image(pic, "");
  m->PictureImage->raycastTarget = false;
  UiButton* boast = ui.Button("BoastBtn", p, kBottom, {-250, 55}, {220, 70}, "Share",
                              {"Picture_Menu.BoastBtnOnClick"}, "button", kGold);
  m->BoastText = boast->gameObject().Find("Text")->GetComponent<UiText>();
  UiButton* save =
      ui.Button("SaveBtn", p, kBottom, {0, 55}, {220, 70}, "Save", {"Picture_Menu.SaveBtnOnClick"});
  m->SaveText = save->gameObject().Find("Text")->GetComponent<UiText>();
  UiButton* close = ui.Button("CloseBtn", p, kBottom, {250, 55}, {220, 70}, "Close",
                              {"Picture_Menu.Picture_Menu_Close"});
  m->CloseText = close->gameObject().Find("Text")->GetComponent<UiText>();
}

void GameScene::BuildToast(SceneObject* canvasRoot) {
  UiBuilder ui(ctx.engine);
  SceneObject* o = ui.Box("ToastMessage", canvasRoot, kBottom, {0, 130}, {1000, 56});
  ui.Image(o, "panel", {0.02f, 0.06f, 0.12f, 0.85f})->raycastTarget = false;
  toast = o->AddComponent<ToastMessage>();
  toast->MessageText = ui.Text("Text", o, kCenter, {0, 0}, {980, 50}, "", 24, kPale);
  o->SetActive(false);
}

// Call this after the three menus and the toast are built and after the data, sound, UI control
// and fish manager exist. It dereferences the menus and uiControl without a check and hands on
// each pointer as it is now, so one still null here would be passed on as null.
void GameScene::WireCollection() {
  myFishMenu->DataControl = data;
  myFishMenu->sound = sound;
  myFishMenu->uiControl = uiControl;
  myFishMenu->fishObject = fishObject;
  boastMenu->fishObject = fishObject;
  boastMenu->uiControl = uiControl;
  boastMenu->sound = sound;
  pictureMenu->uiControl = uiControl;
  pictureMenu->sound = sound;
  uiControl->toast = toast;
}

}  // namespace tl
