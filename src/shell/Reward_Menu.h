#pragma once
// The reward menu: a coin offer for a rewarded video (and the review request,
// which arrives with the rewards subsystem).
#include "platform/Ui.h"
#include "shell/Menu.h"

namespace tl {

class AdMob;
class Sound_Control;
class UI_Control;

class Reward_Menu : public Menu {
 public:
  using Menu::Menu;
  AdMob* adMob = nullptr;  // AdMob
  UI_Control* uiControl = nullptr;
  Sound_Control* sound = nullptr;
  SceneObject* DontClickPanel = nullptr;
  SceneObject *Coin_Panel = nullptr, *Review_Panel = nullptr;
  int CoinValue = 100;            // coins paid by the coin offer
  UiText* CoinAskText = nullptr;  // the coin offer and its two buttons
  UiText* CoinRewardYesText = nullptr;
  UiText* CoinRewardCloseText = nullptr;
  UiText* ReviewAskText = nullptr;  // the review request and its button
  UiText* ReviewRewardYesText = nullptr;

  // Coin sound, then the menu shows.
  void Reward_SetActive();
  // Asks for a coin video when one is ready; the menu hides either way.
  void CoinRewardYesBtn_OnClick();
  void ColseBtn_OnClick() { Hide(); }
  // Pays the coin offer through a floating reward display.
  void CoinReward_Command();
  void DontClickPanel_Clear();

  void Register(Registry& r);
};

}  // namespace tl
