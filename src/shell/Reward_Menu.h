#pragma once
// The reward menu: a coin offer for a rewarded video, and the request to
// review the game in the store, which pays 10000 coins and ends the
// schedule of offers.
#include "platform/Ui.h"
#include "state/Menu.h"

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
  SceneObject* DontClickPanel = nullptr;  // blocks input while the menu settles
  SceneObject *Coin_Panel = nullptr, *Review_Panel = nullptr;
  int CoinValue = 100;  // coins paid by the coin offer
  UiText *CoinAskText = nullptr, *CoinRewardYesText = nullptr, *CoinRewardCloseText = nullptr,
         *ReviewAskText = nullptr, *ReviewRewardYesText = nullptr;

  // Coin sound, then the menu shows.
  void Reward_SetActive();
  // Asks for a coin video when one is ready; the menu hides either way.
  void CoinRewardYesBtn_OnClick();
  // Opens the game's store page, ends the offers for good and pays 10000
  // coins. Only while the menu shows, so one review pays once.
  void ReviewRewardYesBtn_OnClick();
  void ColseBtn_OnClick() { Hide(); }
  // Pays the coin offer through a floating reward display.
  void CoinReward_Command();
  void DontClickPanel_Clear();

  void Register(Registry& r);
};

}  // namespace tl
