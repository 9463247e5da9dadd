// The saved-game slots of EmbeddedGameServices: the services store's slots
// of the local player's account.
#include "platform/services/EmbeddedGameServices.h"
#include "services/ServicesCore.h"

namespace tl {

namespace {

// Filled by position, so the order here must follow the fields of SavedGameSlot.
SavedGameSlot SlotOf(const services::SavedGameMeta& m) {
  return {m.name, m.description, m.playedMs, m.modifiedMs, m.version};
}

}  // namespace

void EmbeddedGameServices::ListSavedGames(SlotsDone done) {
  bool ok = false;
  std::vector<SavedGameSlot> slots;
  if (account_) {
    try {
      for (const auto& m : core_->ListSavedGames(*account_)) slots.push_back(SlotOf(m));
      // Set only after the whole list is copied, so true with no slots means the account has none,
      // while false means signed out or a store error.
      ok = true;
    } catch (const std::exception& e) {
      Failed(e);
    }
  }
  Later([done = std::move(done), ok, slots] { done(ok, slots); });
}

void EmbeddedGameServices::OpenSavedGame(const std::string& name, SlotDone done) {
  bool ok = false;
  SavedGameSlot slot;
  if (account_) {
    try {
      services::SlotResult r = core_->OpenSavedGame(*account_, name);
      // Any other status ends like an exception does: false and a default slot.
      ok = r.status == services::SlotStatus::Ok;
      if (ok) slot = SlotOf(r.meta);
    } catch (const std::exception& e) {
      Failed(e);
    }
  }
  Later([done = std::move(done), ok, slot] { done(ok, slot); });
}

// Passes the version in `slot` along with its name, so the core learns which state the new data
// was based on. The slot handed to `done` carries the core's own description of the result;
// callers should keep that one for their next commit.
void EmbeddedGameServices::CommitSavedGame(const SavedGameSlot& slot,
                                           const std::string& description, int64_t playedMs,
                                           const std::string& data, SlotDone done) {
  bool ok = false;
  SavedGameSlot out;
  if (account_) {
    try {
      services::SlotResult r =
          core_->CommitSavedGame(*account_, slot.name, slot.version, description, playedMs, data);
      ok = r.status == services::SlotStatus::Ok;
      if (ok) out = SlotOf(r.meta);
    } catch (const std::exception& e) {
      Failed(e);
    }
  }
  Later([done = std::move(done), ok, out] { done(ok, out); });
}

// Only the name of `slot` is used: its version plays no part, so the data is whatever the core
// holds under that name now.
void EmbeddedGameServices::ReadSavedGame(const SavedGameSlot& slot, DataDone done) {
  bool ok = false;
  std::string data;
  if (account_) {
    try {
      services::SlotResult r = core_->ReadSavedGame(*account_, slot.name);
      ok = r.status == services::SlotStatus::Ok;
      if (ok) data = std::move(r.data);
    } catch (const std::exception& e) {
      Failed(e);
    }
  }
  Later([done = std::move(done), ok, data] { done(ok, data); });
}

// False covers three cases alike: signed out, a refusal by the core, and an exception, of which
// only the last is reported on stderr.
void EmbeddedGameServices::DeleteSavedGame(const std::string& name,
                                           std::function<void(bool)> done) {
  bool ok = false;
  if (account_) {
    try {
      ok = core_->DeleteSavedGame(*account_, name);
    } catch (const std::exception& e) {
      Failed(e);
    }
  }
  Later([done = std::move(done), ok] {
    if (done) done(ok);
  });
}

}  // namespace tl
