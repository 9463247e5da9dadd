#pragma once
// The saved-game slot picker, drawn by the game as the service's own picker:
// a title, at most `maxShown` slots with their description and time, a
// "new slot" entry when creating is offered, a delete action per slot when
// deleting is offered, and a back button. It answers once per Show: the
// chosen slot (an empty name for "new slot"), or not selected when the
// player backs out (the back button or the back key).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/GameServices.h"
#include "platform/Link.h"
#include "platform/Ui.h"
#include "state/Menu.h"

namespace tl {

class Localizing;

class SavedGame_Picker : public Menu {
 public:
  using Menu::Menu;
  static constexpr int kRows = 10;
  using Done = std::function<void(bool selected, const SavedGameSlot& slot)>;

  struct Row {
    SceneObject* root = nullptr;
    UiText* description = nullptr;
    UiText* time = nullptr;
    SceneObject* deleteBtn = nullptr;
    UiText* deleteText = nullptr;  // "Delete", or "Sure?" while it waits for the second press
  };
  Link<UiText> TitleText{this, "SavedGame_Picker.TitleText"};
  Link<UiText> EmptyText{this,
                         "SavedGame_Picker.EmptyText"};  // shown while there is no slot to list
  Link<SceneObject> NewSlotBtn{this, "SavedGame_Picker.NewSlotBtn"};
  Link<Localizing> localizing{this, "SavedGame_Picker.localizing"};  // the row words
  std::array<Row, kRows> rows;

  // Lists the signed-in player's slots and shows the picker. When the list
  // cannot be had the picker answers not selected.
  void Show(const std::string& title, int maxShown, bool allowCreate, bool allowDelete, Done done);
  void Select(int row);
  void NewSlot_OnClick();
  // The first press on a row's delete asks again on the button; the second
  // press on the same row deletes the slot.
  void Delete(int row);
  void Back_OnClick();
  // The slots shown, in row order.
  const std::vector<SavedGameSlot>& slots() const { return slots_; }

  void Register(Registry& r);

 private:
  void Refresh();
  std::string Word(const std::string& key) const;
  void Answer(bool selected, const SavedGameSlot& slot);

  std::vector<SavedGameSlot> slots_;
  int maxShown_ = kRows;
  bool allowCreate_ = false, allowDelete_ = false;
  Done done_;
  int generation_ = 0;    // drops list answers that arrive after a newer Show
  int armedDelete_ = -1;  // the row whose delete waits for its second press
};

}  // namespace tl
