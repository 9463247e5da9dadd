#pragma once
// The options menu: music, sound, pad side, swimming speed, the language and
// the cloud save panel. Button changes take effect at once in the game state;
// a dragged speed slider is taken when the menu closes. Nothing here writes
// the store: the next save does.
#include <array>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "platform/GameServices.h"
#include "platform/Link.h"
#include "platform/Ui.h"
#include "state/Menu.h"

namespace tl {

class Data;
class Localizing;
class Sound_Control;
class SavedGame_Picker;

class Option_Menu : public Menu {
 public:
  using Menu::Menu;
  Link<Data> DataControl{this, "Option_Menu.DataControl"};
  Link<Sound_Control> sound{this, "Option_Menu.sound"};  // Sound_Control
  Link<Localizing> localizing{this, "Option_Menu.localizing"};
  Link<SavedGame_Picker> picker{this,
                                "Option_Menu.picker"};  // the slot picker of the cloud buttons
  // The local date and time; a test sets a fixed clock.
  std::function<std::tm()> LocalNow = RealLocalNow;
  Link<SceneObject> CouponImg{this, "Option_Menu.CouponImg"};  // hidden whenever the menu opens
  Link<SceneObject> CloudInfoImg{this, "Option_Menu.CloudInfoImg"};
  Link<UiText> CloudInfoText{this, "Option_Menu.CloudInfoText"};
  Link<UiButton> CloudInfoCloseBtn{this, "Option_Menu.CloudInfoCloseBtn"};
  std::array<std::string, 2> MusicSpriteList;  // button faces: [0] off, [1] on
  std::array<std::string, 2> SoundSpriteList;
  Link<UiText> CloudNoticeText{this, "Option_Menu.CloudNoticeText"};
  Link<UiText> CloudSaveText{this, "Option_Menu.CloudSaveText"};
  Link<UiText> CloudLoadText{this, "Option_Menu.CloudLoadText"};
  Link<UiButton> MusicBtn{this, "Option_Menu.MusicBtn"};
  Link<UiButton> SoundBtn{this, "Option_Menu.SoundBtn"};
  Link<SceneObject> Ctrl_left_img{this, "Option_Menu.Ctrl_left_img"};
  Link<SceneObject> Ctrl_right_img{this, "Option_Menu.Ctrl_right_img"};
  Link<SceneObject> Ctrl_left_Pad_img{this, "Option_Menu.Ctrl_left_Pad_img"};
  Link<SceneObject> Ctrl_right_Pad_img{this, "Option_Menu.Ctrl_right_Pad_img"};
  Link<UiSlider> SpeedSlider{this,
                             "Option_Menu.SpeedSlider"};  // its minimum and maximum bound the speed
  float speedTempValue = 0;                               // the value of the last speed step
  // One button per language choice, in LanguageChoices order.
  std::vector<UiButton*> LanguageBtnList;

  // The language choices: "" (the system's), then the seven languages.
  static const std::vector<std::string>& LanguageChoices();

  void Option_Menu_Open();
  // Takes the slider's value as the speed, then hides the menu.
  void Option_Menu_Close();
  void MusicBtn_OnClick();
  void SoundBtn_OnClick();
  void Ctrl_left_Btn_OnClick();
  void Ctrl_right_Btn_OnClick();
  void SpeedUpBtn_OnClick();      // + 0.3, up to the slider's maximum
  void SpeedDownBtn_OnClick();    // - 0.3, down to the slider's minimum
  void SpeedCenterBtn_OnClick();  // back to 6.25
  // Show a setting on its control. MusicStateSet also starts the common
  // track when music is on and nothing plays, and stops music when it is off.
  void MusicStateSet();
  void SoundStateSet();  // with the button sound, heard only when sound is on
  void ControlViewSet();
  void SpeedSliderSet();
  // Applies a language choice ("" = system) to every menu at once.
  void Language_Set(const std::string& code);
  void LanguageViewSet();  // marks the chosen language's button

  // The cloud status panel: 0 "Error", 1 "Completed" (both with the close
  // button), 11 saving, 12 loading (without it); any other type hides it.
  void CloudInfo_Set(int type);
  void CloudInfoCloseBtn_OnClick();
  bool CloudInfoImgActiveStateGet() const { return CloudInfoImg && CloudInfoImg->activeSelf(); }
  // The cloud buttons. They need a signed-in game services player; with no
  // sign-in available they stop before showing anything.
  void SaveToCloud();
  void LoadFromCloud();
  // The steps of a save and of a load (Option_MenuCloud.cpp), each started
  // by the previous step's result. `filename` is not used.
  void OpenSavedGame(const std::string& filename, bool bSave);
  void OnSavedGameSelectedToSave(bool selected, const SavedGameSlot& game);
  void OnSavedGameOpenedToSave(bool ok, const SavedGameSlot& game);
  void SaveGame(const SavedGameSlot& game, const std::string& savedData, int64_t totalPlaytimeMs);
  void OnSavedGameWritten(bool ok, const SavedGameSlot& game);
  void OnSavedGameSelectedToRead(bool selected, const SavedGameSlot& game);
  void OnSavedGameOpenedToRead(bool ok, const SavedGameSlot& game);
  void LoadGameData(const SavedGameSlot& game);
  void OnSavedGameDataRead(bool ok, const std::string& data);
  // A new slot's name at local time `t`: yyMMdd_HHmmss.
  static std::string NewSlotName(const std::tm& t);
  // Milliseconds since local midnight at `t`.
  static int64_t TimeOfDayMs(const std::tm& t);
  static std::tm RealLocalNow();

  void Register(Registry& r);

 private:
  void ButtonSound();
  void RegisterCloud(Registry& r);
  // Signs in when needed, then runs `next`; a failed sign-in stops quietly.
  void SignedIn(std::function<void()> next);
};

}  // namespace tl
