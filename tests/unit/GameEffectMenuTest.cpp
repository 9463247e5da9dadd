/*
 * Checks the item shop that opens before a stage: buying, refusing, the counts and captions shown,
 * and the button that starts the stage. The five items follow the same rules with different
 * numbers, so one table of member pointers drives the same checks over all of them. A purchase
 * reads the purse and the stock from the saved data, changes both and refreshes the texts.
 * Starting the stage also touches the result menu, whose tally is cleared or kept depending on
 * GameContinuePlay.
 */
#include <gtest/gtest.h>

#include "StageMenusTestSupport.h"
#include "aquarium/FishObject.h"
#include "platform/Effects.h"

namespace tl {
namespace {

using test::StageGame;

// Pointers to members let one test body press the button, read the stock and find the text and
// image of whichever item it is given.
struct Item {
  const char* name;
  void (Game_Effect_Menu::*buy)();
  int DataRecord::*stock;
  int price, cap;
  const char* clip;
  Link<UiText> Game_Effect_Menu::*text;
  Link<UiImage> Game_Effect_Menu::*image;
};
using G = Game_Effect_Menu;
// The extra life stands out with the highest price and a cap of 5; the others stop at 10.
const Item kItems[] = {
    {"shield", &G::Defense_Btn_OnClick, &DataRecord::Defense_Effect_Count, 1500, 10, "Defense_Clip",
     &G::Defense_CountText, &G::Defense_Image},
    {"magnet", &G::Magnet_Btn_OnClick, &DataRecord::Magnet_Effect_Count, 1500, 10, "Magnet_Clip",
     &G::Magnet_CountText, &G::Magnet_Image},
    {"extra life", &G::Heart_Btn_OnClick, &DataRecord::FishLifeAgain_Count, 3000, 5,
     "Appear_Effect_Clip", &G::Heart_CountText, &G::Heart_Image},
    {"escort", &G::PassFish_OnClick, &DataRecord::DefencePassingFish_Count, 1500, 10,
     "PassFish3_Clip", &G::PassFish_CountText, &G::PassFish_Image},
    {"bomb", &G::Bomb_Btn_OnClick, &DataRecord::CatchBomb_Count, 2000, 10, "Explosion_Clip",
     &G::Bomb_CountText, &G::Bomb_Image},
};

TEST(GameEffectMenu, ExactPriceBuysOneAndEmptiesThePurse) {
  for (const Item& it : kItems) {
    StageGame g;
    g.d().fishCoin = it.price;
    // 4 is below even the smallest cap of 5, so every item can still take one more.
    g.d().*it.stock = 4;
    g.effect().Open();
    // Marked after opening, so sounds made by the menu itself do not count as the purchase's.
    g.MarkSounds();
    (g.effect().*it.buy)();
    EXPECT_EQ(g.d().fishCoin, 0) << it.name;
    EXPECT_EQ(g.d().*it.stock, 5) << it.name;
    EXPECT_EQ((g.effect().*it.text)->text, "5") << it.name;
    EXPECT_EQ(g.SoundsSinceMark(), std::vector<std::string>{it.clip}) << it.name;
    // The coin display of the aquarium must be refreshed too, not only the purse in the data.
    EXPECT_EQ(g.s().fishObject->FishCoinTextUIList[0]->text, "0") << it.name;
    Animation* ani = (g.effect().*it.image)->gameObject().GetComponent<Animation>();
    // The menu remembers the animation it played last; a refused purchase is recognised below by
    // this link staying null.
    EXPECT_EQ(g.effect().BtnAni, ani) << it.name;
    EXPECT_TRUE(ani->IsPlaying()) << it.name;
  }
}

// A buy button the purse cannot pay looks disabled, and takes the press
// still: the refusal stays the handler's.
TEST(GameEffectMenu, BuyButtonsLookUnavailableWhileThePurseIsShort) {
  for (const Item& it : kItems) {
    StageGame g;
    g.effect().Open();
    SceneObject* card = (g.effect().*it.image)->gameObject().parent();
    UiButton* buy = card->Find("BuyBtn")->GetComponent<UiButton>();
    // One coin short, the exact price, then nothing at all: at 1500 the button must look
    // available, at 1499 and 0 it must not. Going up and down again shows that the look follows
    // the purse both ways.
    for (int64_t coins : {int64_t{it.price} - 1, int64_t{it.price}, int64_t{0}}) {
      g.d().fishCoin = coins;
      // The look is renewed while frames run, not at the moment the purse changes.
      g.Run(0.05f);
      EXPECT_EQ(buy->looksUnavailable, coins < it.price) << it.name << " at " << coins;
      EXPECT_TRUE(buy->interactable) << it.name;
    }
  }
}

// A stock above the cap must be left as it is, not cut down: with a cap of 10, a stock of 13 still
// reads 13 afterwards. A purse of -1 is not repaired here either.
TEST(GameEffectMenu, PurchasesThatAreRefusedChangeNothing) {
  for (const Item& it : kItems) {
    struct Case {
      const char* why;
      int64_t coins;
      int stock;
    };
    const Case kCases[] = {{"one coin short", it.price - 1, 0},
                           {"at the cap", 1000000, it.cap},
                           {"above the cap", 1000000, it.cap + 3},
                           {"in debt", -1, 0}};
    for (const Case& c : kCases) {
      StageGame g;
      g.d().fishCoin = c.coins;
      g.d().*it.stock = c.stock;
      g.effect().Open();
      g.MarkSounds();
      (g.effect().*it.buy)();
      EXPECT_EQ(g.d().fishCoin, c.coins) << it.name << ", " << c.why;
      EXPECT_EQ(g.d().*it.stock, c.stock) << it.name << ", " << c.why;
      EXPECT_EQ((g.effect().*it.text)->text, std::to_string(c.stock)) << it.name << ", " << c.why;
      EXPECT_TRUE(g.SoundsSinceMark().empty()) << it.name << ", " << c.why;
      EXPECT_EQ(g.effect().BtnAni, nullptr) << it.name << ", " << c.why;
    }
  }
}

TEST(GameEffectMenu, OpenShowsTheStocksAndTheCaptionOfTheComingStage) {
  StageGame g;
  g.d().Defense_Effect_Count = 1;
  g.d().Magnet_Effect_Count = 2;
  g.d().FishLifeAgain_Count = 3;
  g.d().DefencePassingFish_Count = 4;
  g.d().CatchBomb_Count = 10;
  // This flag alone chooses the caption, continue or go.
  g.d().GameContinuePlay = true;
  g.effect().Open();
  EXPECT_TRUE(g.effect().ActiveSelf());
  EXPECT_TRUE(StageGame::on(g.effect().Continue_Image));
  EXPECT_FALSE(StageGame::on(g.effect().Go_Image));
  const std::vector<std::string> counts{
      g.effect().Defense_CountText->text, g.effect().Magnet_CountText->text,
      g.effect().Heart_CountText->text, g.effect().PassFish_CountText->text,
      g.effect().Bomb_CountText->text};
  EXPECT_EQ(counts, (std::vector<std::string>{"1", "2", "3", "4", "10"}));
  g.effect().Close();
  g.d().GameContinuePlay = false;
  // The caption and counts are worked out on opening, so the menu has to be opened again to show
  // the change.
  g.effect().Open();
  EXPECT_FALSE(StageGame::on(g.effect().Continue_Image));
  EXPECT_TRUE(StageGame::on(g.effect().Go_Image));
}

TEST(GameEffectMenu, GoStartsTheStageWithAFreshOrKeptTally) {
  StageGame g;
  g.d().GamePlaying = false;
  // Seeds a tally of one fish worth 7 coins, so that keeping and clearing can be told apart.
  g.result().PlusValueSet(1, 7);
  g.result().GameCompletion_Check = true;
  g.d().GameContinuePlay = true;  // a continued stage keeps its tally
  g.effect().Open();
  g.effect().GamePlayGo_Btn_Onclick();
  EXPECT_TRUE(g.d().GamePlaying);
  EXPECT_FALSE(g.effect().ActiveSelf());
  EXPECT_TRUE(StageGame::on(g.menu().Game_Play_Menu));
  EXPECT_EQ(g.result().GameResultCoinValue, 7);
  EXPECT_FALSE(g.result().GameCompletion_Check);
  // A stage that is already being continued may not be continued again, while a fresh start below
  // allows it.
  EXPECT_FALSE(g.result().GameContinueEnable_Check);
  g.d().GameContinuePlay = false;
  // Starting the stage closed this menu, so it is opened again by way of the stage menu before the
  // second start.
  g.menu().Game_Effect_Menu_Open();
  g.effect().GamePlayGo_Btn_Onclick();
  EXPECT_EQ(g.result().GameResultCoinValue, 0);
  EXPECT_EQ(g.result().FishCount_int_List[0], 0);
  EXPECT_TRUE(g.result().GameContinueEnable_Check);
}

}  // namespace
}  // namespace tl
