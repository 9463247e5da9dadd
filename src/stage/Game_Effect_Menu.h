#pragma once
// The pre-stage item menu: five power-ups bought with fish coins, one at a
// time up to a cap each, and the button that starts (or continues) the stage.
#include "platform/Effects.h"
#include "platform/Link.h"
#include "platform/Ui.h"
#include "state/Menu.h"

namespace tl {

class Sound_Control;
class FishObject;
class Game_Menu;
class Game_Result_Menu;

class Game_Effect_Menu : public Menu {
 public:
  using Menu::Menu;
  Link<Game_Result_Menu> gameResultMenu{this,
                                        "Game_Effect_Menu.gameResultMenu"};  // Game_Result_Menu
  Link<Game_Menu> gameMenu{this, "Game_Effect_Menu.gameMenu"};               // Game_Menu
  Link<Sound_Control> sound{this, "Game_Effect_Menu.sound"};
  Link<FishObject> fishObject{this, "Game_Effect_Menu.fishObject"};  // refreshes the coin display
  Link<UiText> Defense_CountText{this, "Game_Effect_Menu.Defense_CountText"};
  Link<UiText> Magnet_CountText{this, "Game_Effect_Menu.Magnet_CountText"};
  Link<UiText> Heart_CountText{this, "Game_Effect_Menu.Heart_CountText"};
  Link<UiText> PassFish_CountText{this, "Game_Effect_Menu.PassFish_CountText"};
  Link<UiText> Bomb_CountText{this, "Game_Effect_Menu.Bomb_CountText"};
  // Item pictures; each carries an Animation with a default click clip.
  Link<UiImage> Defense_Image{this, "Game_Effect_Menu.Defense_Image"};
  Link<UiImage> Magnet_Image{this, "Game_Effect_Menu.Magnet_Image"};
  Link<UiImage> Heart_Image{this, "Game_Effect_Menu.Heart_Image"};
  Link<UiImage> PassFish_Image{this, "Game_Effect_Menu.PassFish_Image"};
  Link<UiImage> Bomb_Image{this, "Game_Effect_Menu.Bomb_Image"};
  // Prices in fish coins.
  int Defense_CoinValue = 1500, Magnet_CoinValue = 1500, Heart_CoinValue = 3000,
      PassFish_CoinValue = 1500, Bomb_CoinValue = 2000;
  Animation* BtnAni = nullptr;  // the animation last played
  Link<SceneObject> Continue_Image{
      this, "Game_Effect_Menu.Continue_Image"};                   // caption of a continued stage
  Link<SceneObject> Go_Image{this, "Game_Effect_Menu.Go_Image"};  // caption of a fresh stage

  // Shows the menu with the stocks and the caption of the coming stage.
  void Open();
  void Close() { Hide(); }
  bool ActiveSelf() const { return ActiveStateGet(); }
  // Each buys one item when the purse holds its price and its stock is
  // below the cap; otherwise nothing happens at all.
  void Defense_Btn_OnClick();
  void Magnet_Btn_OnClick();
  void Heart_Btn_OnClick();
  void PassFish_OnClick();
  void Bomb_Btn_OnClick();
  // Restarts the click animation of an item picture.
  void BtnClick_Ani_Play(UiImage* image);
  void GamePlayGo_Btn_Onclick();

  void Register(Registry& r);

 private:
  struct Item;
  void Buy(const Item& item);
  void ShowCounts();
};

}  // namespace tl
