// The layout of the coupon menu's contents and of the game services' two
// screens, in canvas units of the 1280x720 reference screen.
#include "platform/Ui.h"
#include "scene/GameScene.h"
#include "scene/LayoutStyle.h"
#include "scene/UiBuilder.h"
#include "shell/Coupon_Menu.h"
#include "shell/PlayGames_Screens.h"

namespace tl {

namespace {
using namespace layout;
}  // namespace

void GameScene::BuildCouponMenuContents(UiBuilder& ui) {
  SceneObject* panel = couponMenu->gameObject().Find("Panel");
  ui.Text("Hint", panel, kTop, {0, -100}, {600, 40}, "Enter the 8-digit coupon number", 26,
          {0.85f, 0.95f, 1, 1});
  SceneObject* field = ui.Box("CouponInput", panel, kCenter, {0, 30}, {460, 70});
  ui.Image(field, "", {0.95f, 0.97f, 1, 1});
  couponMenu->CouponInput = field->AddComponent<UiInputField>();
  couponMenu->CouponInput->characterLimit = 20;
  couponMenu->CouponInput->digitsOnly = true;  // a coupon is eight digits
  ui.Button("InsertBtn", panel, kBottom, {0, 150}, {240, 76}, "Apply",
            {"Coupon_Menu.InsertBtn_OnClick"}, "button", kGold);
  couponMenu->StatusText =
      ui.Text("StatusText", panel, kBottom, {0, 62}, {640, 76}, "", 26, {1, 0.95f, 0.8f, 1});
}

void GameScene::BuildServicesScreens(UiBuilder& ui) {
  SceneObject* host = ui.Fill("PlayGames_Screens", canvas);
  playGamesScreens = host->AddComponent<PlayGames_Screens>(ctx);
  PlayGames_Screens& s = *playGamesScreens;
  s.localizing = localizing;

  // The leaderboard: ten rows of rank, name and fish level, then the
  // player's own rank.
  // Both screens keep their top edge below the coin view.
  SceneObject* board = ui.Dialog("LeaderboardScreen", host, {760, 640}, "Ranking - Fish level");
  SceneObject* bp = board->Find("Panel");
  bp->GetComponent<RectTransform>()->anchoredPosition.y = -40;
  // An opaque sheet: the rows stay readable over any scene.
  ui.Image(ui.Box("Sheet", bp, kCenter, {0, 5}, {700, 500}), "", {0.04f, 0.1f, 0.2f, 0.97f});
  for (int i = 0; i < PlayGames_Screens::kRows; ++i) {
    SceneObject* row = ui.Box("Row" + std::to_string(i), bp, kTop,
                              {0, -100.0f - 42.0f * static_cast<float>(i)}, {680, 38});
    PlayGames_Screens::Row& r = s.rows[static_cast<size_t>(i)];
    r.root = row;
    r.back = ui.Image(row, "", {0, 0.1f, 0.2f, 0.35f});
    r.rank = ui.Text("Rank", row, kLeft, {40, 0}, {70, 36}, "", 26, kGold);
    r.name = ui.Text("Name", row, kLeft, {330, 0}, {460, 36}, "", 26);
    r.name->alignment = TextAnchor::MiddleLeft;
    r.score = ui.Text("Level", row, kRight, {-70, 0}, {130, 36}, "", 26, {0.6f, 0.95f, 1, 1});
    row->SetActive(false);
  }
  s.EmptyText = ui.Text("EmptyText", bp, kCenter, {0, 40}, {600, 40}, "", 28);
  s.OwnRankText = ui.Text("OwnRankText", bp, kBottom, {0, 110}, {700, 40}, "", 26, kGold);
  ui.Button("CloseBtn", bp, kBottom, {0, 50}, {200, 64}, "Close",
            {"PlayGames_Screens.Leaderboard_Close"});
  s.LeaderboardScreen = board;

  // The achievements: five badges, gold when unlocked, grey with a lock
  // while locked.
  SceneObject* awards = ui.Dialog("AchievementsScreen", host, {760, 620}, "Achievements");
  SceneObject* ap = awards->Find("Panel");
  ap->GetComponent<RectTransform>()->anchoredPosition.y = -30;
  ui.Image(ui.Box("Sheet", ap, kCenter, {0, 26}, {700, 412}), "", {0.04f, 0.1f, 0.2f, 0.97f});
  for (int i = 0; i < PlayGames_Screens::kAchievements; ++i) {
    SceneObject* row = ui.Box("Achievement" + std::to_string(i), ap, kTop,
                              {0, -120.0f - 80.0f * static_cast<float>(i)}, {680, 70});
    ui.Image(row, "", {0, 0.1f, 0.2f, 0.35f});
    PlayGames_Screens::Badge& b = s.badges[static_cast<size_t>(i)];
    SceneObject* icon = ui.Box("Icon", row, kLeft, {45, 0}, {60, 60});
    b.icon = ui.Image(icon, "ring");
    b.lock = ui.Image(ui.Box("Lock", icon, kCenter, {0, 0}, {34, 34}), "lock_black");
    b.name = ui.Text("Name", row, kLeft, {260, 12}, {320, 34}, "", 28);
    b.name->alignment = TextAnchor::MiddleLeft;
    b.state = ui.Text("State", row, kLeft, {260, -18}, {320, 28}, "", 20, {0.8f, 0.85f, 0.9f, 1});
    b.state->alignment = TextAnchor::MiddleLeft;
  }
  s.UnlockedCountText = ui.Text("UnlockedCount", ap, kTopRight, {-120, -40}, {200, 36}, "", 22);
  ui.Button("CloseBtn", ap, kBottom, {0, 50}, {200, 64}, "Close",
            {"PlayGames_Screens.Achievements_Close"});
  s.AchievementsScreen = awards;
}

}  // namespace tl
