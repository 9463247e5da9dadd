// The options menu on the 1280x720 canvas: music and sound toggles, the pad
// side buttons with their marks, the speed slider with its steps, the
// language choice, the cloud save buttons with their notice and the cloud
// status panel.
#include <cstdio>

#include "scene/GameScene.h"
#include "scene/LayoutStyle.h"
#include "scene/UiBuilder.h"
#include "shell/Coupon_Menu.h"
#include "shell/Localizing.h"
#include "shell/Option_Menu.h"
#include "state/CalledByName.h"
#include "state/Data.h"

namespace tl {

namespace {

using namespace layout;
constexpr Vec2 kPanelSize{1040, 660};
// The slider's range of swimming speeds; 6.25 is the default.
constexpr float kSpeedMin = 3.25f, kSpeedMax = 9.25f;

UiText* Label(UiBuilder& ui, SceneObject* panel, float y, const std::string& text) {
  UiText* t = ui.Text("Label", panel, kTop, {-390, y}, {200, 56}, text, 28, kPale);
  t->alignment = TextAnchor::MiddleLeft;
  return t;
}

UiText* Caption(UiButton* b) { return b->gameObject().Find("Text")->GetComponent<UiText>(); }

}  // namespace

void GameScene::BuildOptionMenu(SceneObject* canvasRoot) {
  UiBuilder ui(ctx.engine);
  SceneObject* root = ui.Dialog("Option_Menu", canvasRoot, kPanelSize, "Options");
  Option_Menu* m = optionMenu = root->AddComponent<Option_Menu>(ctx);
  SceneObject* p = root->Find("Panel");
  ui.Button("CloseBtn", p, kTopRight, {-60, -45}, {90, 60}, "Close",
            {"Option_Menu.Option_Menu_Close"});

  // Music and sound: one big toggle each, its face the setting.
  m->MusicSpriteList = {"music_off", "music_on"};
  m->SoundSpriteList = {"sound_off", "sound_on"};
  Label(ui, p, -120, "Music");
  m->MusicBtn = ui.Button("MusicBtn", p, kTop, {-205, -120}, {84, 84}, "",
                          {"Option_Menu.MusicBtn_OnClick"}, "music_on");
  ui.Text("Label", p, kTop, {30, -120}, {200, 56}, "Sound", 28, kPale)->alignment =
      TextAnchor::MiddleLeft;
  m->SoundBtn = ui.Button("SoundBtn", p, kTop, {205, -120}, {84, 84}, "",
                          {"Option_Menu.SoundBtn_OnClick"}, "sound_on");

  // Pad side: the chosen side's button is full size and carries the mark.
  Label(ui, p, -220, "Control pad");
  struct Side {
    const char* name;
    const char* caption;
    const char* handler;
    float x;
    Link<SceneObject> Option_Menu::*img;
    Link<SceneObject> Option_Menu::*mark;
  };
  const Side kSides[] = {
      {"Ctrl_left_img", "Left", "Option_Menu.Ctrl_left_Btn_OnClick", -150,
       &Option_Menu::Ctrl_left_img, &Option_Menu::Ctrl_left_Pad_img},
      {"Ctrl_right_img", "Right", "Option_Menu.Ctrl_right_Btn_OnClick", 70,
       &Option_Menu::Ctrl_right_img, &Option_Menu::Ctrl_right_Pad_img},
  };
  for (const Side& s : kSides) {
    UiButton* b = ui.Button(s.name, p, kTop, {s.x, -220}, {200, 84}, s.caption, {s.handler});
    SceneObject* o = &b->gameObject();
    // The caption makes room for the mark.
    auto* captionRect = Caption(b)->gameObject().GetComponent<RectTransform>();
    captionRect->anchoredPosition.x = 26;
    captionRect->sizeDelta.x = 200 - 70;
    SceneObject* mark = ui.Box(std::string(s.name) + "_Pad", o, kLeft, {34, 0}, {46, 46});
    ui.Image(mark, "pad_knob", kGold)->raycastTarget = false;
    m->*s.img = o;
    m->*s.mark = mark;
  }

  // Swimming speed: the slider with its steps and its value.
  Label(ui, p, -320, "Swimming speed");
  ui.Button("SpeedDownBtn", p, kTop, {-130, -320}, {64, 64}, "-",
            {"Option_Menu.SpeedDownBtn_OnClick"});
  SceneObject* track = ui.Box("SpeedSlider", p, kTop, {90, -320}, {320, 36});
  ui.Image(track, "panel", {0.05f, 0.12f, 0.25f, 0.9f});
  auto* slider = track->AddComponent<UiSlider>();
  slider->minValue = kSpeedMin;
  slider->maxValue = kSpeedMax;
  UiImage* fill =
      ui.Image(ui.Box("Fill", track, kCenter, {0, 0}, {312, 28}), "", {0.35f, 0.8f, 0.95f, 1});
  fill->fill = UiImage::Fill::Horizontal;
  fill->raycastTarget = false;
  SceneObject* handle = ui.Box("Handle", track, kLeft, {0, 0}, {44, 44});
  ui.Image(handle, "pad_knob")->raycastTarget = false;
  UiText* value = ui.Text("Value", p, kTop, {90, -282}, {120, 30}, "", 22, kGold);
  auto show = [slider, fill, handle, value](float v) {
    float t = (v - slider->minValue) / (slider->maxValue - slider->minValue);
    fill->fillAmount = t;
    handle->GetComponent<RectTransform>()->anchoredPosition = {t * 320, 0};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    value->text = buf;
  };
  slider->onValueChanged.push_back(show);
  slider->value = ctx.data.Whale_Game_Speed;
  show(slider->value);
  m->SpeedSlider = slider;
  ui.Button("SpeedUpBtn", p, kTop, {310, -320}, {64, 64}, "+", {"Option_Menu.SpeedUpBtn_OnClick"});
  ui.Button("SpeedCenterBtn", p, kTop, {430, -320}, {130, 60}, "Reset",
            {"Option_Menu.SpeedCenterBtn_OnClick"});

  // Language: the system's or one of the seven, each named in itself.
  Label(ui, p, -415, "Language");
  const char* const kNames[] = {"System", "English",  "한국어",  "日本語",
                                "中文",   "Français", "Deutsch", "Русский"};
  const auto& choices = Option_Menu::LanguageChoices();
  Registry* reg = &ctx.engine.registry;
  for (size_t i = 0; i < choices.size(); ++i) {
    const float x = -225.0f + 98.0f * static_cast<float>(i);
    UiButton* b = ui.Button("LanguageBtn_" + (choices[i].empty() ? "system" : choices[i]), p, kTop,
                            {x, -415}, {94, 60}, kNames[i], {});
    // A language is named in its own language whatever the menus show.
    if (i > 0) Caption(b)->textKey.clear();
    std::string code = choices[i];
    b->onClickFns.push_back([reg, code] { reg->CallQuiet(by_name::kLanguage_Set, {Json(code)}); });
    m->LanguageBtnList.push_back(b);
  }

  // Cloud save: the notice and the two buttons.
  m->CloudNoticeText = ui.Text(
      "CloudNoticeText", p, kBottom, {0, 150}, {900, 64},
      "Prevent data loss with cloud storage. (Required for cell phone replacement)", 24, kPale);
  m->CloudSaveText = Caption(ui.Button("CloudSaveBtn", p, kBottom, {-150, 72}, {240, 72}, "Save",
                                       {"Option_Menu.SaveToCloud"}, "button", kGold));
  m->CloudLoadText = Caption(ui.Button("CloudLoadBtn", p, kBottom, {150, 72}, {240, 72}, "Load",
                                       {"Option_Menu.LoadFromCloud"}));

  // The cloud status panel, over the whole menu.
  SceneObject* cloud = ui.Dialog("CloudInfoImg", p, {500, 260}, "");
  SceneObject* cp = cloud->Find("Panel");
  m->CloudInfoText = ui.Text("CloudInfoText", cp, kTop, {0, -80}, {440, 90}, "", 34);
  m->CloudInfoCloseBtn = ui.Button("CloudInfoCloseBtn", cp, kBottom, {0, 55}, {200, 66}, "Close",
                                   {"Option_Menu.CloudInfoCloseBtn_OnClick"});
  m->CloudInfoImg = cloud;
}

void GameScene::WireOptionMenu() {
  optionMenu->DataControl = data;
  optionMenu->sound = sound;
  optionMenu->localizing = localizing;
  // The coupon panel of the options screen is the coupon menu's own.
  optionMenu->CouponImg = &couponMenu->gameObject();
}

}  // namespace tl
