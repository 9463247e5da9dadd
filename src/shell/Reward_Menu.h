#pragma once
// The reward menu: a coin offer for a rewarded video, and the request to
// review the game in the store, which pays 10000 coins and ends the
// schedule of offers.
#include "platform/Link.h"
#include "platform/Ui.h"
#include "state/Menu.h"

namespace tl {

class AdMob;
class Sound_Control;
class UI_Control;

class Reward_Menu : public Menu {
 public:
  using Menu::Menu;
  Link<AdMob> adMob{this, "Reward_Menu.adMob"};  // AdMob
  Link<UI_Control> uiControl{this, "Reward_Menu.uiControl"};
  Link<Sound_Control> sound{this, "Reward_Menu.sound"};
  Link<SceneObject> DontClickPanel{
      this, "Reward_Menu.DontClickPanel"};  // blocks input while the menu settles
  Link<SceneObject> Coin_Panel{this, "Reward_Menu.Coin_Panel"};
  Link<SceneObject> Review_Panel{this, "Reward_Menu.Review_Panel"};
  int CoinValue = 100;  // coins paid by the coin offer
  Link<UiText> CoinAskText{this, "Reward_Menu.CoinAskText"};
  Link<UiText> CoinRewardYesText{this, "Reward_Menu.CoinRewardYesText"};
  Link<UiText> CoinRewardCloseText{this, "Reward_Menu.CoinRewardCloseText"};
  Link<UiText> ReviewAskText{this, "Reward_Menu.ReviewAskText"};
  Link<UiText> ReviewRewardYesText{this, "Reward_Menu.ReviewRewardYesText"};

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
