/*
 * Shows the player's settings on the options menu and writes each change back to the shared game
 * data. Opening refreshes the controls from that data. The music, sound, pad and language handlers
 * change the value first and then call the matching refresh, which reads the data again, so the
 * order of the two matters. The speed buttons set the slider and the data together instead. The
 * steps of a cloud save or load report through the status notice here, and the registration at the
 * end gives the console the same handlers.
 */
#include "shell/Option_Menu.h"

#include <algorithm>

#include "shell/Localizing.h"
#include "state/Sound_Control.h"

namespace tl {

namespace {

constexpr float kSpeedStep = 0.3f;
constexpr float kDefaultSpeed = 6.25f;
// The chosen language's button and the others.
const Color kChosen{1, 0.86f, 0.35f, 1};
const Color kOther{0.6f, 0.75f, 0.9f, 1};

// Does nothing for a button that is missing or has no UiImage, so callers need no check.
void SetFace(UiButton* b, const std::string& sprite) {
  if (!b) return;
  if (auto* img = b->gameObject().GetComponent<UiImage>()) img->sprite = sprite;
}

void SetScale(SceneObject* o, float s) {
  if (o) o->localScale = {s, s, s};
}

}  // namespace

// The position in this list ties a choice to its button in LanguageBtnList, so a change of order
// here must be made there too.
const std::vector<std::string>& Option_Menu::LanguageChoices() {
  static const std::vector<std::string> kChoices = {"", "en", "ko", "ja", "zh", "fr", "de", "ru"};
  return kChoices;
}

void Option_Menu::ButtonSound() { sound->ButtonPushSound_Play(); }

// Hides any earlier cloud notice (-1 is not a known type) and sets the controls before Show, so
// the menu appears with current values. MusicStateSet may start the music, and SoundStateSet plays
// the button sound, so there is no ButtonSound call here.
void Option_Menu::Option_Menu_Open() {
  CloudInfo_Set(-1);
  MusicStateSet();
  SoundStateSet();
  SpeedSliderSet();
  ControlViewSet();
  LanguageViewSet();
  CouponImg->SetActive(false);
  Show();
}

void Option_Menu::Option_Menu_Close() {
  ctx_.data.Whale_Game_Speed = SpeedSlider->value;
  ButtonSound();
  Hide();
}

void Option_Menu::MusicBtn_OnClick() {
  // Any stored value but 1 counts as off, so the next press gives 1.
  ctx_.data.MusicOn = ctx_.data.MusicOn == 1 ? 0 : 1;
  MusicStateSet();
}

void Option_Menu::MusicStateSet() {
  AudioSource* music = sound->Music_Audio;
  if (ctx_.data.MusicOn == 1) {
    SetFace(MusicBtn, MusicSpriteList[1]);
    if (music && !music->isPlaying()) sound->CommonMusic_Play(0);
  } else {
    SetFace(MusicBtn, MusicSpriteList[0]);
    if (music && music->isPlaying()) music->Stop();
  }
}

void Option_Menu::SoundBtn_OnClick() {
  // The flag changes before SoundStateSet plays the button sound, so switching on is heard and
  // switching off is silent.
  ctx_.data.SoundOn = ctx_.data.SoundOn == 1 ? 0 : 1;
  SoundStateSet();
}

void Option_Menu::SoundStateSet() {
  SetFace(SoundBtn, SoundSpriteList[ctx_.data.SoundOn == 1 ? 1 : 0]);
  ButtonSound();
}

void Option_Menu::Ctrl_left_Btn_OnClick() {
  ctx_.data.ControlPad_RightCheck = 0;
  ButtonSound();
  ControlViewSet();
}

void Option_Menu::Ctrl_right_Btn_OnClick() {
  ctx_.data.ControlPad_RightCheck = 1;
  ButtonSound();
  ControlViewSet();
}

// Any nonzero value means the right side. The chosen side's picture gets full size and the other
// 0.7 of it, and only the chosen side's pad is active: with 1 stored, left is 0.7 and right 1.0.
void Option_Menu::ControlViewSet() {
  const bool right = ctx_.data.ControlPad_RightCheck != 0;
  SetScale(Ctrl_left_img, right ? 0.7f : 1.0f);
  SetScale(Ctrl_right_img, right ? 1.0f : 0.7f);
  Ctrl_left_Pad_img->SetActive(!right);
  Ctrl_right_Pad_img->SetActive(right);
}

void Option_Menu::SpeedSliderSet() { SpeedSlider->SetValue(ctx_.data.Whale_Game_Speed); }

void Option_Menu::SpeedUpBtn_OnClick() {
  // Counts from the slider and not from the stored speed, so a drag not yet taken over is
  // included. From 6.25 a step gives 6.55; where the maximum is nearer than 0.3, the result is the
  // maximum itself.
  speedTempValue = std::min(SpeedSlider->value + kSpeedStep, SpeedSlider->maxValue);
  SpeedSlider->SetValue(speedTempValue);
  ctx_.data.Whale_Game_Speed = speedTempValue;
  ButtonSound();
}

void Option_Menu::SpeedDownBtn_OnClick() {
  // The same step downwards: 6.25 gives 5.95, and the minimum is the floor.
  speedTempValue = std::max(SpeedSlider->value - kSpeedStep, SpeedSlider->minValue);
  SpeedSlider->SetValue(speedTempValue);
  ctx_.data.Whale_Game_Speed = speedTempValue;
  ButtonSound();
}

void Option_Menu::SpeedCenterBtn_OnClick() {
  SpeedSlider->SetValue(kDefaultSpeed);
  ctx_.data.Whale_Game_Speed = kDefaultSpeed;
  ButtonSound();
}

void Option_Menu::Language_Set(const std::string& code) {
  ButtonSound();
  // Must come before LanguageViewSet, which reads the new choice back from the game data to mark
  // its button.
  localizing->LanguageChoice_Set(code);
  LanguageViewSet();
}

void Option_Menu::LanguageViewSet() {
  const auto& choices = LanguageChoices();
  // Stops at the end of the shorter list. A missing button is skipped but keeps its place, so
  // button i stays tied to choice i.
  for (size_t i = 0; i < LanguageBtnList.size() && i < choices.size(); ++i) {
    if (!LanguageBtnList[i]) continue;
    // An exact match: "ko" marks the button at [2], and a stored code outside the list marks none.
    bool chosen = choices[i] == ctx_.data.LanguageChoice;
    if (auto* img = LanguageBtnList[i]->gameObject().GetComponent<UiImage>())
      img->color = chosen ? kChosen : kOther;
  }
}

// Types 0 and 1 carry fixed English texts; 11 and 12 leave `text` null, and the localized status
// text is picked further down.
void Option_Menu::CloudInfo_Set(int type) {
  const char* text = nullptr;
  bool closable = true;
  switch (type) {
    case 0:
      text = "Error";
      break;
    case 1:
      text = "Completed";
      break;
    case 11:
    case 12:
      // No close button while a request runs; the step that ends it calls again with 0 or 1, which
      // brings the button back.
      closable = false;
      break;
    default:
      // Returns before the text is touched, so a hidden notice keeps its last text.
      CloudInfoImg->SetActive(false);
      return;
  }
  if (text)
    CloudInfoText->text = text;
  else
    CloudInfoText->text = type == 11 ? localizing->saveIngText : localizing->loadIngText;
  CloudInfoCloseBtn->gameObject().SetActive(closable);
  CloudInfoImg->SetActive(true);
}

void Option_Menu::CloudInfoCloseBtn_OnClick() { CloudInfoImg->SetActive(false); }

void Option_Menu::Register(Registry& r) {
  RegisterCloud(r);
  RegisterMenu(r, "Option_Menu", this);
  BindMembers(r, "Option_Menu", *this, {TL_FIELD(Option_Menu, speedTempValue)});
  BindActions(
      r, "Option_Menu", *this,
      {TL_ACTION(Option_Menu, Option_Menu_Open, "open the options showing the current settings"),
       TL_ACTION(Option_Menu, Option_Menu_Close, "keep the chosen speed and close the options"),
       TL_ACTION(Option_Menu, MusicBtn_OnClick, "turn the music on or off"),
       TL_ACTION(Option_Menu, SoundBtn_OnClick, "turn the sound effects on or off"),
       TL_ACTION(Option_Menu, Ctrl_left_Btn_OnClick, "put the control pad on the left"),
       TL_ACTION(Option_Menu, Ctrl_right_Btn_OnClick, "put the control pad on the right"),
       TL_ACTION(Option_Menu, SpeedUpBtn_OnClick, "speed the player's fish up one step"),
       TL_ACTION(Option_Menu, SpeedDownBtn_OnClick, "slow the player's fish down one step"),
       TL_ACTION(Option_Menu, SpeedCenterBtn_OnClick, "set the fish's speed back to the default"),
       TL_ACTION(Option_Menu, MusicStateSet,
                 "show the music setting and start or stop the music to match"),
       TL_ACTION(Option_Menu, SoundStateSet), TL_ACTION(Option_Menu, ControlViewSet),
       TL_ACTION(Option_Menu, SpeedSliderSet, "move the speed slider to the stored speed"),
       TL_ACTION(Option_Menu, LanguageViewSet),
       TL_ACTION(Option_Menu, CloudInfoCloseBtn_OnClick, "close the cloud save notice"),
       TL_ACTION(Option_Menu, SaveToCloud, "sign in and save the game to a cloud slot"),
       TL_ACTION(Option_Menu, LoadFromCloud, "sign in and load the game from a cloud slot")});
  r.AddProc(
      "Option_Menu.Language_Set", [this](const Args& a) { Language_Set(ArgString(a, 0)); },
      "CODE: choose the language CODE, or \"\" for the system's");
  r.AddProc(
      "Option_Menu.CloudInfo_Set", [this](const Args& a) { CloudInfo_Set(ArgInt(a, 0)); },
      "TYPE: cloud save notice: 0 error, 1 completed, 11 saving, 12 loading, else hidden");
  r.AddOp(
      "Option_Menu.CloudInfoImgActiveStateGet",
      [this](const Args&) -> std::optional<Json> { return Json(CloudInfoImgActiveStateGet()); },
      "whether the cloud save notice is shown");
  // These getters follow their links when called, not at registration; those that dereference a
  // link, such as MusicBtn below, need it wired by then.
  r.AddObject("Option_Menu.CloudInfoImg", [this] { return CloudInfoImg.ptr(); });
  r.AddObject("Option_Menu.CouponImg", [this] { return CouponImg.ptr(); });
  r.AddObject("Option_Menu.Ctrl_left_img", [this] { return Ctrl_left_img.ptr(); });
  r.AddObject("Option_Menu.Ctrl_right_img", [this] { return Ctrl_right_img.ptr(); });
  r.AddObject("Option_Menu.MusicBtn", [this] { return &MusicBtn->gameObject(); });
  r.AddObject("Option_Menu.SoundBtn", [this] { return &SoundBtn->gameObject(); });
  r.AddObject("Option_Menu.SpeedSlider", [this] { return &SpeedSlider->gameObject(); });
  r.BindReadOnly("Option_Menu.MusicSpriteList", [this] {
    return Json::array({MusicSpriteList[0], MusicSpriteList[1]});
  });
  r.BindReadOnly("Option_Menu.SoundSpriteList", [this] {
    return Json::array({SoundSpriteList[0], SoundSpriteList[1]});
  });
  r.AddObject("Option_Menu.Ctrl_left_Pad_img", [this] { return Ctrl_left_Pad_img.ptr(); });
  r.AddObject("Option_Menu.Ctrl_right_Pad_img", [this] { return Ctrl_right_Pad_img.ptr(); });
  r.AddObject("Option_Menu.CloudInfoCloseBtn", [this] { return &CloudInfoCloseBtn->gameObject(); });
  // A missing button or image reads as null instead of failing.
  auto face = [](UiButton* b) {
    const UiImage* img = b ? b->gameObject().GetComponent<UiImage>() : nullptr;
    return img ? Json(img->sprite) : Json(nullptr);
  };
  r.BindReadOnly("Option_Menu.MusicBtn.sprite", [this, face] { return face(MusicBtn); });
  r.BindReadOnly("Option_Menu.SoundBtn.sprite", [this, face] { return face(SoundBtn); });
  r.BindReadOnly("Option_Menu.Ctrl_left_img.scale",
                 [this] { return FloatJson(Ctrl_left_img->localScale.x); });
  r.BindReadOnly("Option_Menu.Ctrl_right_img.scale",
                 [this] { return FloatJson(Ctrl_right_img->localScale.x); });
  r.AddField(
      "Option_Menu.SpeedSlider.value", [this] { return FloatJson(SpeedSlider->value); },
      [this](const Json& v) {
        // As a drag does: the slider moves, the speed waits for the close.
        if (!v.is_number()) throw ConsoleError("expected a number");
        SpeedSlider->SetValue(v.get<float>());
      });
  r.BindReadOnly("Option_Menu.SpeedSlider.minValue",
                 [this] { return FloatJson(SpeedSlider->minValue); });
  r.BindReadOnly("Option_Menu.SpeedSlider.maxValue",
                 [this] { return FloatJson(SpeedSlider->maxValue); });
  r.BindReadOnly("Option_Menu.CloudInfoText.text", [this] { return Json(CloudInfoText->text); });
}

}  // namespace tl
