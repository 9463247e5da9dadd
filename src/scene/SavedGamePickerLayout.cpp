// The saved-game slot picker's layout: over the options menu, ten rows of
// a slot's description, time and delete button, then "new slot" and back.
#include <string>

#include "scene/GameScene.h"
#include "scene/LayoutStyle.h"
#include "scene/UiBuilder.h"
#include "shell/Option_Menu.h"
#include "shell/SavedGame_Picker.h"
#include "shell/UI_Control.h"

namespace tl {

namespace {

using namespace layout;
const Color kRed{0.9f, 0.4f, 0.35f, 1};

}  // namespace

// Builds the picker under canvasRoot and leaves it in savedGamePicker, which WireSavedGamePicker
// reads later, so this has to run first.
void GameScene::BuildSavedGamePicker(SceneObject* canvasRoot) {
  UiBuilder ui(ctx.engine);
  SceneObject* root = ui.Dialog("SavedGame_Picker", canvasRoot, {960, 700}, "");
  SavedGame_Picker* m = savedGamePicker = root->AddComponent<SavedGame_Picker>(ctx);
  SceneObject* p = root->Find("Panel");
  m->TitleText = ui.Text("TitleText", p, kTop, {0, -40}, {800, 56}, "", 34, kGold);
  m->EmptyText = ui.Text("EmptyText", p, kCenter, {0, 0}, {700, 60}, "No saved games", 28, kPale);
  for (int i = 0; i < SavedGame_Picker::kRows; ++i) {
    SavedGame_Picker::Row& row = m->rows[i];
    // Rows are 44 high at a step of 48, which leaves 4 units between neighbours: row 0 sits at
    // -100, row 1 at -148.
    row.root = ui.Box("Slot" + std::to_string(i), p, kTop, {0, -100.0f - 48.0f * i}, {880, 44});
    UiButton* pick = ui.Button("PickBtn", row.root, kLeft, {360, 0}, {720, 44}, "", {});
    // The index is captured by value because the loop variable is gone by the time of a press; the
    // same holds for the delete handler.
    pick->onClickFns.push_back([m, i] { m->Select(i); });
    // A slot's own description, never looked up in the texts table.
    row.description = ui.Text("Text", &pick->gameObject(), kLeft, {250, 0}, {480, 40}, "", 22);
    row.description->alignment = TextAnchor::MiddleLeft;
    row.time = ui.Text("TimeText", row.root, kLeft, {600, 0}, {220, 40}, "", 20, kPale);
    UiButton* del =
        ui.Button("DeleteBtn", row.root, kRight, {-60, 0}, {110, 44}, "Delete", {}, "button", kRed);
    del->onClickFns.push_back([m, i] { m->Delete(i); });
    row.deleteBtn = &del->gameObject();
    // Relies on UiBuilder naming a button's caption child "Text"; the caption is kept so that the
    // picker can change its wording.
    row.deleteText = del->gameObject().Find("Text")->GetComponent<UiText>();
    // Rows start hidden, so a slot without a saved game shows no empty line.
    row.root->SetActive(false);
  }
  m->NewSlotBtn = &ui.Button("NewSlotBtn", p, kBottom, {-150, 50}, {260, 66}, "New slot",
                             {"SavedGame_Picker.NewSlot_OnClick"}, "button", kGold)
                       ->gameObject();
  ui.Button("BackBtn", p, kBottom, {150, 50}, {260, 66}, "Back", {"SavedGame_Picker.Back_OnClick"});
}

// Copies the pointers as they stand now, so the picker, the option menu, the localizing object and
// the UI control must already be set.
void GameScene::WireSavedGamePicker() {
  optionMenu->picker = savedGamePicker;
  savedGamePicker->localizing = localizing;
  uiControl->savedGamePicker = savedGamePicker;
}

}  // namespace tl
