// The UI layout: every screen and menu of the game, in canvas units of the
// 1280x720 reference screen, and the wiring of the UI controller to them.
#include "aquarium/FishObject.h"
#include "camera/MainCamera.h"
#include "collection/Boast_Menu.h"
#include "collection/MyFish_Menu.h"
#include "scene/ChoiceLook.h"
#include "scene/GameScene.h"
#include "scene/LayoutStyle.h"
#include "scene/UiBuilder.h"
#include "shell/AdMob.h"
#include "shell/Coupon_Menu.h"
#include "shell/DisplayTextPanel.h"
#include "shell/Finish_Menu.h"
#include "shell/Localizing.h"
#include "shell/Option_Menu.h"
#include "shell/Pause_Menu.h"
#include "shell/Picture_Menu.h"
#include "shell/PlayGames_Screens.h"
#include "shell/Reward_Menu.h"
#include "shell/SaveWarning.h"
#include "shell/UI_Control.h"
#include "stage/Game_Effect_Menu.h"
#include "stage/Game_Menu.h"
#include "stage/Game_Result_Menu.h"
#include "stage/Whale_Game.h"
#include "state/CalledByName.h"
#include "state/Data.h"
#include "state/Sound_Control.h"

namespace tl {

namespace {

using namespace layout;
// Not white, so UiBuilder::Button swaps the blue sprite for the grey "button_tint" before applying
// this colour.
const Color kAqua{0.35f, 0.8f, 0.95f, 1};

// A menu component on the root object of a dialog.
template <class T>
T* DialogMenu(UiBuilder& ui, GameContext& ctx, SceneObject* canvas, const std::string& name,
              Vec2 size, const std::string& title) {
  // Dialog returns the full-screen backdrop, already inactive, so the menu starts closed. The
  // component sits on that root, which means menu->gameObject() is the backdrop and not the
  // visible panel; controls are placed through PanelOf.
  SceneObject* root = ui.Dialog(name, canvas, size, title);
  return root->AddComponent<T>(ctx);
}

// Relies on UiBuilder::Dialog naming its inner box "Panel". Anchors of controls must be relative
// to this sized box, since the root spans the whole screen.
SceneObject* PanelOf(SceneObject* dialog) { return dialog->Find("Panel"); }

// A row of buttons reads as one: every caption takes the size of the one
// that needs the smallest to fit.
void SameCaptionSize(std::initializer_list<UiButton*> row) {
  // Starts above any real font size, so the first caption read replaces it. In the main menu's
  // 130-wide row the seven-letter "Options" fits at (130 - 20) / (0.62 * 7), about 25.3, and
  // "Coupon" at about 29.6, so the whole row ends at 25.3.
  float size = 1e9f;
  std::vector<UiText*> captions;
  // A button made with an empty caption has no "Text" child and is passed over.
  for (UiButton* b : row)
    if (SceneObject* t = b->gameObject().Find("Text"))
      if (auto* text = t->GetComponent<UiText>()) {
        captions.push_back(text);
        size = std::min(size, text->fontSize);
      }
  // A second pass is needed because the smallest size is known only once the whole row has been
  // read.
  for (UiText* t : captions) t->fontSize = size;
}

}  // namespace

// Works in two phases: the Build methods create the screens and store them in fields, then the
// Wire methods copy those fields into the components that use them. A screen built after the
// wiring would be passed on unset. The sound, data, adMob, whale, fishObject and uiControl
// components must exist beforehand, because both phases write to them or hand them on.
void GameScene::BuildUi() {
  Scene& scene = ctx.engine.scene;
  localizing = scene.Create("Localizing")->AddComponent<Localizing>(ctx);
  canvas = scene.Create("Canvas");
  canvas->AddComponent<Canvas>()->screenMatchMode = Canvas::ScreenMatch::Expand;

  // Creation order is draw order: later screens lie over earlier ones.
  BuildMainMenu();
  BuildAquariumMenu();
  BuildViewSizePanel();
  BuildFullSizeScreen();
  // The stage side's screens lie under the coin view, which stays readable
  // while power-ups are bought and results paid.
  BuildStageMenus(canvas);
  BuildCoinView();
  BuildFishCount();
  BuildMyFishMenu(canvas);
  BuildBoastMenu(canvas);
  BuildRewardMenu();
  BuildOptionMenu(canvas);
  BuildSavedGamePicker(canvas);
  BuildCouponMenu();
  BuildPictureMenu(canvas);
  BuildFinishMenu();
  // Its place in this sequence does not set its depth: it makes a separate canvas, layered by
  // sortingOrder.
  BuildPauseMenu();
  BuildHintPanel();
  BuildToast(canvas);
  UiBuilder ui(ctx.engine);
  BuildServicesScreens(ui);
  BuildSaveWarning();

  // From here on nothing new is laid out by this method; the links can be copied because every
  // Build call has returned.
  WireUiControl();
  WireCollection();
  WireOptionMenu();
  WireSavedGamePicker();
  WireStageMenus();
}

// Main menu: the title and the two halves of the game.
void GameScene::BuildMainMenu() {
  // A builder holds only a reference to the engine, so each method makes its own on the stack.
  UiBuilder ui(ctx.engine);
  // Stays active, unlike Aquarium_Menu and FullSizeScreen, which are switched off at the end of
  // their Build methods.
  SceneObject* main = ui.Fill("Main_Menu", canvas);
  ui.Text("Title", main, kTop, {0, -150}, {900, 120}, "Tidelorn", 96, kGold);
  ui.Text("Subtitle", main, kTop, {0, -235}, {900, 40},
          "an aquarium of your own, and a sea to hunt in", 26, {0.85f, 0.95f, 1, 1});
  ui.Button("AquariumBtn", main, kCenter, {-170, -80}, {300, 96}, "Aquarium",
            {"UI_Control.AquariumMenuBtn"}, "button", kAqua);
  ui.Button("GameLevelBtn", main, kCenter, {170, -80}, {300, 96}, "Hunt",
            {"UI_Control.Game_Level_MenuBtn"}, "button", {1, 0.82f, 0.6f, 1});
  // The buttons are 130 wide at steps of 140, leaving gaps of 10, and the first one's right edge
  // is 20 from the screen edge (85 - 65). A new button continues at -645. A braced list is
  // evaluated left to right, so creation follows the order written here.
  SameCaptionSize(
      {ui.Button("OptionBtn", main, kBottomRight, {-85, 70}, {130, 80}, "Options",
                 {"Sound_Control.ButtonPushSound_Play", "Option_Menu.Option_Menu_Open"}),
       ui.Button("CouponBtn", main, kBottomRight, {-225, 70}, {130, 80}, "Coupon",
                 {"Coupon_Menu.Coupon_Menu_Open"}),
       ui.Button("LeaderboardBtn", main, kBottomRight, {-365, 70}, {130, 80}, "Ranking",
                 {"UI_Control.PlayGameLeaderBoardShow_OnClick"}),
       ui.Button("AchievementBtn", main, kBottomRight, {-505, 70}, {130, 80}, "Awards",
                 {"UI_Control.PlayGameAchievementShow_OnClick"})});
  uiControl->Main_Menu = main;
}

// The aquarium screen's buttons.
void GameScene::BuildAquariumMenu() {
  UiBuilder ui(ctx.engine);
  SceneObject* aq = ui.Fill("Aquarium_Menu", canvas);
  // Goes through the same operation as the escape key, so both ways of leaving this screen behave
  // alike.
  ui.Button("BackBtn", aq, kTopLeft, {70, -140}, {110, 70}, "Back", {"UI_Control.EscapeKeyDown"});
  // Steps of 190 for a width of 170 leave gaps of 20. The nine-letter captions decide the common
  // size: 150 / (0.62 * 9), about 26.9.
  SameCaptionSize({ui.Button("MyFishBtn", aq, kBottomRight, {-100, 70}, {170, 90}, "My Fish",
                             {"UI_Control.MyFish_Menu_Open"}, "button", kAqua),
                   ui.Button("FullSizeBtn", aq, kBottomRight, {-290, 70}, {170, 90}, "Full View",
                             {"UI_Control.FullSizeScreen_Set"}),
                   ui.Button("ViewSizeBtn", aq, kBottomRight, {-480, 70}, {170, 90}, "View Size",
                             {"UI_Control.CaremaSetPanel_Setting"}),
                   ui.Button("PictureBtn", aq, kBottomRight, {-670, 70}, {170, 90}, "Picture",
                             {"Picture_Menu.Picture_Menu_OpenWithScreenShot"})});
  aq->SetActive(false);
  uiControl->Aquarium_Menu = aq;
}

// The view-size panel: its name, then seven zoom steps from near to far,
// the one in use marked.
void GameScene::BuildViewSizePanel() {
  UiBuilder ui(ctx.engine);
  // Shares x = -480 with ViewSizeBtn, so the panel stands directly above the button that opens it.
  // Moving one means moving the other.
  SceneObject* cam = ui.Box("CaremaSetPanel", canvas, kBottomRight, {-480, 290}, {200, 360});
  ui.Image(cam, "panel", kDialogColor);
  ui.Text("Title", cam, kTop, {0, -28}, {180, 36}, "View Size", 24, kGold);
  // A pointer to the live record, so the marks below follow later changes of the view size instead
  // of a copy taken now.
  const DataRecord* d = &ctx.data;
  // Row centres run from -72 for level 1 to -312 for level 7. With a height of 36 the last row
  // ends at -330, inside the 360-high panel; an eighth row would need a taller one.
  for (int level = 1; level <= 7; ++level) {
    UiButton* b = ui.Button("Size" + std::to_string(level), cam, kTop,
                            {0, -72.0f - 40.0f * static_cast<float>(level - 1)}, {170, 36},
                            std::to_string(level), {});
    // Overrides the size Button chose, which for a 36-high button is capped at 36 * 0.42, about
    // 15, too small for a single digit.
    b->gameObject().Find("Text")->GetComponent<UiText>()->fontSize = 26;
    Registry* reg = &ctx.engine.registry;
    // A handler given by name carries no argument, so the level is passed through a function. Both
    // values are captured by copy because they are locals of this loop.
    b->onClickFns.push_back(
        [reg, level] { reg->CallQuiet(by_name::kCaremaSetByLevel, {Json(level)}); });
    // The comparison is exact, so a row is marked only if the stored size is the very value
    // ViewHalfHeight gives for its level. A size from elsewhere would leave all seven unmarked.
    b->gameObject().AddComponent<ChoiceLook>(
        [d, level] { return d->orthographicSize == UI_Control::ViewHalfHeight(level); }, kGold);
  }
  cam->SetActive(false);
  uiControl->CaremaSetPanel = cam;
}

// The full-size view: only its return control.
void GameScene::BuildFullSizeScreen() {
  UiBuilder ui(ctx.engine);
  SceneObject* full = ui.Fill("FullSizeScreen", canvas);
  // Below the fish count, which stays in the corner.
  ui.Button("ReturnBtn", full, kTopRight, {-80, -125}, {130, 70}, "Return",
            {"UI_Control.FullSizeScreen_Close"}, "button", {1, 1, 1, 0.6f});
  full->SetActive(false);
  uiControl->FullSizeScreen = full;
}

// The purse: the ten-thousands beside a diamond, the rest beside a coin. The
// box keeps its left edge while it narrows and widens with the diamond.
void GameScene::BuildCoinView() {
  UiBuilder ui(ctx.engine);
  // The widths come from FishObject, which also receives these boxes, so the layout and the code
  // that resizes them work from the same numbers.
  constexpr float kDiamondW = FishObject::kDiamondGroupWidth, kCoinW = FishObject::kCoinGroupWidth;
  SceneObject* coins = ui.Box("CoinView", canvas, kTopLeft, {20, -45}, {kDiamondW + kCoinW, 64});
  auto* box = coins->GetComponent<RectTransform>();
  // With the pivot on the left edge, the x of 20 given above is the distance of that edge from the
  // screen side, and a change of width moves only the right edge.
  box->pivot = {0, 0.5f};
  ui.Image(coins, "panel", {0, 0.1f, 0.2f, 0.55f});
  SceneObject* diamonds = ui.Box("DiamondGroup", coins, kLeft, {kDiamondW / 2, 0}, {kDiamondW, 64});
  ui.Image(ui.Box("DiamondIcon", diamonds, kLeft, {30, 0}, {46, 46}), "diamond");
  // Positions are centres: 60 + 42 puts the left edge of the 84-wide text at 60, just past the
  // icon. CoinLow uses the same sum, 64 + 58.
  UiText* high = ui.Text("CoinHigh", diamonds, kLeft, {60 + 42, 0}, {84, 50}, "", 30, kGold);
  high->alignment = TextAnchor::MiddleLeft;
  SceneObject* coinGroup = ui.Box("CoinGroup", coins, kLeft, {0, 0}, {kCoinW, 64});
  auto* coinRect = coinGroup->GetComponent<RectTransform>();
  // Makes the group's x its left edge, so it can be shifted without allowing for half its width.
  // It starts at 0, the same left edge as DiamondGroup.
  coinRect->pivot = {0, 0.5f};
  ui.Image(ui.Box("CoinIcon", coinGroup, kLeft, {32, 0}, {48, 48}), "coin");
  UiText* low = ui.Text("CoinLow", coinGroup, kLeft, {64 + 58, 0}, {116, 50}, "", 30, kGold);
  low->alignment = TextAnchor::MiddleLeft;
  // Index 0 is the low part and index 1 the ten-thousands: a purse of 34567 is 4567 at index 0 and
  // 3 at index 1. Swapping them would show the digits beside the wrong icons.
  fishObject->FishCoinTextUIList[1] = high;
  fishObject->FishCoinTextUIList[0] = low;
  fishObject->FishCoinDiamondGroup = diamonds;
  fishObject->FishCoinGroup = coinRect;
  fishObject->FishCoinBox = box;
  uiControl->CoinView = coins;
}

// The aquarium's fish count against its capacity.
void GameScene::BuildFishCount() {
  UiBuilder ui(ctx.engine);
  SceneObject* count = ui.Box("FishCountImage", canvas, kTopRight, {-170, -45}, {300, 56});
  ui.Image(count, "panel", {0, 0.1f, 0.2f, 0.55f});
  // Created before the count text so that the text is drawn over the bar.
  UiImage* bar =
      ui.Image(ui.Box("Bar", count, kCenter, {0, 0}, {276, 34}), "", {0.3f, 0.85f, 0.5f, 0.9f});
  bar->fill = UiImage::Fill::Horizontal;
  fishObject->FishCountProgress = bar;
  fishObject->FishCountTxt = ui.Text("FishCountTxt", count, kCenter, {0, 0}, {280, 40}, "", 26);
  uiControl->FishCountImage = count;
}

void GameScene::BuildRewardMenu() {
  UiBuilder ui(ctx.engine);
  // Only the frame and the refusal button are made here. VideoContent::Build adds the offers later
  // and finds this dialog's parts by the names "Panel" and "CloseBtn", so those names must stay.
  rewardMenu = DialogMenu<Reward_Menu>(ui, ctx, canvas, "Reward_Menu", {700, 420}, "Bonus");
  ui.Button("CloseBtn", PanelOf(&rewardMenu->gameObject()), kBottom, {0, 60}, {200, 70}, "No",
            {"Reward_Menu.ColseBtn_OnClick"});
}

void GameScene::BuildCouponMenu() {
  UiBuilder ui(ctx.engine);
  couponMenu = DialogMenu<Coupon_Menu>(ui, ctx, canvas, "Coupon_Menu", {700, 420}, "Coupon");
  ui.Button("CloseBtn", PanelOf(&couponMenu->gameObject()), kTopRight, {-60, -45}, {90, 60},
            "Close", {"Coupon_Menu.ColseBtn_OnClick"});
  // Adds the rest of the dialog to the same root, which is why couponMenu must be set first.
  BuildCouponMenuContents(ui);
}

// Quit confirmation.
void GameScene::BuildFinishMenu() {
  UiBuilder ui(ctx.engine);
  // The empty title makes Dialog leave out its title text; the question below takes that space.
  finishMenu = DialogMenu<Finish_Menu>(ui, ctx, canvas, "Finish_Menu", {700, 420}, "");
  SceneObject* fp = PanelOf(&finishMenu->gameObject());
  // The texts of this menu are kept in fields so that they can be reached later without a search
  // by name.
  finishMenu->FinishAskText =
      ui.Text("FinishAskText", fp, kTop, {0, -90}, {620, 80}, "Are you sure you want to quit?", 34);
  UiButton* yes = ui.Button("FinishYesBtn", fp, kBottom, {-150, 150}, {240, 80}, "Yes",
                            {"Finish_Menu.FinishYesBtn_OnClick"});
  finishMenu->FinishYesText = yes->gameObject().Find("Text")->GetComponent<UiText>();
  UiButton* no = ui.Button("FinishCloseBtn", fp, kBottom, {150, 150}, {240, 80}, "No",
                           {"Finish_Menu.Finish_Menu_Close"});
  finishMenu->FinishCloseText = no->gameObject().Find("Text")->GetComponent<UiText>();
  UiButton* rec = ui.Button("RecommendBtn", fp, kBottom, {0, 50}, {560, 64},
                            "Please also download the [ Brookvale ] ~", {}, "button", kAqua);
  Finish_Menu* fm = finishMenu;
  // Recommend_Btn_OnClick needs an argument, so it is bound as a function and the list of handler
  // names stays empty. The menu must live as long as the button.
  rec->onClickFns.push_back([fm] { fm->Recommend_Btn_OnClick(0); });
  finishMenu->Recommend_Text = rec->gameObject().Find("Text")->GetComponent<UiText>();
}

// The pause of a stage, on a canvas of its own over the pad's, so the pad
// and the power-up buttons are dimmed and take no taps while it shows.
void GameScene::BuildPauseMenu() {
  UiBuilder ui(ctx.engine);
  SceneObject* over = ctx.engine.scene.Create("PauseCanvas");
  auto* c = over->AddComponent<Canvas>();
  // Above the stage's controls but below the video clip's canvas, which uses 100.
  c->sortingOrder = 50;
  c->screenMatchMode = Canvas::ScreenMatch::Expand;
  // The parent is the new canvas and not the shared one; under the shared canvas the dimming would
  // not cover the pad.
  pauseMenu = DialogMenu<Pause_Menu>(ui, ctx, over, "Pause_Menu", {600, 360}, "Paused");
  SceneObject* pp = PanelOf(&pauseMenu->gameObject());
  ui.Button("ResumeBtn", pp, kCenter, {0, 10}, {300, 84}, "Resume",
            {"Pause_Menu.Resume_Btn_OnClick"}, "button", kAqua);
  ui.Button("GiveUpBtn", pp, kBottom, {0, 70}, {240, 70}, "Give up",
            {"Pause_Menu.GiveUp_Btn_OnClick"});
}

// Hint panel: one hint at a time, the first by default.
void GameScene::BuildHintPanel() {
  UiBuilder ui(ctx.engine);
  SceneObject* hints = ui.Box("DisplayTextPanel", canvas, kBottom, {0, 170}, {900, 90});
  displayTextPanel = hints->AddComponent<DisplayTextPanel>(ctx);
  // Pointers to members let one loop fill a different pair of fields for each hint. A new hint
  // needs a row below and its two fields in DisplayTextPanel.
  struct Hint {
    const char* name;
    const char* text;
    Link<UiButton> DisplayTextPanel::*btn;
    Link<UiText> DisplayTextPanel::*txt;
  };
  const Hint kHints[] = {
      {"FirstClickTextBtn", "Click on the same fish to create a new fish~",
       &DisplayTextPanel::FirstClickTextBtn, &DisplayTextPanel::FirstClickText},
      {"AquariumFishFullTextBtn",
       "The aquarium is full. Please increase the maximum number of fish ~",
       &DisplayTextPanel::AquariumFishFullTextBtn, &DisplayTextPanel::AquariumFishFullText},
      {"CreateBaseFishTextBtn", "Please create fish eggs to give birth to fish ~",
       &DisplayTextPanel::CreateBaseFishTextBtn, &DisplayTextPanel::CreateBaseFishText},
      {"ViewSizeTextBtn",
       "Do you have a lot of fish and feel complicated? Try adjusting your screen size ~",
       &DisplayTextPanel::ViewSizeTextBtn, &DisplayTextPanel::ViewSizeText},
      {"FinalLevelTextBtn",
       "We have reached the final level. Now, use all kinds of fish to decorate your own Aquarium "
       "~",
       &DisplayTextPanel::FinalLevelTextBtn, &DisplayTextPanel::FinalLevelText}};
  bool first = true;
  for (const Hint& h : kHints) {
    // The whole strip is the button, so a tap anywhere on it closes the panel. Font size follows
    // length: the 44-character first hint gets the cap of 30, while the 91-character last one is
    // shrunk to 880 / (0.62 * 91), about 15.6.
    UiButton* b =
        ui.Button(h.name, hints, kCenter, {0, 0}, {900, 90}, h.text,
                  {"DisplayTextPanel.DisplayTextPanel_Close"}, "panel", {0, 0.15f, 0.3f, 0.8f});
    displayTextPanel->*h.btn = b;
    displayTextPanel->*h.txt = b->gameObject().Find("Text")->GetComponent<UiText>();
    // The hints lie on the same spot, so more than one active at a time would overlap.
    b->gameObject().SetActive(first);
    first = false;
  }
  // Hides the container only; the first hint keeps its own active flag and appears as soon as the
  // container is shown.
  hints->SetActive(false);
}

// The notice of a save that failed, over everything else.
void GameScene::BuildSaveWarning() {
  UiBuilder ui(ctx.engine);
  SceneObject* warning = ui.Box("SaveWarning", canvas, kCenter, {0, 40}, {1000, 80});
  // The component sits on the outer object, which stays active, and only the inner Panel is
  // switched. Hiding the outer object instead would switch off the component along with its
  // notice.
  saveWarning = warning->AddComponent<SaveWarning>(ctx);
  saveWarning->Panel = ui.Box("SaveWarningPanel", warning, kCenter, {0, 0}, {1000, 80});
  ui.Image(saveWarning->Panel, "panel", {0.4f, 0.06f, 0.06f, 0.92f});
  saveWarning->Message = ui.Text("Text", saveWarning->Panel, kCenter, {0, 0}, {960, 70},
                                 "Your progress could not be saved. The game will try again.", 30);
  saveWarning->Panel->SetActive(false);
}

// The UI controller, the coupon and quit menus and the language step reach
// every screen built above.
void GameScene::WireUiControl() {
  // Each link is copied as it stands now, so replacing a menu later means setting it again here.
  UI_Control* u = uiControl;
  u->adMob = admob;
  u->localizing = localizing;
  u->sound = sound;
  u->fishObject = fishObject;
  u->mainCamera = mainCamera;
  u->myFishMenu = myFishMenu;
  u->boastMenu = boastMenu;
  u->rewardMenu = rewardMenu;
  u->finishMenu = finishMenu;
  u->pictureMenu = pictureMenu;
  u->optionMenu = optionMenu;
  u->couponMenu = couponMenu;
  u->displayTextPanel = displayTextPanel;
  u->gameMenu = gameMenu;
  u->gameResultMenu = gameResultMenu;
  u->gameEffectMenu = gameEffectMenu;
  u->DataControl = data;
  // Dereferences whale, so the player's fish must have been created before the UI is built.
  u->playerFish = &whale->gameObject();
  // The first two alternate on the stage buttons; neither may read as the
  // grey of a locked stage.
  u->BackImgColorList = {{0.5f, 0.8f, 0.95f, 1},
                         {0.3f, 0.55f, 0.85f, 1},
                         {0.35f, 0.75f, 0.5f, 1},
                         {1, 0.85f, 0.3f, 1}};
  u->playGamesScreens = playGamesScreens;
  u->ids = GPGSIds::FromEnvironment();
  // Game services are optional: without them the screens are still linked to the controller above,
  // but no service is told of them.
  if (ctx.engine.gameServices) ctx.engine.gameServices->SetScreens(playGamesScreens);
  couponMenu->uiControl = u;
  couponMenu->localizing = localizing;
  u->pauseMenu = pauseMenu;
  // Closes a two-way link: the controller got admob above, and admob now gets the controller.
  // Neither can be wired before both exist.
  admob->uiControl = u;
  // gameMenu is made by BuildStageMenus, long before the pause menu, but is linked here with the
  // rest.
  pauseMenu->gameMenu = gameMenu;
  pauseMenu->sound = sound;
  finishMenu->DataControl = data;
  finishMenu->adMob = admob;
  // The language step gets the menus that hold texts in fields of their own. A menu left out here
  // could not be reached by it through these links.
  localizing->boastMenu = boastMenu;
  localizing->rewardMenu = rewardMenu;
  localizing->finishMenu = finishMenu;
  localizing->pictureMenu = pictureMenu;
  localizing->optionMenu = optionMenu;
  localizing->displayTextPanel = displayTextPanel;
}

}  // namespace tl
