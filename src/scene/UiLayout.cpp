// The UI layout: every screen and menu of the game, in canvas units of the
// 1280x720 reference screen, and the wiring of the UI controller to them.
#include "aquarium/FishObject.h"
#include "camera/MainCamera.h"
#include "collection/Boast_Menu.h"
#include "collection/MyFish_Menu.h"
#include "scene/GameScene.h"
#include "scene/LayoutStyle.h"
#include "scene/UiBuilder.h"
#include "shell/AdMob.h"
#include "shell/Coupon_Menu.h"
#include "shell/DisplayTextPanel.h"
#include "shell/Finish_Menu.h"
#include "shell/Localizing.h"
#include "shell/Option_Menu.h"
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
const Color kAqua{0.35f, 0.8f, 0.95f, 1};

// A menu component on the root object of a dialog.
template <class T>
T* DialogMenu(UiBuilder& ui, GameContext& ctx, SceneObject* canvas, const std::string& name,
              Vec2 size, const std::string& title) {
  SceneObject* root = ui.Dialog(name, canvas, size, title);
  return root->AddComponent<T>(ctx);
}

SceneObject* PanelOf(SceneObject* dialog) { return dialog->Find("Panel"); }

}  // namespace

void GameScene::BuildUi() {
  Scene& scene = ctx.engine.scene;
  UiBuilder ui(ctx.engine);

  localizing = scene.Create("Localizing")->AddComponent<Localizing>(ctx);
  canvas = scene.Create("Canvas");
  canvas->AddComponent<Canvas>();
  UI_Control* u = uiControl;

  // Main menu: the title and the two halves of the game.
  SceneObject* main = ui.Fill("Main_Menu", canvas);
  ui.Text("Title", main, kTop, {0, -150}, {900, 120}, "Tidelorn", 96, kGold);
  ui.Text("Subtitle", main, kTop, {0, -235}, {900, 40},
          "an aquarium of your own, and a sea to hunt in", 26, {0.85f, 0.95f, 1, 1});
  ui.Button("AquariumBtn", main, kCenter, {-170, -80}, {300, 96}, "Aquarium",
            {"UI_Control.AquariumMenuBtn"}, "button", kAqua);
  ui.Button("GameLevelBtn", main, kCenter, {170, -80}, {300, 96}, "Hunt",
            {"UI_Control.Game_Level_MenuBtn"}, "button", {1, 0.82f, 0.6f, 1});
  ui.Button("OptionBtn", main, kBottomRight, {-80, 70}, {110, 80}, "Options",
            {"Sound_Control.ButtonPushSound_Play", "Option_Menu.Option_Menu_Open"});
  ui.Button("CouponBtn", main, kBottomRight, {-200, 70}, {110, 80}, "Coupon",
            {"Coupon_Menu.Coupon_Menu_Open"});
  ui.Button("LeaderboardBtn", main, kBottomRight, {-320, 70}, {110, 80}, "Ranking",
            {"UI_Control.PlayGameLeaderBoardShow_OnClick"});
  ui.Button("AchievementBtn", main, kBottomRight, {-440, 70}, {110, 80}, "Awards",
            {"UI_Control.PlayGameAchievementShow_OnClick"});
  u->Main_Menu = main;

  // The aquarium screen's buttons.
  SceneObject* aq = ui.Fill("Aquarium_Menu", canvas);
  ui.Button("BackBtn", aq, kTopLeft, {70, -140}, {110, 70}, "Back", {"UI_Control.EscapeKeyDown"});
  ui.Button("MyFishBtn", aq, kBottomRight, {-100, 70}, {170, 90}, "My Fish",
            {"UI_Control.MyFish_Menu_Open"}, "button", kAqua);
  ui.Button("FullSizeBtn", aq, kBottomRight, {-290, 70}, {170, 90}, "Full View",
            {"UI_Control.FullSizeScreen_Set"});
  ui.Button("ViewSizeBtn", aq, kBottomRight, {-480, 70}, {170, 90}, "View Size",
            {"UI_Control.CaremaSetPanel_Setting"});
  ui.Button("PictureBtn", aq, kBottomRight, {-670, 70}, {170, 90}, "Picture",
            {"Picture_Menu.Picture_Menu_OpenWithScreenShot"});
  aq->SetActive(false);
  u->Aquarium_Menu = aq;

  // The view-size panel: seven zoom steps.
  SceneObject* cam = ui.Box("CaremaSetPanel", canvas, kBottomRight, {-480, 250}, {200, 280});
  ui.Image(cam, "panel", {0.16f, 0.36f, 0.58f, 0.96f});
  for (int level = 1; level <= 7; ++level) {
    UiButton* b = ui.Button("Size" + std::to_string(level), cam, kTop,
                            {0, -25.0f - 33.0f * static_cast<float>(level - 1)}, {170, 30},
                            std::to_string(level), {});
    Registry* reg = &ctx.engine.registry;
    b->onClickFns.push_back(
        [reg, level] { reg->CallQuiet(by_name::kCaremaSetByLevel, {Json(level)}); });
  }
  cam->SetActive(false);
  u->CaremaSetPanel = cam;

  // The full-size view: only its return control.
  SceneObject* full = ui.Fill("FullSizeScreen", canvas);
  ui.Button("ReturnBtn", full, kTopRight, {-60, -50}, {90, 70}, "Return",
            {"UI_Control.FullSizeScreen_Close"}, "button", {1, 1, 1, 0.6f});
  full->SetActive(false);
  u->FullSizeScreen = full;

  // The stage side's screens lie under the coin view, which stays readable
  // while power-ups are bought and results paid.
  BuildStageMenus(canvas);

  // Coin view and fish count.
  SceneObject* coins = ui.Box("CoinView", canvas, kTopLeft, {190, -45}, {340, 64});
  ui.Image(coins, "panel", {0, 0.1f, 0.2f, 0.55f});
  ui.Image(ui.Box("CoinIcon", coins, kLeft, {32, 0}, {52, 52}), "coin");
  fishObject->FishCoinTextUIList[1] =
      ui.Text("CoinHigh", coins, kLeft, {130, 0}, {110, 50}, "", 30, kGold);
  fishObject->FishCoinTextUIList[1]->alignment = TextAnchor::MiddleRight;
  fishObject->FishCoinTextUIList[0] =
      ui.Text("CoinLow", coins, kLeft, {245, 0}, {110, 50}, "", 30, kGold);
  fishObject->FishCoinTextUIList[0]->alignment = TextAnchor::MiddleLeft;
  u->CoinView = coins;

  SceneObject* count = ui.Box("FishCountImage", canvas, kTopRight, {-170, -45}, {300, 56});
  ui.Image(count, "panel", {0, 0.1f, 0.2f, 0.55f});
  UiImage* bar =
      ui.Image(ui.Box("Bar", count, kCenter, {0, 0}, {276, 34}), "", {0.3f, 0.85f, 0.5f, 0.9f});
  bar->fill = UiImage::Fill::Horizontal;
  fishObject->FishCountProgress = bar;
  fishObject->FishCountTxt = ui.Text("FishCountTxt", count, kCenter, {0, 0}, {280, 40}, "", 26);
  u->FishCountImage = count;

  // Menus of the collection and the services.
  BuildMyFishMenu(canvas);
  BuildBoastMenu(canvas);
  rewardMenu = DialogMenu<Reward_Menu>(ui, ctx, canvas, "Reward_Menu", {700, 420}, "Bonus");
  ui.Button("CloseBtn", PanelOf(&rewardMenu->gameObject()), kBottom, {0, 60}, {200, 70}, "No",
            {"Reward_Menu.ColseBtn_OnClick"});
  BuildOptionMenu(canvas);
  BuildSavedGamePicker(canvas);
  couponMenu = DialogMenu<Coupon_Menu>(ui, ctx, canvas, "Coupon_Menu", {700, 420}, "Coupon");
  ui.Button("CloseBtn", PanelOf(&couponMenu->gameObject()), kTopRight, {-60, -45}, {90, 60},
            "Close", {"Coupon_Menu.ColseBtn_OnClick"});
  BuildCouponMenu(ui);
  BuildPictureMenu(canvas);

  // Quit confirmation.
  finishMenu = DialogMenu<Finish_Menu>(ui, ctx, canvas, "Finish_Menu", {700, 420}, "");
  SceneObject* fp = PanelOf(&finishMenu->gameObject());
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
  rec->onClickFns.push_back([fm] { fm->Recommend_Btn_OnClick(0); });
  finishMenu->Recommend_Text = rec->gameObject().Find("Text")->GetComponent<UiText>();

  // Hint panel: one hint at a time, the first by default.
  SceneObject* hints = ui.Box("DisplayTextPanel", canvas, kBottom, {0, 170}, {900, 90});
  displayTextPanel = hints->AddComponent<DisplayTextPanel>(ctx);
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
    UiButton* b =
        ui.Button(h.name, hints, kCenter, {0, 0}, {900, 90}, h.text,
                  {"DisplayTextPanel.DisplayTextPanel_Close"}, "panel", {0, 0.15f, 0.3f, 0.8f});
    displayTextPanel->*h.btn = b;
    displayTextPanel->*h.txt = b->gameObject().Find("Text")->GetComponent<UiText>();
    b->gameObject().SetActive(first);
    first = false;
  }
  hints->SetActive(false);
  BuildToast(canvas);

  BuildServicesScreens(ui);

  // The notice of a save that failed, over everything else.
  SceneObject* warning = ui.Box("SaveWarning", canvas, kCenter, {0, 40}, {1000, 80});
  saveWarning = warning->AddComponent<SaveWarning>(ctx);
  saveWarning->Panel = ui.Box("SaveWarningPanel", warning, kCenter, {0, 0}, {1000, 80});
  ui.Image(saveWarning->Panel, "panel", {0.4f, 0.06f, 0.06f, 0.92f});
  saveWarning->Message = ui.Text("Text", saveWarning->Panel, kCenter, {0, 0}, {960, 70},
                                 "Your progress could not be saved. The game will try again.", 30);
  saveWarning->Panel->SetActive(false);

  // Wiring of the UI controller.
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
  u->playerFish = &whale->gameObject();
  // The first two alternate on the stage buttons; neither may read as the
  // grey of a locked stage.
  u->BackImgColorList = {{0.5f, 0.8f, 0.95f, 1},
                         {0.3f, 0.55f, 0.85f, 1},
                         {0.35f, 0.75f, 0.5f, 1},
                         {1, 0.85f, 0.3f, 1}};
  u->playGamesScreens = playGamesScreens;
  u->ids = GPGSIds::FromEnvironment();
  if (ctx.engine.gameServices) ctx.engine.gameServices->SetScreens(playGamesScreens);
  couponMenu->uiControl = u;
  couponMenu->localizing = localizing;
  finishMenu->DataControl = data;
  finishMenu->adMob = admob;
  WireCollection();
  localizing->boastMenu = boastMenu;
  localizing->rewardMenu = rewardMenu;
  localizing->finishMenu = finishMenu;
  localizing->pictureMenu = pictureMenu;
  localizing->optionMenu = optionMenu;
  localizing->displayTextPanel = displayTextPanel;
  WireOptionMenu();
  WireSavedGamePicker();
  WireStageMenus();
}

}  // namespace tl
