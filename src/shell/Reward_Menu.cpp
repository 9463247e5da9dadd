/*
 * Puts the two offers before the player and turns an accepted one into a floating reward made by
 * uiControl, which adds the coins to the purse later. The video offer takes two steps: the yes
 * button asks adMob for the video, and CoinReward_Command pays CoinValue when it is called. The
 * review offer pays at once from its own button.
 */
#include "shell/Reward_Menu.h"

#include "shell/AdMob.h"
#include "shell/UI_Control.h"
#include "state/CalledByName.h"
#include "state/Sound_Control.h"

namespace tl {

void Reward_Menu::Reward_SetActive() {
  sound->Coin_Play();
  Show();
  // The cover keeps the tap that opened the menu from landing on an offer.
  DontClickPanel->SetActive(true);
  // The cover is lifted half a second later by a call the scheduler makes by name, so the name
  // constant and DontClickPanel_Clear belong together.
  ctx_.engine.scheduler.Invoke(by_name::kDontClickPanel_Clear, 0.5f);
}

void Reward_Menu::CoinRewardYesBtn_OnClick() {
  // Nothing is paid here. Without a ready video the press only closes the menu.
  if (adMob->RewardedVideo_Ready_Check() != 0) adMob->RewardedVideo_Show(ad_Kind::CoinReward);
  Hide();
}

void Reward_Menu::ReviewRewardYesBtn_OnClick() {
  // Hide at the end makes this test fail for a second press, which would otherwise pay another
  // 10000 coins.
  if (!ActiveStateGet()) return;
  // Without an app object no page opens, and the steps below still run.
  if (ctx_.engine.app) ctx_.engine.app->OpenURL(ctx_.data.GooglePlayMarketURL);
  ctx_.data.ReviewCheck = -1;
  uiControl->RewardItemValue_Insert(10000);
  Hide();
}

void Reward_Menu::CoinReward_Command() { uiControl->RewardItemValue_Insert(CoinValue); }

void Reward_Menu::DontClickPanel_Clear() { DontClickPanel->SetActive(false); }

void Reward_Menu::Register(Registry& r) {
  RegisterMenu(r, "Reward_Menu", this);
  BindActions(
      r, "Reward_Menu", *this,
      {TL_ACTION(Reward_Menu, Reward_SetActive, "show the reward offer"),
       TL_ACTION(Reward_Menu, CoinRewardYesBtn_OnClick, "watch a video for the offered coins"),
       TL_ACTION(Reward_Menu, ReviewRewardYesBtn_OnClick,
                 "open the store page to review the game, for 10000 coins"),
       TL_ACTION(Reward_Menu, ColseBtn_OnClick, "close the reward offer"),
       TL_ACTION(Reward_Menu, CoinReward_Command),
       TL_ACTION(Reward_Menu, DontClickPanel_Clear,
                 "lift the cover that keeps the opening tap off the offers")});
  BindMembers(r, "Reward_Menu", *this, {TL_FIELD(Reward_Menu, CoinValue)});
  r.AddObject("Reward_Menu.DontClickPanel", [this] { return DontClickPanel.ptr(); });
  r.AddObject("Reward_Menu.Coin_Panel", [this] { return Coin_Panel.ptr(); });
  r.AddObject("Reward_Menu.Review_Panel", [this] { return Review_Panel.ptr(); });
  struct Text {
    const char* name;
    Link<UiText> Reward_Menu::*field;
  };
  static constexpr Text kTexts[] = {{"CoinAskText", &Reward_Menu::CoinAskText},
                                    {"CoinRewardYesText", &Reward_Menu::CoinRewardYesText},
                                    {"CoinRewardCloseText", &Reward_Menu::CoinRewardCloseText},
                                    {"ReviewAskText", &Reward_Menu::ReviewAskText},
                                    {"ReviewRewardYesText", &Reward_Menu::ReviewRewardYesText}};
  // The member pointer is copied into the lambda because the lambda runs after the loop has ended.
  // A link that is not set reads as null.
  for (const Text& t : kTexts)
    r.BindReadOnly(std::string("Reward_Menu.") + t.name, [this, f = t.field] {
      const UiText* u = this->*f;
      return u ? Json(u->text) : Json(nullptr);
    });
}

}  // namespace tl
