#include "shell/Reward_Menu.h"

#include "shell/AdMob.h"
#include "shell/UI_Control.h"
#include "state/CalledByName.h"
#include "state/Sound_Control.h"

namespace tl {

void Reward_Menu::Reward_SetActive() {
  if (sound) sound->Coin_Play();
  Show();
  // The cover keeps the tap that opened the menu from landing on an offer.
  if (DontClickPanel) {
    DontClickPanel->SetActive(true);
    ctx_.engine.scheduler.Invoke(by_name::kDontClickPanel_Clear, 0.5f);
  }
}

void Reward_Menu::CoinRewardYesBtn_OnClick() {
  if (adMob && adMob->RewardedVideo_Ready_Check() != 0)
    adMob->RewardedVideo_Show(ad_Kind::CoinReward);
  Hide();
}

void Reward_Menu::ReviewRewardYesBtn_OnClick() {
  if (!ActiveStateGet()) return;
  if (ctx_.engine.app) ctx_.engine.app->OpenURL(ctx_.data.GooglePlayMarketURL);
  ctx_.data.ReviewCheck = -1;
  if (uiControl) uiControl->RewardItemValue_Insert(10000);
  Hide();
}

void Reward_Menu::CoinReward_Command() {
  if (uiControl) uiControl->RewardItemValue_Insert(CoinValue);
}

void Reward_Menu::DontClickPanel_Clear() {
  if (DontClickPanel) DontClickPanel->SetActive(false);
}

void Reward_Menu::Register(Registry& r) {
  RegisterMenu(r, "Reward_Menu", this);
  BindActions(
      r, "Reward_Menu", *this,
      {TL_ACTION(Reward_Menu, Reward_SetActive), TL_ACTION(Reward_Menu, CoinRewardYesBtn_OnClick),
       TL_ACTION(Reward_Menu, ReviewRewardYesBtn_OnClick), TL_ACTION(Reward_Menu, ColseBtn_OnClick),
       TL_ACTION(Reward_Menu, CoinReward_Command), TL_ACTION(Reward_Menu, DontClickPanel_Clear)});
  BindMembers(r, "Reward_Menu", *this, {TL_FIELD(Reward_Menu, CoinValue)});
  r.AddObject("Reward_Menu.DontClickPanel", [this] { return DontClickPanel; });
  r.AddObject("Reward_Menu.Coin_Panel", [this] { return Coin_Panel; });
  r.AddObject("Reward_Menu.Review_Panel", [this] { return Review_Panel; });
  struct Text {
    const char* name;
    UiText* Reward_Menu::*field;
  };
  static constexpr Text kTexts[] = {{"CoinAskText", &Reward_Menu::CoinAskText},
                                    {"CoinRewardYesText", &Reward_Menu::CoinRewardYesText},
                                    {"CoinRewardCloseText", &Reward_Menu::CoinRewardCloseText},
                                    {"ReviewAskText", &Reward_Menu::ReviewAskText},
                                    {"ReviewRewardYesText", &Reward_Menu::ReviewRewardYesText}};
  for (const Text& t : kTexts)
    r.BindReadOnly(std::string("Reward_Menu.") + t.name, [this, f = t.field] {
      const UiText* u = this->*f;
      return u ? Json(u->text) : Json(nullptr);
    });
}

}  // namespace tl
