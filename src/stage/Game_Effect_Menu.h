#pragma once
// The pre-stage item menu: five power-ups bought with fish coins, one at a
// time up to a cap each, and the button that starts (or continues) the stage.
#include "platform/Effects.h"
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
  Game_Result_Menu* gameResultMenu = nullptr;  // Game_Result_Menu
  Game_Menu* gameMenu = nullptr;               // Game_Menu
  Sound_Control* sound = nullptr;
  FishObject* fishObject = nullptr;  // refreshes the coin display
  UiText *Defense_CountText = nullptr, *Magnet_CountText = nullptr, *Heart_CountText = nullptr,
         *PassFish_CountText = nullptr, *Bomb_CountText = nullptr;
  // Item pictures; each carries an Animation with a default click clip.
  UiImage *Defense_Image = nullptr, *Magnet_Image = nullptr, *Heart_Image = nullptr,
          *PassFish_Image = nullptr, *Bomb_Image = nullptr;
  // Prices in fish coins.
  int Defense_CoinValue = 1500, Magnet_CoinValue = 1500, Heart_CoinValue = 3000,
      PassFish_CoinValue = 1500, Bomb_CoinValue = 2000;
  Animation* BtnAni = nullptr;            // the animation last played
  SceneObject* Continue_Image = nullptr;  // caption of a continued stage
  SceneObject* Go_Image = nullptr;        // caption of a fresh stage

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
