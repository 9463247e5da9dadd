/*
 * Asks the game services for the saved slots, shows them in a fixed set of rows and passes the
 * player's choice to the callback given to Show. The menu stays closed until the list has arrived.
 * Every way out goes through Answer, which hides the menu and uses up the callback. Service
 * answers can come late, so each request remembers generation_ and its answer is dropped when that
 * number has moved on.
 */
#include "shell/SavedGame_Picker.h"

#include <algorithm>
#include <cstddef>
#include <ctime>

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "platform/TextCut.h"
#include "shell/Localizing.h"
#include "state/GameContext.h"

namespace tl {

namespace {

// The most of a slot's description a row shows.
constexpr size_t kMaxShownDescription = 80;

// A slot's modified time as local "yyyy-MM-dd HH:mm".
std::string TimeText(int64_t ms) {
  // The service's time is in milliseconds and time_t is taken as seconds, so the last three digits
  // are dropped.
  std::time_t t = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  // A time that cannot be converted leaves the column empty.
  if (!localtime_r(&t, &tm)) return {};
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
  return buf;
}

// What a row says of its slot. The game's own saves read "Saved game at" and
// the time, which the row's time column already shows.
std::string DescriptionText(const SavedGameSlot& s) {
  const std::string own = "Saved game at ";
  if (s.description.empty()) return s.name;
  // Only the start is compared, so whatever time follows the prefix is dropped and the row shows a
  // fixed phrase that Word can look up.
  if (s.description.compare(0, own.size(), own) == 0) return "Saved game";
  return s.description;
}

}  // namespace

// All state of the last showing is reset before the services are asked. done_ must be set before
// the first Answer, or a missing service would go unreported.
void SavedGame_Picker::Show(const std::string& title, int maxShown, bool allowCreate,
                            bool allowDelete, Done done) {
  armedDelete_ = -1;
  // Keeps the limit within the rows that exist: 25 becomes 10, and -1 becomes 0.
  maxShown_ = std::max(0, std::min(maxShown, kRows));
  allowCreate_ = allowCreate;
  allowDelete_ = allowDelete;
  done_ = std::move(done);
  slots_.clear();
  TitleText->text = title;
  GameServices* gs = ctx_.engine.gameServices;
  if (!gs) return Answer(false, {});
  const int gen = ++generation_;
  gs->ListSavedGames([this, gen](bool ok, const std::vector<SavedGameSlot>& list) {
    // Drops the list when a newer Show has begun or the player has already backed out while
    // waiting.
    if (gen != generation_ || !done_) return;
    if (!ok) return Answer(false, {});
    slots_.assign(list.begin(), list.begin() + std::min<size_t>(list.size(), maxShown_));
    // A description is only shown: it is cut as it arrives, so one of any
    // length is neither kept nor drawn whole. The name names the slot to the
    // service and stays as it is.
    for (SavedGameSlot& s : slots_) s.description = CutText(s.description, kMaxShownDescription);
    // The rows are filled before the menu appears, so it does not open with the texts of an
    // earlier list.
    Refresh();
    Menu::Show();
  });
}

std::string SavedGame_Picker::Word(const std::string& key) const {
  return localizing ? localizing->Text(key) : key;
}

// Redraws every row from slots_ and armedDelete_. Call it after either changes: once a slot is
// erased, the later ones move up and the last used row hides.
void SavedGame_Picker::Refresh() {
  for (int i = 0; i < kRows; ++i) {
    Row& r = rows[i];
    if (!r.root) continue;
    const bool shown = i < static_cast<int>(slots_.size());
    r.root->SetActive(shown);
    if (!shown) continue;
    const SavedGameSlot& s = slots_[i];
    // A slot without a description shows its name, which skips the translation because it is not a
    // phrase of the game.
    if (r.description)
      r.description->text =
          s.description.empty() ? CutText(s.name, kMaxShownDescription) : Word(DescriptionText(s));
    if (r.time) r.time->text = TimeText(s.modifiedMs);
    if (r.deleteBtn) r.deleteBtn->SetActive(allowDelete_);
    if (r.deleteText) r.deleteText->text = Word(i == armedDelete_ ? "Sure?" : "Delete");
  }
  NewSlotBtn->SetActive(allowCreate_);
  EmptyText->gameObject().SetActive(slots_.empty() && !allowCreate_);
}

// Raising generation_ makes list and delete answers still under way stale. The callback is moved
// out and done_ emptied before the call, so a callback that leads back here is not called again.
// The explicit nullptr is needed because a moved-from std::function need not be empty.
void SavedGame_Picker::Answer(bool selected, const SavedGameSlot& slot) {
  ++generation_;
  Hide();
  Done done = std::move(done_);
  done_ = nullptr;
  if (done) done(selected, slot);
}

void SavedGame_Picker::Select(int row) {
  if (!ActiveStateGet() || row < 0 || row >= static_cast<int>(slots_.size())) return;
  Answer(true, slots_[row]);
}

void SavedGame_Picker::NewSlot_OnClick() {
  if (!ActiveStateGet() || !allowCreate_) return;
  Answer(true, {});
}

void SavedGame_Picker::Delete(int row) {
  if (!ActiveStateGet() || !allowDelete_ || row < 0 || row >= static_cast<int>(slots_.size()))
    return;
  // Only one row can be armed. Pressing row 2 and then row 3 arms row 3 and turns row 2 back to
  // "Delete".
  if (armedDelete_ != row) {
    armedDelete_ = row;
    return Refresh();
  }
  armedDelete_ = -1;
  Refresh();
  GameServices* gs = ctx_.engine.gameServices;
  if (!gs) return;
  // The name is copied because slots_ may have changed by the time the service answers.
  const std::string name = slots_[row].name;
  const int gen = generation_;
  gs->DeleteSavedGame(name, [this, gen, name](bool ok) {
    if (!ok || gen != generation_) return;
    // The slot is looked up by name, since an earlier delete may have moved it to another row. A
    // failed delete leaves the list as it was.
    for (size_t i = 0; i < slots_.size(); ++i)
      if (slots_[i].name == name) {
        slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    Refresh();
  });
}

void SavedGame_Picker::Back_OnClick() {
  // done_ is tested as well because the menu is not yet active while the list is being fetched,
  // and backing out then must still answer.
  if (ActiveStateGet() || done_) Answer(false, {});
}

void SavedGame_Picker::Register(Registry& r) {
  RegisterMenu(r, "SavedGame_Picker", this);
  BindActions(
      r, "SavedGame_Picker", *this,
      {TL_ACTION(SavedGame_Picker, NewSlot_OnClick, "choose a new cloud slot"),
       TL_ACTION(SavedGame_Picker, Back_OnClick, "leave the slot picker without choosing")});
  r.AddObject("SavedGame_Picker.NewSlotBtn", [this] { return NewSlotBtn.ptr(); });
  r.AddProc(
      "SavedGame_Picker.Select", [this](const Args& a) { Select(ArgInt(a, 0)); },
      "ROW: choose the cloud slot in row ROW");
  r.AddProc(
      "SavedGame_Picker.Delete", [this](const Args& a) { Delete(ArgInt(a, 0)); },
      "ROW: ask to delete the cloud slot in row ROW; asked again on the same row, delete it");
  r.BindReadOnly("SavedGame_Picker.TitleText.text", [this] { return Json(TitleText->text); });
  // What the rows show: each slot's words and its delete button's caption.
  r.BindReadOnly("SavedGame_Picker.rowTexts", [this] {
    Json list = Json::array();
    for (size_t i = 0; i < slots_.size() && i < rows.size(); ++i)
      list.push_back(Json::array({rows[i].description ? rows[i].description->text : "",
                                  rows[i].deleteText ? rows[i].deleteText->text : ""}));
    return list;
  });
  r.BindReadOnly("SavedGame_Picker.slots", [this] {
    Json list = Json::array();
    for (const SavedGameSlot& s : slots_)
      list.push_back(Json{{"name", s.name},
                          {"description", s.description},
                          {"playedMs", s.playedMs},
                          {"modifiedMs", s.modifiedMs}});
    return list;
  });
}

}  // namespace tl
