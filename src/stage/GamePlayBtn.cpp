/*
 * Writes the labels of a stage button, switches it between its playable and locked look, and tints
 * its fish. CreateSet(3, 7, 32) shows "3. 7" and "32" and keeps 32 as the level. Widgets that are
 * not set are skipped.
 */
#include "stage/GamePlayBtn.h"

#include "platform/Renderables.h"

namespace tl {

void GamePlayBtn::CreateSet(int stage, int gameLevel, int gameFishLevel) {
  fishLevel = gameFishLevel;
  if (GameLevel_Txt) GameLevel_Txt->text = std::to_string(stage) + ". " + std::to_string(gameLevel);
  if (FishLevel_Txt) FishLevel_Txt->text = std::to_string(gameFishLevel);
}

void GamePlayBtn::Set_On() {
  if (FishLevel_Txt) FishLevel_Txt->gameObject().SetActive(true);
  if (Lock_Img) Lock_Img->SetActive(false);
}

void GamePlayBtn::Set_Off() {
  if (FishLevel_Txt) FishLevel_Txt->gameObject().SetActive(false);
  if (Lock_Img) Lock_Img->SetActive(true);
}

void GamePlayBtn::FishModelColorSet(Color c) {
  if (!FishModel) return;
  if (auto* r = FishModel->GetComponent<MeshRenderer>()) r->tint = c;
}

Color GamePlayBtn::FishModelColor() const {
  if (FishModel)
    if (auto* r = FishModel->GetComponent<MeshRenderer>()) return r->tint;
  // White stands for "no model or no mesh to read".
  return {1, 1, 1, 1};
}

}  // namespace tl
