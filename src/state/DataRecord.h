#pragma once
// The game state record: progress and settings shared by every component.
// One per game; components reach it through their GameContext.
#include <cstdint>
#include <string>
#include <vector>

namespace tl {

constexpr int kFishLevelCount = 79;  // aquarium fish levels 0..78

struct DataRecord {
  bool GamePlaying = true;
  bool dataSaveCheck = false;
  float Elec_Particle_Full_Time = 4;
  bool GameContinuePlay = false;
  int fishCountNow = 0;
  int ReviewCheck = 0;
  int MusicOn = 1;
  int SoundOn = 1;
  float Whale_Game_Speed = 6.25f;
  int ControlPad_RightCheck = 0;
  float orthographicSize = 3.1f;
  int fishcountLimit = 6;
  int64_t fishCoin = 100;
  int GamePlayFishLevel = 2;
  int GameFinalFishLevel = 2;
  int GameStageLevel = 0;
  int Magnet_Effect_Count = 3;
  int Defense_Effect_Count = 3;
  int DefencePassingFish_Count = 3;
  int CatchBomb_Count = 3;
  int FishLifeAgain_Count = 3;
  std::vector<int> FishLevelCount_List = std::vector<int>(kFishLevelCount, 0);
  std::vector<int> FishLevelPermission_List = std::vector<int>(kFishLevelCount, 0);
  std::string GooglePlayURL;
  std::string GooglePlayMarketURL;
  bool FullSizeScreen = false;
  std::string saveImgFilePath;
  std::string screenShotFile;
  bool LoadedCheck = false;
  bool FinishSavedCheck = false;
  // The options menu's language: "" follows the system, else "en", "ko",
  // "ja", "zh", "fr", "de" or "ru". Stored under its own key, absent from
  // older saves.
  std::string LanguageChoice;
};

// Coin arithmetic on the 64-bit purse wraps like two's complement instead of
// overflowing (which C++ leaves undefined); the coin display then turns a
// wrapped negative total into the largest value.
inline int64_t WrapAdd(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
inline int64_t WrapSub(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
inline int64_t WrapMul(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}

}  // namespace tl
