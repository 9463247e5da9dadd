// The leaderboard and achievements buttons of the UI controller.
#include "platform/GameServices.h"
#include "shell/UI_Control.h"
#include "state/DataRecord.h"
#include "state/Sound_Control.h"

namespace tl {

void UI_Control::PlayGameLeaderBoardShow_OnClick() {
  sound->ButtonPushSound_Play();
  GameServices* gs = ctx_.engine.gameServices;
  if (!gs) return;
  auto reportAndOpen = [this, gs] {
    // Every opening reports the current level again; the screen opens
    // without waiting for the report's result.
    gs->ReportScore(ctx_.data.GameFinalFishLevel, ids.leaderboard_fish_level, nullptr);
    gs->ShowLeaderboardUI(ids.leaderboard_fish_level);
  };
  if (gs->IsSignedIn()) return reportAndOpen();
  gs->SignIn([reportAndOpen](bool success) {
    if (success) reportAndOpen();
  });
}

void UI_Control::PlayGameAchievementShow_OnClick() {
  GameServices* gs = ctx_.engine.gameServices;
  if (gs && gs->IsSignedIn()) gs->ShowAchievementsUI();
}

}  // namespace tl
