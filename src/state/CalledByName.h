#pragma once
// Operations that game code reaches by console name instead of by a direct
// call: delayed calls ("run X after N s") and calls across the layers. Every
// such name is written here once and used through these constants, so the
// scene check (scene/HandlerNames.h) sees each one and a name that no
// component registers fails when the scene is built, not silently later.
namespace tl::by_name {

inline constexpr const char kButtonPushSound_Play[] = "Sound_Control.ButtonPushSound_Play";
inline constexpr const char kSide_Btn_Active_Set[] = "Game_Result_Menu.Side_Btn_Active_Set";
inline constexpr const char kCoinReward_Result_Invoke[] = "AdMob.CoinReward_Result_Invoke";
inline constexpr const char kGame_Result_Continue_Invoke[] = "AdMob.Game_Result_Continue_Invoke";
inline constexpr const char kGame_Result_DoubleCoin_Invoke[] =
    "AdMob.Game_Result_DoubleCoin_Invoke";
inline constexpr const char kRewardItemValue_Insert[] = "UI_Control.RewardItemValue_Insert";
inline constexpr const char kEscapeKeyDown[] = "UI_Control.EscapeKeyDown";
inline constexpr const char kCaremaSetByLevel[] = "UI_Control.CaremaSetByLevel";
inline constexpr const char kDontClickPanel_Clear[] = "Reward_Menu.DontClickPanel_Clear";
inline constexpr const char kLanguage_Set[] = "Option_Menu.Language_Set";

inline constexpr const char* kAll[] = {
    kButtonPushSound_Play,
    kSide_Btn_Active_Set,
    kCoinReward_Result_Invoke,
    kGame_Result_Continue_Invoke,
    kGame_Result_DoubleCoin_Invoke,
    kRewardItemValue_Insert,
    kEscapeKeyDown,
    kCaremaSetByLevel,
    kDontClickPanel_Clear,
    kLanguage_Set,
};

}  // namespace tl::by_name
