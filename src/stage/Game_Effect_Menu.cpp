/*
 * Shows the power-up shop before a stage and sells its items against the shared game record. Open
 * picks the caption and fills in the stock numbers, and the five item handlers each describe their
 * item in a small row and pass it to Buy, which holds the rules of a purchase. The start button
 * prepares the result menu and then hands over to Game_Menu, which closes this menu while opening
 * the play screen.
 */
#include "stage/Game_Effect_Menu.h"

#include "aquarium/FishObject.h"
#include "stage/Game_Menu.h"
#include "stage/Game_Result_Menu.h"
#include "state/Sound_Control.h"

namespace tl {

// One row of the shop: where its stock lives, its price, cap, sound and widgets.
struct Game_Effect_Menu::Item {
  // The row holds pointers to members, not values, so Buy reads and changes the live record and
  // this menu's current price at the moment of the click.
  int DataRecord::*stock;
  int Game_Effect_Menu::*price;
  int cap;
  void (Sound_Control::*sound)();
  Link<UiText> Game_Effect_Menu::*text;
  Link<UiImage> Game_Effect_Menu::*image;
};

namespace {

using G = Game_Effect_Menu;
using S = Sound_Control;

}  // namespace

void Game_Effect_Menu::Open() {
  sound->ButtonPushSound_Play();
  // The flag must be set before the menu opens: GameStartBtn_OnClick clears it for a freshly
  // chosen stage. Exactly one of the two captions is shown.
  const bool cont = ctx_.data.GameContinuePlay;
  Continue_Image->SetActive(cont);
  Go_Image->SetActive(!cont);
  ShowCounts();
  Show();
}

void Game_Effect_Menu::ShowCounts() {
  const DataRecord& d = ctx_.data;
  // Pairs each label with its stock so that one loop can fill them all; a label that is not linked
  // is skipped.
  struct Row {
    UiText* text;
    int value;
  };
  for (Row row :
       {Row{Defense_CountText, d.Defense_Effect_Count},
        Row{Magnet_CountText, d.Magnet_Effect_Count}, Row{Heart_CountText, d.FishLifeAgain_Count},
        Row{PassFish_CountText, d.DefencePassingFish_Count},
        Row{Bomb_CountText, d.CatchBomb_Count}})
    if (row.text) row.text->text = std::to_string(row.value);
}

// Sells one piece of the given item. With 3200 coins and a price of 1500, two clicks succeed and
// leave 200, and the third is refused.
void Game_Effect_Menu::Buy(const Item& item) {
  DataRecord& d = ctx_.data;
  // A reference, so the increment below changes the record itself.
  int& stock = d.*item.stock;
  const int price = this->*item.price;
  // Both tests come before any effect, so a refused click makes no sound and changes no number. A
  // purse equal to the price is enough, while a stock equal to the cap is full.
  if (d.fishCoin < price || stock >= item.cap) return;
  (sound.get().*item.sound)();
  d.fishCoin = WrapSub(d.fishCoin, price);
  // The coin display is refreshed after the subtraction so that it shows the new balance.
  fishObject->FishCoinUI_Set();
  ++stock;
  if (UiText* t = this->*item.text) t->text = std::to_string(stock);
  BtnClick_Ani_Play(this->*item.image);
}

void Game_Effect_Menu::Defense_Btn_OnClick() {
  Buy({&DataRecord::Defense_Effect_Count, &G::Defense_CoinValue, 10, &S::Defense_Play,
       &G::Defense_CountText, &G::Defense_Image});
}

void Game_Effect_Menu::Magnet_Btn_OnClick() {
  Buy({&DataRecord::Magnet_Effect_Count, &G::Magnet_CoinValue, 10, &S::Magnet_Play,
       &G::Magnet_CountText, &G::Magnet_Image});
}

void Game_Effect_Menu::Heart_Btn_OnClick() {
  Buy({&DataRecord::FishLifeAgain_Count, &G::Heart_CoinValue, 5, &S::Appear_Effect_Play,
       &G::Heart_CountText, &G::Heart_Image});
}

void Game_Effect_Menu::PassFish_OnClick() {
  Buy({&DataRecord::DefencePassingFish_Count, &G::PassFish_CoinValue, 10, &S::PassFish3_Play,
       &G::PassFish_CountText, &G::PassFish_Image});
}

void Game_Effect_Menu::Bomb_Btn_OnClick() {
  Buy({&DataRecord::CatchBomb_Count, &G::Bomb_CoinValue, 10, &S::Explosion_Play, &G::Bomb_CountText,
       &G::Bomb_Image});
}

void Game_Effect_Menu::BtnClick_Ani_Play(UiImage* image) {
  if (!image) return;
  Animation* ani = image->gameObject().GetComponent<Animation>();
  if (!ani) return;
  // Remembered only once a picture and its Animation are found, so a failed call leaves the
  // previous one in place.
  BtnAni = ani;
  // A clip still running from the last click is stopped first, so that quick clicks each start it
  // from the beginning.
  if (ani->IsPlaying()) ani->Stop();
  ani->Play(ani->defaultClip);
}

void Game_Effect_Menu::GamePlayGo_Btn_Onclick() {
  if (!ctx_.data.GamePlaying) ctx_.data.GamePlaying = true;
  // The result menu is initialised before the play screen opens and the stage is set up.
  gameResultMenu->Game_Result_Initialization();
  gameMenu->Game_Play_Menu_Open();
}

void Game_Effect_Menu::Register(Registry& r) {
  RegisterMenu(r, "Game_Effect_Menu", this);
  BindActions(r, "Game_Effect_Menu", *this,
              {TL_ACTION(Game_Effect_Menu, Open), TL_ACTION(Game_Effect_Menu, Close)});
  r.AddOp(
      "Game_Effect_Menu.ActiveSelf",
      [this](const Args&) -> std::optional<Json> { return Json(ActiveSelf()); },
      "whether the power-up menu before a stage is shown");
  BindActions(r, "Game_Effect_Menu", *this,
              {TL_ACTION(Game_Effect_Menu, Defense_Btn_OnClick,
                         "buy one shield for its price (at most 10 in stock)"),
               TL_ACTION(Game_Effect_Menu, Magnet_Btn_OnClick,
                         "buy one magnet for its price (at most 10 in stock)"),
               TL_ACTION(Game_Effect_Menu, Heart_Btn_OnClick,
                         "buy one extra life for its price (at most 5 in stock)"),
               TL_ACTION(Game_Effect_Menu, PassFish_OnClick,
                         "buy one passing-fish guard for its price (at most 10 in stock)"),
               TL_ACTION(Game_Effect_Menu, Bomb_Btn_OnClick,
                         "buy one bomb for its price (at most 10 in stock)"),
               TL_ACTION(Game_Effect_Menu, GamePlayGo_Btn_Onclick, "start the chosen stage")});
  BindMembers(
      r, "Game_Effect_Menu", *this,
      {TL_FIELD(Game_Effect_Menu, Defense_CoinValue), TL_FIELD(Game_Effect_Menu, Magnet_CoinValue),
       TL_FIELD(Game_Effect_Menu, Heart_CoinValue), TL_FIELD(Game_Effect_Menu, PassFish_CoinValue),
       TL_FIELD(Game_Effect_Menu, Bomb_CoinValue)});
  // A label that is not linked reads as an empty string, so a script can query it without an
  // error.
  auto text = [](const UiText* t) { return Json(t ? t->text : ""); };
  r.BindReadOnly("Game_Effect_Menu.CountTexts", [this, text] {
    return Json::array({text(Defense_CountText), text(Magnet_CountText), text(Heart_CountText),
                        text(PassFish_CountText), text(Bomb_CountText)});
  });
  auto on = [](const SceneObject* o) { return Json(o && o->activeSelf()); };
  r.BindReadOnly("Game_Effect_Menu.Continue_Image.activeSelf",
                 [this, on] { return on(Continue_Image); });
  r.BindReadOnly("Game_Effect_Menu.Go_Image.activeSelf", [this, on] { return on(Go_Image); });
  r.BindReadOnly("Game_Effect_Menu.BtnAni",
                 [this] { return Json(BtnAni ? BtnAni->gameObject().name : ""); });
}

}  // namespace tl
