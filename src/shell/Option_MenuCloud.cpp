// The cloud save and load of the options menu: a chain of game-services
// requests, each step started by the previous one's result. Every failure
// ends the chain with "Error" and leaves the local game state as it was.
#include <cstdio>

#include "platform/Engine.h"
#include "platform/Registry.h"
#include "shell/Option_Menu.h"
#include "shell/SavedGame_Picker.h"
#include "state/Data.h"
#include "state/GameContext.h"
#include "state/Sound_Control.h"

namespace tl {

std::tm Option_Menu::RealLocalNow() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  // localtime_r fills the caller's tm, where localtime would hand out a shared static one.
  localtime_r(&t, &tm);
  return tm;
}

// tm_year counts from 1900 and tm_mon from 0: a tm with year 124, month 2 and day 5 at 9:07:02
// gives "240305_090702". The padding to two digits makes names sort by time within a century.
std::string Option_Menu::NewSlotName(const std::tm& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d_%02d%02d%02d", (t.tm_year + 1900) % 100,
                t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return buf;
}

// For 01:02:03 this is (1 * 60 + 2) * 60 + 3 = 3723 seconds, so 3723000.
int64_t Option_Menu::TimeOfDayMs(const std::tm& t) {
  return ((t.tm_hour * 60LL + t.tm_min) * 60LL + t.tm_sec) * 1000LL;
}

// `next` runs inside this call when the player is already signed in, otherwise from the sign-in
// callback, which takes it over because it may outlive this call.
void Option_Menu::SignedIn(std::function<void()> next) {
  GameServices* gs = ctx_.engine.gameServices;
  if (!gs) return;
  if (gs->IsSignedIn()) return next();
  gs->SignIn([next = std::move(next)](bool ok) {
    if (ok) next();
  });
}

void Option_Menu::SaveToCloud() {
  SignedIn([this] { OpenSavedGame("", true); });
}

void Option_Menu::LoadFromCloud() {
  SignedIn([this] { OpenSavedGame("", false); });
}

void Option_Menu::OpenSavedGame(const std::string&, bool bSave) {
  ButtonSound();
  // The notice goes up before the picker is shown, so that the result, whenever it comes, replaces
  // it and is not overwritten.
  CloudInfo_Set(bSave ? 11 : 12);
  auto done = [this, bSave](bool selected, const SavedGameSlot& slot) {
    if (bSave)
      OnSavedGameSelectedToSave(selected, slot);
    else
      OnSavedGameSelectedToRead(selected, slot);
  };
  picker->Show(bSave ? "Tidelorn - SAVE" : "Tidelorn - LOAD", 10, bSave, true, done);
}

void Option_Menu::OnSavedGameSelectedToSave(bool selected, const SavedGameSlot& game) {
  GameServices* gs = ctx_.engine.gameServices;
  if (!selected || !gs) return CloudInfo_Set(0);
  // A selected slot without a name stands for a new one, which is named by the local time.
  std::string name = game.name.empty() ? NewSlotName(LocalNow()) : game.name;
  gs->OpenSavedGame(name,
                    [this](bool ok, const SavedGameSlot& s) { OnSavedGameOpenedToSave(ok, s); });
}

void Option_Menu::OnSavedGameOpenedToSave(bool ok, const SavedGameSlot& game) {
  if (!ok) return CloudInfo_Set(0);
  // Taken only once the slot is open, so the record holds the state of this moment and a failed
  // open never gets to DataSave.
  const std::string text = DataControl->DataSave();
  SaveGame(game, text, TimeOfDayMs(LocalNow()));
}

void Option_Menu::SaveGame(const SavedGameSlot& game, const std::string& savedData,
                           int64_t totalPlaytimeMs) {
  GameServices* gs = ctx_.engine.gameServices;
  if (!gs) return CloudInfo_Set(0);
  std::tm now = LocalNow();
  char when[64];
  // strftime returns 0 when the text does not fit and then leaves the buffer's contents undefined,
  // so it is cut to an empty string.
  if (std::strftime(when, sizeof when, "%c", &now) == 0) when[0] = '\0';
  gs->CommitSavedGame(game, std::string("Saved game at ") + when, totalPlaytimeMs, savedData,
                      [this](bool ok, const SavedGameSlot& s) { OnSavedGameWritten(ok, s); });
}

void Option_Menu::OnSavedGameWritten(bool ok, const SavedGameSlot&) { CloudInfo_Set(ok ? 1 : 0); }

void Option_Menu::OnSavedGameSelectedToRead(bool selected, const SavedGameSlot& game) {
  GameServices* gs = ctx_.engine.gameServices;
  // Unlike in a save, an empty name is an error here, as a new slot has nothing to read.
  if (!selected || !gs || game.name.empty()) return CloudInfo_Set(0);
  gs->OpenSavedGame(game.name,
                    [this](bool ok, const SavedGameSlot& s) { OnSavedGameOpenedToRead(ok, s); });
}

void Option_Menu::OnSavedGameOpenedToRead(bool ok, const SavedGameSlot& game) {
  if (!ok) return CloudInfo_Set(0);
  LoadGameData(game);
}

void Option_Menu::LoadGameData(const SavedGameSlot& game) {
  GameServices* gs = ctx_.engine.gameServices;
  if (!gs) return CloudInfo_Set(0);
  gs->ReadSavedGame(game,
                    [this](bool ok, const std::string& data) { OnSavedGameDataRead(ok, data); });
}

void Option_Menu::OnSavedGameDataRead(bool ok, const std::string& data) {
  // A bad record changes nothing: JsonStrToData checks it whole first.
  if (!ok || !DataControl->JsonStrToData(data)) return CloudInfo_Set(0);
  // Both calls run only after the record was accepted, and the notice turns to "Completed" last.
  DataControl->DataCommand();
  DataControl->DataSave();
  CloudInfo_Set(1);
}

void Option_Menu::RegisterCloud(Registry& r) {
  r.AddProc("Option_Menu.OpenSavedGame",
            [this](const Args& a) { OpenSavedGame("", ArgInt(a, 0) != 0); });
  r.AddProc(
      "Option_Menu.OnSavedGameDataRead",
      [this](const Args& a) {
        std::string text;
        // A JSON string is taken as its content; any other value is dumped back to text, so a
        // record can be given as an object too.
        if (!a.empty()) text = a[0].is_string() ? a[0].get<std::string>() : a[0].dump();
        OnSavedGameDataRead(true, text);
      },
      "TEXT: load a cloud record as if read from a slot");
  r.AddOp("Option_Menu.NewSlotName",
          [this](const Args&) -> std::optional<Json> { return Json(NewSlotName(LocalNow())); });
}

}  // namespace tl
