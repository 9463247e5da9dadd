// The stage side's screens on the 1280x720 canvas: the stage selection with
// its seven panels, tabs, locks and the band buy dialog; the pre-stage item
// menu; the result menu's two pages; the root of the play screen.
#include <string>
#include <vector>

#include "aquarium/FishObject.h"
#include "collection/MyFish_Menu.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Renderables.h"
#include "scene/GameScene.h"
#include "scene/GridLayout.h"
#include "scene/LayoutStyle.h"
#include "scene/PriceLook.h"
#include "scene/UiBuilder.h"
#include "shell/AdMob.h"
#include "shell/Reward_Menu.h"
#include "shell/UI_Control.h"
#include "stage/GamePlayBtn.h"
#include "stage/Game_Effect_Menu.h"
#include "stage/Game_Menu.h"
#include "stage/Game_Result_Menu.h"
#include "stage/Whale_Game.h"
#include "state/Data.h"

namespace tl {

namespace {

using namespace layout;
const Color kCoral{1, 0.45f, 0.35f, 1};
const Color kCard{0.05f, 0.16f, 0.3f, 0.85f};
// The seven bands from the sunlit shallows down to the abyss.
const Color kBandColors[Game_Menu::kBandCount] = {
    {0.35f, 0.85f, 0.9f, 1}, {0.3f, 0.7f, 0.95f, 1}, {0.35f, 0.55f, 0.95f, 1},
    {0.5f, 0.45f, 0.9f, 1},  {0.7f, 0.4f, 0.85f, 1}, {0.85f, 0.35f, 0.55f, 1},
    {0.95f, 0.55f, 0.25f, 1}};
// Six bands hold twelve stages and the last holds five. A band starts at 2 + 12 * i, so index 5
// starts at 62 and index 6 at 74. These captions are plain text: a change of the bands must be
// made here and in the levels 74 to 78 placed below.
const char* const kBandRanges[Game_Menu::kBandCount] = {"2 - 13",  "14 - 25", "26 - 37", "38 - 49",
                                                        "50 - 61", "62 - 73", "74 - 78"};

// Sized to fit the 1100 x 500 panel with the spacing set below. Four columns take 4 * 250 + 3 * 24
// = 1072 units, and twelve stages make three rows, 3 * 150 + 2 * 16 = 482 units high.
constexpr Vec2 kStageButtonSize{250, 150};
// Three columns take 3 * 340 + 2 * 30 = 1080 of the 1100 units, and the five stages make two rows,
// 2 * 200 + 24 = 424 units high.
constexpr Vec2 kBigStageButtonSize{340, 200};

SceneObject* PanelOf(SceneObject* dialog) { return dialog->Find("Panel"); }

// An object whose rectangle is the share `min`..`max` of its parent's, so it
// grows and shrinks with it.
SceneObject* Stretch(Scene& scene, const std::string& name, SceneObject* parent, Vec2 min,
                     Vec2 max) {
  SceneObject* o = scene.Create(name, parent);
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchorMin = min;
  rt->anchorMax = max;
  // With the anchors apart, sizeDelta is what the rectangle has beyond them, so zero makes it
  // cover exactly the share asked for.
  rt->sizeDelta = {0, 0};
  return o;
}

UiText* StretchText(Scene& scene, const std::string& name, SceneObject* parent, Vec2 min, Vec2 max,
                    const std::string& text, float fontSize, Color c) {
  auto* t = Stretch(scene, name, parent, min, max)->AddComponent<UiText>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = c;
  return t;
}

// One stage button: background card, level badge, panel/position label, the
// holder of the fish model and the lock.
SceneObject* MakeStageButton(Engine& e, Vec2 size, Vec3 position, Quat rotation) {
  UiBuilder ui(e);
  // Made without a parent. The caller hangs the button on its panel, calls CreateSet and adds the
  // press handler, as the last band's loop in BuildStageMenus does.
  SceneObject* root = e.scene.Create("GamePlayBtn");
  root->localPosition = position;
  root->localRotation = rotation;
  root->AddComponent<RectTransform>()->sizeDelta = size;
  auto* btn = root->AddComponent<GamePlayBtn>();
  btn->All_BackImg = ui.Image(root, "button");
  btn->Command_Btn = root->AddComponent<UiButton>();
  SceneObject* badge = ui.Box("Level_BackImg", root, kTopLeft, {44, -26}, {76, 42});
  btn->Level_BackImg = ui.Image(badge, "panel", {0.02f, 0.08f, 0.18f, 0.8f});
  // The badge and the lock take no presses, so a press on either falls through to the button
  // behind them, even while the stage is locked.
  btn->Level_BackImg->raycastTarget = false;
  btn->FishLevel_Txt = ui.Text("FishLevel_Txt", badge, kCenter, {0, 0}, {70, 38}, "", 26, kGold);
  btn->GameLevel_Txt =
      ui.Text("GameLevel_Txt", root, kBottomLeft, {44, 18}, {80, 26}, "", 18, kPale);
  // The fish's holder scales with the button: 250 x 150 gives 160 x 99, and 340 x 200 gives about
  // 218 x 132. It sits a little right of the middle and below it, away from the level badge.
  btn->FishModel_Back =
      ui.Box("FishModel_Back", root, kCenter, {16, -6}, {size.x * 0.64f, size.y * 0.66f});
  SceneObject* lock = ui.Box("Lock_Img", root, kCenter, {0, 0}, {64, 64});
  ui.Image(lock, "lock_black")->raycastTarget = false;
  btn->Lock_Img = lock;
  return root;
}

}  // namespace

// Fills the links of a Game_Menu that must already exist, as must uiControl. It ends by building
// the effect and result menus, so a single call makes what WireStageMenus later connects.
void GameScene::BuildStageMenus(SceneObject* canvasRoot) {
  Scene& scene = ctx.engine.scene;
  UiBuilder ui(ctx.engine);
  Game_Menu* gm = gameMenu;

  // Stage selection.
  SceneObject* levelMenu = ui.Fill("Game_Level_Menu", canvasRoot);
  ui.Image(levelMenu, "", {0.02f, 0.1f, 0.2f, 0.35f});
  ui.Text("Title", levelMenu, kTop, {0, -45}, {600, 60}, "Choose a stage", 42, kGold);
  // Handlers are given as "Class.Method" strings, which the compiler does not check. Renaming such
  // a method means changing its string in these layouts too.
  ui.Button("BackBtn", levelMenu, kTopRight, {-85, -45}, {130, 64}, "Back",
            {"UI_Control.EscapeKeyDown"});
  for (int i = 0; i < Game_Menu::kBandCount; ++i) {
    const std::string n = std::to_string(i);
    // Index 3 is the middle tab, at x 0. The step of 152 puts the first tab at -456 and the last
    // at 456, and with tabs 150 wide it leaves 2 units between neighbours.
    UiButton* tab = ui.Button("GameLevelPanelSetBtn_" + n, levelMenu, kTop,
                              {152.0f * static_cast<float>(i - 3), -125}, {150, 84}, "", {},
                              "button", kBandColors[i]);
    // The band index goes by value, since the loop is long over when the tab is pressed. It counts
    // from 0, unlike the number shown on the tab.
    tab->onClickFns.push_back([gm, i] { gm->GameLevelPanel_Set_OnClick(i); });
    SceneObject* t = &tab->gameObject();
    // The number and the range hang on one object apart from the lock, so the menu can switch the
    // tab's wording and its lock independently.
    SceneObject* img = Stretch(scene, "Img", t, {0, 0}, {1, 1});
    StretchText(scene, "Number", img, {0, 0.38f}, {1, 1}, std::to_string(i + 1), 30, {1, 1, 1, 1});
    StretchText(scene, "Levels", img, {0, 0.05f}, {1, 0.42f}, kBandRanges[i], 16, kPale);
    // The lock's box takes 40% of the tab's width and 76% of its height, 60 x 64 units. The
    // picture keeps its own proportions inside it and lets presses through to the tab.
    SceneObject* lock = Stretch(scene, "Lock", t, {0.3f, 0.12f}, {0.7f, 0.88f});
    UiImage* lockImg = ui.Image(lock, "lock_black");
    lockImg->preserveAspect = true;
    lockImg->raycastTarget = false;
    gm->GameLevelPanelSetBtn_List[i] = t;
    gm->GameLevelPanelSetBtn_Img_List[i] = img;
    gm->GameLevelPanelSetBtn_Lock_List[i] = lock;

    // Right under the tabs on every screen shape; taller screens leave their
    // room below the grid.
    SceneObject* panel = ui.Box("GameLevelPanel_" + n, levelMenu, kTop, {0, -435}, {1100, 500});
    auto* grid = panel->AddComponent<GridLayout>();
    // The last band has five stages instead of twelve, so it can use bigger cells in fewer
    // columns.
    const bool big = i == Game_Menu::kBandCount - 1;
    grid->cellSize = big ? kBigStageButtonSize : kStageButtonSize;
    grid->spacing = big ? Vec2{30, 24} : Vec2{24, 16};
    grid->columns = big ? 3 : 4;
    // The first band's panel is the one left on. The panels share one place under the tabs, so two
    // shown together would lie over each other.
    panel->SetActive(i == 0);
    gm->GameLevelPanel_List[i] = panel;
  }
  // The five stages of the last band are placed here, bigger than the rest.
  GamePlayBtn** placed[] = {&gm->GamePlayBtn_74, &gm->GamePlayBtn_75, &gm->GamePlayBtn_76,
                            &gm->GamePlayBtn_77, &gm->GamePlayBtn_78};
  // This runs after the loop above because the buttons go on the last panel, which that loop
  // makes. The count of 5 must match the entries of placed.
  for (int k = 0; k < 5; ++k) {
    const int level = 74 + k;
    SceneObject* o = MakeStageButton(ctx.engine, kBigStageButtonSize, {}, Quat::Identity());
    o->SetParent(gm->GameLevelPanel_List[Game_Menu::kBandCount - 1]);
    auto* b = o->GetComponent<GamePlayBtn>();
    // CreateSet takes the band and the position counted from 1, while the panel list counts from
    // 0. For k = 2 the call is CreateSet(7, 3, 76), and the button hangs on panel index 6.
    b->CreateSet(Game_Menu::kBandCount, k + 1, level);
    b->Command_Btn->onClickFns.push_back([gm, level] { gm->GameStartBtn_OnClick(level); });
    *placed[k] = b;
  }
  // The factory is kept on the menu and runs after this function has returned, so it holds a
  // pointer to the engine and no reference to a local. The engine must outlive the menu's use of
  // it.
  Engine* engine = &ctx.engine;
  // A button from here has neither panel nor press handler yet; whoever calls the factory has to
  // add both, as was done by hand for the last band.
  gm->GamePlayBtn_Template = [engine](Vec3 p, Quat q) {
    return MakeStageButton(*engine, kStageButtonSize, p, q);
  };

  // The band buy dialog: the band counted from 1 and its price in diamonds
  // of 10,000 coins.
  SceneObject* unlock =
      ui.Dialog("GameLevelPanel_Unlock_Panel", levelMenu, {640, 400}, "Unlock new stages");
  SceneObject* up = PanelOf(unlock);
  ui.Text("SetLabel", up, kTop, {-150, -110}, {220, 40}, "Stage set", 28, kPale);
  gm->GameLevel_Unlock_Level_Text =
      ui.Text("GameLevel_Unlock_Level_Text", up, kTop, {-150, -175}, {220, 80}, "", 72, kGold);
  ui.Image(ui.Box("Diamond", up, kTop, {60, -175}, {72, 72}), "diamond")->raycastTarget = false;
  gm->GameLevel_Unlock_Value_Text =
      ui.Text("GameLevel_Unlock_Value_Text", up, kTop, {170, -175}, {140, 70}, "", 48, kGold);
  gm->GameLevel_Unlock_Value_Text->alignment = TextAnchor::MiddleLeft;
  ui.Text("Unit", up, kTop, {110, -235}, {300, 30}, "1 diamond = 10000 coins", 20, kPale);
  // PriceLook asks for the price again on each Update, so the button follows the band on offer. It
  // compares the value with the purse's coins, so GameLevel_Unlock_Value has to be in coins
  // although the dialog shows diamonds. A purse exactly equal to the price counts as enough.
  ui.Button("BuyBtn", up, kBottom, {-130, 65}, {220, 76}, "Unlock",
            {"Game_Menu.GameLevelPanel_Unlock_Command"}, "button", kGold)
      ->gameObject()
      .AddComponent<PriceLook>(ctx, [gm] { return gm->GameLevel_Unlock_Value; });
  ui.Button("CloseBtn", up, kBottom, {130, 65}, {220, 76}, "Close",
            {"Game_Menu.GameLevelPanel_Unlock_Panel_Close"});
  // Hiding the menu leaves the panels' own active flags as set above, so the first band's panel is
  // the one that appears with it unless the menu picks another.
  levelMenu->SetActive(false);
  gm->Game_Level_Menu = levelMenu;
  gm->GameLevelPanel_Unlock_Panel = unlock;
  uiControl->Game_Level_Menu = levelMenu;

  // The play screen's root; the stage HUD lives under it.
  SceneObject* play = ui.Fill("Game_Play_Menu", canvasRoot);
  play->SetActive(false);
  // StagePlayContent hangs the stage HUD on this object and builds no HUD while the link is null,
  // so this function must run before StagePlayContent::Build.
  gm->Game_Play_Menu = play;

  // These two set gameEffectMenu and gameResultMenu. WireStageMenus reads and dereferences both,
  // so it has to come after them.
  BuildEffectMenu(canvasRoot);
  BuildResultMenu(canvasRoot);
}

// Builds the five item cards from one table, so that a card's caption, picture, handler and the
// menu's own fields stay together in one row. The cards are followed by the start button, which
// has two captions, and the way back.
void GameScene::BuildEffectMenu(SceneObject* canvasRoot) {
  UiBuilder ui(ctx.engine);
  SceneObject* root = ui.Dialog("Game_Effect_Menu", canvasRoot, {1060, 570}, "Power-ups");
  Game_Effect_Menu* m = gameEffectMenu = root->AddComponent<Game_Effect_Menu>(ctx);
  SceneObject* p = PanelOf(root);
  // Its top edge stays below the coin view, which shows what the items cost.
  p->GetComponent<RectTransform>()->anchoredPosition.y = -45;
  struct ItemLook {
    const char* name;
    const char* caption;
    const char* sprite;
    const char* handler;
    // These are pointers to members: a row names which field of the menu belongs to its card, and
    // m->*it.price and its like then reach that field on the actual menu.
    int Game_Effect_Menu::*price;
    Link<UiText> Game_Effect_Menu::*count;
    Link<UiImage> Game_Effect_Menu::*image;
  };
  using G = Game_Effect_Menu;
  // The order of the rows is the order of the cards from left to right. The loop below runs to 5,
  // so a new item needs a new limit and room for its card.
  const ItemLook kItems[] = {
      {"Defense", "Shield", "power_defense", "Game_Effect_Menu.Defense_Btn_OnClick",
       &G::Defense_CoinValue, &G::Defense_CountText, &G::Defense_Image},
      {"Magnet", "Magnet", "power_magnet", "Game_Effect_Menu.Magnet_Btn_OnClick",
       &G::Magnet_CoinValue, &G::Magnet_CountText, &G::Magnet_Image},
      {"Heart", "Extra life", "power_life", "Game_Effect_Menu.Heart_Btn_OnClick",
       &G::Heart_CoinValue, &G::Heart_CountText, &G::Heart_Image},
      {"PassFish", "Escort", "power_escort", "Game_Effect_Menu.PassFish_OnClick",
       &G::PassFish_CoinValue, &G::PassFish_CountText, &G::PassFish_Image},
      {"Bomb", "Bomb", "power_bomb", "Game_Effect_Menu.Bomb_Btn_OnClick", &G::Bomb_CoinValue,
       &G::Bomb_CountText, &G::Bomb_Image},
  };
  // Cards are centred on the third: x runs -392, -196, 0, 196, 392. At 180 wide they leave gaps of
  // 16 and reach 482 to either side, inside the 1060-wide panel.
  for (int i = 0; i < 5; ++i) {
    const ItemLook& it = kItems[i];
    SceneObject* card = ui.Box(std::string(it.name) + "_Item", p, kCenter,
                               {196.0f * static_cast<float>(i - 2), 30}, {180, 330});
    ui.Image(card, "panel", kCard);
    ui.Text("Name", card, kTop, {0, -28}, {170, 36}, it.caption, 26, kPale);
    // The picture is a button too and runs the same handler as the Buy button below, so a press on
    // either has the same effect.
    UiButton* pic = ui.Button(std::string(it.name) + "_Image", card, kTop, {0, -115}, {120, 120},
                              "", {it.handler}, it.sprite);
    auto* ani = pic->gameObject().AddComponent<Animation>();
    ani->clips["click"] = {0.25f, false};
    ani->defaultClip = "click";
    m->*it.image = pic->gameObject().GetComponent<UiImage>();
    ui.Text("Owned", card, kTop, {-30, -200}, {100, 30}, "owned", 20, kPale);
    // The count starts blank; the menu writes the stock through this link.
    m->*it.count = ui.Text(std::string(it.name) + "_CountText", card, kTop, {45, -200}, {60, 34},
                           "", 30, {1, 1, 1, 1});
    ui.Image(ui.Box("Coin", card, kBottom, {-52, 80}, {34, 34}), "coin")->raycastTarget = false;
    // The price is written once, here, from the menu's field, so that field must hold its value by
    // the time the menu component has been added.
    UiText* price = ui.Text("Price", card, kBottom, {22, 80}, {110, 34},
                            std::to_string(m->*it.price), 26, kGold);
    price->alignment = TextAnchor::MiddleLeft;
    // Points into the menu component, so the grey look reads the field's present value on each
    // Update. The lambda must not capture it or i by reference, because the table and the loop
    // variable end with this function.
    const int* cost = &(m->*it.price);
    ui.Button("BuyBtn", card, kBottom, {0, 32}, {140, 52}, "Buy", {it.handler}, "button", kGold)
        ->gameObject()
        .AddComponent<PriceLook>(ctx, [cost] { return *cost; });
  }
  // The button has no caption of its own. "Go!" and "Continue" are laid over the same spot and
  // both start on, so the menu has to hide one of them.
  UiButton* go =
      ui.Button("GoBtn", p, kBottom, {90, 62}, {320, 86}, "",
                {"Game_Effect_Menu.GamePlayGo_Btn_Onclick"}, "button", {0.45f, 0.9f, 0.5f, 1});
  m->Go_Image =
      &ui.Text("Go_Image", &go->gameObject(), kCenter, {0, 0}, {300, 70}, "Go!", 40)->gameObject();
  m->Continue_Image =
      &ui.Text("Continue_Image", &go->gameObject(), kCenter, {0, 0}, {300, 70}, "Continue", 36)
           ->gameObject();
  ui.Button("BackBtn", p, kBottom, {-260, 62}, {200, 76}, "Back", {"UI_Control.EscapeKeyDown"});
}

// Builds one dialog with two pages over the same area: the tally with its offers, and the choice
// of where to go next. The title strip above belongs to neither page and so stays through the
// change from one to the other.
void GameScene::BuildResultMenu(SceneObject* canvasRoot) {
  UiBuilder ui(ctx.engine);
  SceneObject* root = ui.Dialog("Game_Result_Menu", canvasRoot, {1060, 580}, "");
  Game_Result_Menu* m = gameResultMenu = root->AddComponent<Game_Result_Menu>(ctx);
  SceneObject* p = PanelOf(root);
  // Its top edge stays below the coin view, which shows the purse paid into.
  p->GetComponent<RectTransform>()->anchoredPosition.y = -50;

  // Title: won or lost, with the stage level.
  m->CompleteImage =
      &ui.Text("CompleteImage", p, kTop, {-90, -55}, {520, 70}, "Stage clear!", 52, kGold)
           ->gameObject();
  // The stage's level in a badge that says what the number is.
  auto levelBadge = [&](SceneObject* badge, Color c) {
    // Adds the card and the "Stage" label to the box it is given and returns the number's text,
    // still blank. The won and the lost title share it and differ in colour.
    ui.Image(badge, "panel", kCard);
    ui.Text("StageLabel", badge, kCenter, {-45, 0}, {100, 56}, "Stage", 24, kPale);
    return ui.Text("Level", badge, kCenter, {50, 0}, {90, 60}, "", 40, c);
  };
  m->LevelNumImage = ui.Box("LevelNumImage", p, kTop, {270, -55}, {210, 66});
  m->Level_Text = levelBadge(m->LevelNumImage, kGold);
  // The helper calls both numbers "Level", so each gets a name of its own here to tell them apart.
  m->Level_Text->gameObject().name = "Level_Text";
  // Shares the top strip with the won title, so one of the two has to be hidden. This one holds
  // its caption and badge as children and switches as one object; the won title is two objects,
  // CompleteImage and LevelNumImage, which must be switched together.
  m->GameOverImage = ui.Box("GameOverImage", p, kTop, {0, -55}, {760, 70});
  ui.Text("Caption", m->GameOverImage, kCenter, {-110, 0}, {480, 70}, "Game over", 52, kCoral);
  SceneObject* overBadge = ui.Box("LevelBadge", m->GameOverImage, kCenter, {270, 0}, {210, 66});
  m->GameOverLevelText = levelBadge(overBadge, kCoral);
  m->GameOverLevelText->gameObject().name = "GameOverLevelText";

  // First page: the tally, the coins, the two offers and OK.
  SceneObject* page1 = ui.Box("ResultCoin_View", p, kCenter, {0, -30}, {1020, 520});
  const char* const kKinds[3] = {"Small fish", "Medium fish", "Big fish"};
  for (int k = 0; k < 3; ++k) {
    // The kinds stand at 170, 106 and 42. The bottle row follows at -20, nearly the same step
    // further down.
    const float y = 170.0f - 64.0f * static_cast<float>(k);
    ui.Text(std::string("Kind") + std::to_string(k), page1, kCenter, {-370, y}, {200, 50},
            kKinds[k], 28, kPale)
        ->alignment = TextAnchor::MiddleLeft;
    ui.Text("x", page1, kCenter, {-245, y}, {30, 50}, "x", 26, kPale);
    // The list index is the fish's size: 0 small, 1 medium, 2 big. The menu must fill counts and
    // values in that order to match the captions.
    m->FishCount_Text_List[k] = ui.Text("FishCount_Text_" + std::to_string(k), page1, kCenter,
                                        {-195, y}, {70, 50}, "0", 32);
    ui.Image(ui.Box("Coin", page1, kCenter, {-115, y}, {34, 34}), "coin")->raycastTarget = false;
    m->FishValue_Text_List[k] = ui.Text("FishValue_Text_" + std::to_string(k), page1, kCenter,
                                        {-40, y}, {110, 50}, "", 30, kGold);
    m->FishValue_Text_List[k]->alignment = TextAnchor::MiddleLeft;
  }
  // The bottles caught, each with its coins beside it.
  ui.Text("BottleLabel", page1, kCenter, {-370, -20}, {200, 50}, "Bottles", 28, kPale)->alignment =
      TextAnchor::MiddleLeft;
  for (int b = 0; b < 4; ++b) {
    // Bottles stand at -240, -156, -72 and 12, each with its coins 42 to the right. For b = 2 the
    // coins are at -30, between that bottle and the next.
    const float x = -240.0f + 84.0f * static_cast<float>(b);
    ui.Image(ui.Box("Bottle" + std::to_string(b), page1, kCenter, {x, -20}, {44, 50}),
             "bottle_" + std::to_string(b))
        ->preserveAspect = true;
    // The index also picks the picture, so entry b of the list must receive the coins of the
    // bottle drawn with sprite bottle_b.
    m->Bottle_Text_List[b] = ui.Text("Bottle_Text_" + std::to_string(b), page1, kCenter,
                                     {x + 42, -20}, {44, 40}, "", 24, kGold);
    m->Bottle_Text_List[b]->alignment = TextAnchor::MiddleLeft;
  }
  ui.Text("TotalLabel", page1, kCenter, {-370, -105}, {200, 60}, "Coins", 34, kPale)->alignment =
      TextAnchor::MiddleLeft;
  ui.Image(ui.Box("TotalCoin", page1, kCenter, {-230, -105}, {52, 52}), "coin")->raycastTarget =
      false;
  m->GameResultCoinText =
      ui.Text("GameResultCoinText", page1, kCenter, {-110, -105}, {180, 64}, "", 48, kGold);
  m->GameResultCoinText->alignment = TextAnchor::MiddleLeft;
  // The mark is an object of its own with its caption inside, so the menu can show or hide the
  // doubling without touching the coin total.
  m->DoubleValueImage = ui.Box("DoubleValueImage", page1, kCenter, {20, -105}, {80, 52});
  ui.Image(m->DoubleValueImage, "ring", kCoral);
  ui.Text("x2", m->DoubleValueImage, kCenter, {0, 0}, {80, 50}, "x2", 30, {1, 1, 1, 1});

  // The two offers form a column to the right of the tally, at 160 and -30. At 170 high they leave
  // 20 units between them, and their left edge at 100 clears the last bottle's coins, which end at
  // 76.
  m->Double_Image = ui.Box("Double_Image", page1, kCenter, {290, 160}, {380, 170});
  ui.Image(m->Double_Image, "panel", {0.55f, 0.42f, 0.1f, 0.9f});
  ui.Text("Caption", m->Double_Image, kTop, {0, -28}, {360, 40}, "Double your coins", 28, kPale);
  ui.Image(ui.Box("Coin", m->Double_Image, kCenter, {-50, 8}, {40, 40}), "coin")->raycastTarget =
      false;
  m->DoubleCoinValue_Text =
      ui.Text("DoubleCoinValue_Text", m->Double_Image, kCenter, {30, 8}, {140, 50}, "", 38, kGold);
  // The button is linked separately from the box around it, so it can be hidden while the offer's
  // panel stays. The second offer is linked the same way.
  m->DoubleCoinValue_Btn =
      &ui.Button("DoubleCoinValue_Btn", m->Double_Image, kBottom, {0, 34}, {220, 52}, "Watch video",
                 {"Game_Result_Menu.DoubleCoinValue_Btn_OnClick"}, "button", kGold)
           ->gameObject();
  m->Continue_Image = ui.Box("Continue_Image", page1, kCenter, {290, -30}, {380, 170});
  ui.Image(m->Continue_Image, "panel", {0.12f, 0.45f, 0.3f, 0.9f});
  ui.Text("Caption", m->Continue_Image, kTop, {0, -28}, {360, 40}, "Second chance", 28, kPale);
  ui.Text("Hint", m->Continue_Image, kCenter, {0, 8}, {360, 40}, "go on with your catch", 22,
          kPale);
  m->Continue_Btn =
      &ui.Button("Continue_Btn", m->Continue_Image, kBottom, {0, 34}, {220, 52}, "Watch video",
                 {"Game_Result_Menu.Game_ContinueBtn_OnClick"}, "button", {0.45f, 0.9f, 0.5f, 1})
           ->gameObject();
  ui.Button("OKBtn", page1, kBottom, {0, 40}, {260, 80}, "OK",
            {"Game_Result_Menu.GameResult_OK_Btn_OnClick"}, "button", kGold);
  // This page stays on and the second is switched off below, so the dialog begins with the tally.
  m->ResultCoin_View = page1;

  // Second page: where to go from here.
  SceneObject* page2 = ui.Box("Reselect_View", p, kCenter, {0, -40}, {1020, 520});
  // Stages and Replay side by side in the middle, the next stage under
  // both, so the page stays balanced when a lost stage offers no next one.
  ui.Button("GameLevelBackBtn", page2, kCenter, {-150, 70}, {260, 110}, "Stages",
            {"Game_Result_Menu.GameLevelBack_Btn_OnClick"});
  ui.Button("ReplayBtn", page2, kCenter, {150, 70}, {260, 110}, "Replay",
            {"Game_Result_Menu.Replay_Btn_OnClick"}, "button", {0.35f, 0.8f, 0.95f, 1});
  m->NextLevelPlay_Btn =
      &ui.Button("NextLevelPlay_Btn", page2, kCenter, {0, -80}, {560, 110}, "Next stage",
                 {"Game_Result_Menu.NextLevelPlay_Btn_OnClick"}, "button", {0.45f, 0.9f, 0.5f, 1})
           ->gameObject();
  page2->SetActive(false);
  m->Reselect_View = page2;
}

// Connects the menus after they are built. The links are taken from GameScene's fields as they
// stand, and several of those are dereferenced here, so the menus, the fish manager and the ad
// object must exist first.
void GameScene::WireStageMenus() {
  Game_Menu* gm = gameMenu;
  gm->uiControl = uiControl;
  gm->sound = sound;
  gm->gameResultMenu = gameResultMenu;
  gm->gameEffectMenu = gameEffectMenu;
  gm->whaleGame = whale;
  gm->myFishMenu = myFishMenu;
  // The buttons' models are clones of the fish manager's level templates.
  gm->LevelFishTemplate_List = fishObject->LevelFishTemplate_List;

  // The effect menu, the result menu and the game menu hold links to one another in both
  // directions, so none of them can be built complete; that is why linking is a separate step.
  gameEffectMenu->gameResultMenu = gameResultMenu;
  gameEffectMenu->gameMenu = gm;
  gameEffectMenu->sound = sound;
  gameEffectMenu->fishObject = fishObject;

  Game_Result_Menu* r = gameResultMenu;
  r->adMob = admob;
  r->fishObject = fishObject;
  r->gameMenu = gm;
  r->DataControl = data;
  r->sound = sound;
  r->uiControl = uiControl;
  r->rewardMenu = rewardMenu;

  // The ad object and the two menus that use it refer to each other, so replacing one of them
  // means setting both ends again.
  admob->reward_Menu = rewardMenu;
  admob->game_Result_Menu = gameResultMenu;
  rewardMenu->adMob = admob;
  rewardMenu->uiControl = uiControl;
  rewardMenu->sound = sound;
}

}  // namespace tl
