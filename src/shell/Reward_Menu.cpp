#include "shell/Reward_Menu.h"

#include "shell/AdMob.h"
#include "shell/Sound_Control.h"
#include "state/CalledByName.h"

namespace tl {

void Reward_Menu::Reward_SetActive() {
  if (sound) sound->Coin_Play();
  Show();
}

void Reward_Menu::CoinRewardYesBtn_OnClick() {
  if (adMob && adMob->RewardedVideo_Ready_Check() != 0)
    adMob->RewardedVideo_Show(ad_Kind::CoinReward);
  Hide();
}

void Reward_Menu::CoinReward_Command() {
  // The floating reward display belongs to the UI controller; it pays the
  // coins into the purse when it ends.
  ctx_.engine.registry.CallQuiet(by_name::kRewardItemValue_Insert, {Json(CoinValue)});
}

void Reward_Menu::DontClickPanel_Clear() {
  if (DontClickPanel) DontClickPanel->SetActive(false);
}

void Reward_Menu::Register(Registry& r) {
  RegisterMenu(r, "Reward_Menu", this);
  r.AddAction("Reward_Menu.Reward_SetActive", [this] { Reward_SetActive(); });
  r.AddAction("Reward_Menu.CoinRewardYesBtn_OnClick", [this] { CoinRewardYesBtn_OnClick(); });
  r.AddAction("Reward_Menu.ColseBtn_OnClick", [this] { ColseBtn_OnClick(); });
  r.AddAction("Reward_Menu.CoinReward_Command", [this] { CoinReward_Command(); });
  r.AddAction("Reward_Menu.DontClickPanel_Clear", [this] { DontClickPanel_Clear(); });
  r.Bind("Reward_Menu.CoinValue", CoinValue);
}

}  // namespace tl
