#pragma once
// The UI controller: start-up of the menus, switching between the main menu,
// the aquarium screen, the full-size view and the stage side, the coin view,
// and the back key as one step back.
#include <string>
#include <vector>

#include "platform/Image.h"
#include "platform/Link.h"
#include "platform/Math.h"
#include "platform/ObjectTemplate.h"
#include "platform/Scene.h"
#include "platform/Ui.h"
#include "shell/GPGSIds.h"
#include "state/GameContext.h"

namespace tl {

class AdMob;
class Localizing;
class Sound_Control;
class FishObject;
class MainCamera;
class MyFish_Menu;
class Boast_Menu;
class Reward_Menu;
class Finish_Menu;
class Pause_Menu;
class Picture_Menu;
class Option_Menu;
class SavedGame_Picker;
class Coupon_Menu;
class DisplayTextPanel;
class Game_Menu;
class Game_Result_Menu;
class Game_Effect_Menu;
class Data;
class Whale_Game;
class PlayGames_Screens;
class ToastMessage;
struct Intent;
class Whale_Game;
class RewardItemValue;

class UI_Control : public Component {
 public:
  explicit UI_Control(GameContext& ctx) : ctx_(ctx) {}

  Link<AdMob> adMob{this, "UI_Control.adMob"};
  Link<Localizing> localizing{this, "UI_Control.localizing"};
  Link<Sound_Control> sound{this, "UI_Control.sound"};
  Link<FishObject> fishObject{this, "UI_Control.fishObject"};
  Link<MainCamera> mainCamera{this, "UI_Control.mainCamera"};
  Link<MyFish_Menu> myFishMenu{this, "UI_Control.myFishMenu"};
  Link<Boast_Menu> boastMenu{this, "UI_Control.boastMenu"};
  Link<Reward_Menu> rewardMenu{this, "UI_Control.rewardMenu"};
  Link<Finish_Menu> finishMenu{this, "UI_Control.finishMenu"};
  Link<Pause_Menu> pauseMenu{this, "UI_Control.pauseMenu"};  // the pause of a stage
  Link<Picture_Menu> pictureMenu{this, "UI_Control.pictureMenu"};
  Link<Option_Menu> optionMenu{this, "UI_Control.optionMenu"};
  Link<SavedGame_Picker> savedGamePicker{this, "UI_Control.savedGamePicker"};
  Link<Coupon_Menu> couponMenu{this, "UI_Control.couponMenu"};
  Link<DisplayTextPanel> displayTextPanel{this, "UI_Control.displayTextPanel"};
  Link<Game_Menu> gameMenu{this, "UI_Control.gameMenu"};
  Link<Game_Result_Menu> gameResultMenu{
      this, "UI_Control.gameResultMenu"};  // reached through Game_Menu in the layout
  Link<Game_Effect_Menu> gameEffectMenu{this, "UI_Control.gameEffectMenu"};
  Link<SceneObject> Main_Menu{this, "UI_Control.Main_Menu"};
  Link<SceneObject> Aquarium_Menu{this, "UI_Control.Aquarium_Menu"};
  Link<SceneObject> Game_Level_Menu{this, "UI_Control.Game_Level_Menu"};
  Link<SceneObject> CoinView{this, "UI_Control.CoinView"};
  Link<SceneObject> FishCountImage{this, "UI_Control.FishCountImage"};
  Link<SceneObject> FullSizeScreen{this, "UI_Control.FullSizeScreen"};
  Link<SceneObject> CaremaSetPanel{this, "UI_Control.CaremaSetPanel"};
  std::vector<UiImage*> LuckItemBottleImgList;
  std::vector<Color> BackImgColorList;
  std::string Lock_black_Sprite = "lock_black", Lock_Yellow_Sprite = "lock_yellow";
  Link<Data> DataControl{this, "UI_Control.DataControl"};
  Link<SceneObject> playerFish{this, "UI_Control.playerFish"};  // the player's fish object
  Vec2 pictureImageSize;
  Link<PlayGames_Screens> playGamesScreens{this, "UI_Control.playGamesScreens"};
  GPGSIds ids;
  ImageRef tex;                                        // the last captured screen, or none
  bool texWritten = false;                             // and screenShotFile holds it
  Link<ToastMessage> toast{this, "UI_Control.toast"};  // short messages to the player
  std::string lastSavedPicture;  // path of the last copy in the pictures folder

  void Start() override;
  // 0: coin view hidden; 1: coin view shown, fish count hidden; 2: both shown.
  void CoinView_Set(int code);
  void Main_Menu_Open();
  void Game_Level_MenuBtn();
  void AquariumMenuBtn();
  void FullSizeScreen_Set();
  void FullSizeScreen_Close();
  void MyFish_Menu_Open();
  // Marks `level` unlocked, stores the unlock list at once, shows it boasted.
  void Unlock_Boast_Menu_Open(int level);
  // The back key: one step back unless a blocking panel shows.
  void EscapeKeyDown();
  void MenuActiveCheckAndClose();
  void Register(Registry& r);

  // Shows or hides the view-size panel.
  void CaremaSetPanel_Setting();
  // Chooses the aquarium view size by button `level` (1..6, any other the
  // widest) and reframes. The value is saved with the other settings.
  void CaremaSetByLevel(int level);
  // The camera's half height, world units, of view-size step `level`
  // (1..7; any other step is the widest).
  static float ViewHalfHeight(int level);
  void RegisterCamera(Registry& r);

  // Reports the highest opened fish level and opens the leaderboard, signing
  // in first when needed; a failed sign-in does nothing.
  void PlayGameLeaderBoardShow_OnClick();
  // Opens the achievements when signed in; nothing otherwise.
  void PlayGameAchievementShow_OnClick();
  // Screenshots and sharing. `ScreenShotCapture` photographs the screen once
  // the current frame is drawn, writes it to Data.screenShotFile (replacing
  // the earlier picture only once the new one is complete), then for type 0
  // shares it with the store link, for type 1 shows it in the picture menu.
  void ScreenShotCapture(int type);
  void ScreenShot(int type);
  // Shares the last picture with the store link; the link alone when there
  // is no picture file.
  void ShareAndroidScreenShotWithText();
  void ShareAndroid_UrlText();
  Intent StoreLinkIntent(const char* type) const;
  // Copies the last picture into the pictures folder as yyMMdd_HHmmss.png
  // and says where it went.
  void SaveScreenShotToPictures();
  void ShowMessage(const std::string& text);
  void RegisterShare(Registry& r);
  // The floating reward displays (in UI_ControlRewards.cpp).
  ObjectTemplate RewardItemValue_Template;
  std::vector<RewardItemValue*> RewardItemValueList;  // every display made, in order
  // Shows `Value` coins rising and pays them into the purse when it ends.
  void RewardItemValue_Insert(int Value);
  void RegisterRewards(Registry& r);

 private:
  void ScreenShotTaken(int type);
  void StartShare(const Intent& intent);
  GameContext& ctx_;
};

}  // namespace tl
