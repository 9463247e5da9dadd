// The leaderboard and achievements buttons of the UI controller.
#include "platform/GameServices.h"
#include "shell/UI_Control.h"
#include "state/DataRecord.h"
#include "state/Sound_Control.h"

namespace tl {

namespace {
const char* const kServicesUnreachable = "The game services cannot be reached";
}  // namespace

void UI_Control::PlayGameLeaderBoardShow_OnClick() {
  sound->ButtonPushSound_Play();
  GameServices* gs = ctx_.engine.gameServices;
  if (!gs) return ShowMessage(kServicesUnreachable);
  auto reportAndOpen = [this, gs] {
    // Every opening reports the current level again; the screen opens
    // without waiting for the report's result.
    gs->ReportScore(ctx_.data.GameFinalFishLevel, ids.leaderboard_fish_level, nullptr);
    gs->ShowLeaderboardUI(ids.leaderboard_fish_level);
  };
  if (gs->IsSignedIn()) return reportAndOpen();
  gs->SignIn([this, reportAndOpen](bool success) {
    if (success)
      reportAndOpen();
    else
      ShowMessage(kServicesUnreachable);
  });
}

void UI_Control::PlayGameAchievementShow_OnClick() {
  GameServices* gs = ctx_.engine.gameServices;
  // Signed out means the sign-in at start or on Ranking did not get through.
  if (gs && gs->IsSignedIn())
    gs->ShowAchievementsUI();
  else
    ShowMessage(kServicesUnreachable);
}

}  // namespace tl
