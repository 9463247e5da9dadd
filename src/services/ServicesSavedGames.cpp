// The saved-game slots of ServicesCore.
#include <algorithm>
#include <chrono>

#include "services/ServiceRules.h"
#include "services/ServicesCore.h"

namespace tl::services {

namespace {

// The columns every metadata query selects, in MetaOf's order.
#define SLOT_COLUMNS "id, name, description, played_ms, modified_ms, length(data)"
// The winner among a slot's snapshots comes first.
#define WINNER_ORDER " ORDER BY played_ms DESC, modified_ms DESC, id DESC"

SavedGameMeta MetaOf(const SqlStmt& q) {
  SavedGameMeta m;
  m.version = q.Int(0);
  m.name = q.Text(1);
  m.description = q.Text(2);
  m.playedMs = q.Int(3);
  m.modifiedMs = q.Int(4);
  m.size = q.Int(5);
  return m;
}

std::vector<SavedGameMeta> Snapshots(SqlConnection& db, int64_t account, const std::string& name) {
  SqlStmt q(db, "SELECT " SLOT_COLUMNS
                " FROM saved_games WHERE account_id = ? AND name = ?" WINNER_ORDER);
  q.Bind(1, account).Bind(2, name);
  std::vector<SavedGameMeta> out;
  while (q.Step()) out.push_back(MetaOf(q));
  return out;
}

// Holds the account's saved games for this transaction. SQLite's write
// transaction holds the whole store already; on PostgreSQL the account's
// row lock makes the changes to one account's slots take turns across every
// instance, so the conflict rule sees each commit in order.
void LockSlots(SqlConnection& db, int64_t account) {
  if (db.dialect() != SqlDialect::Postgres) return;
  SqlStmt q(db, "SELECT id FROM accounts WHERE id = ? FOR NO KEY UPDATE");
  q.Bind(1, account).Run();
}

SlotResult Invalid() {
  SlotResult r;
  r.status = SlotStatus::Invalid;
  return r;
}

}  // namespace

std::vector<SavedGameMeta> ServicesCore::ListSavedGames(int64_t account) {
  ReaderLease lease(*this);
  // Every snapshot, winners first per slot; the first row of a name is its
  // winner.
  SqlStmt q(lease.db(), "SELECT " SLOT_COLUMNS
                        " FROM saved_games WHERE account_id = ?"
                        " ORDER BY name, played_ms DESC, modified_ms DESC, id DESC");
  q.Bind(1, account);
  std::vector<SavedGameMeta> out;
  while (q.Step()) {
    SavedGameMeta m = MetaOf(q);
    if (out.empty() || out.back().name != m.name) out.push_back(std::move(m));
  }
  std::stable_sort(out.begin(), out.end(), [](const SavedGameMeta& a, const SavedGameMeta& b) {
    return a.modifiedMs > b.modifiedMs;
  });
  return out;
}

SlotResult ServicesCore::OpenSavedGame(int64_t account, const std::string& name) {
  if (!IsValidSlotName(name)) return Invalid();
  SlotResult r;
  WriteLease w(*this);
  SqlConnection& db = w.db();
  SqlTransaction tx(db);
  LockSlots(db, account);
  std::vector<SavedGameMeta> snaps = Snapshots(db, account, name);
  if (snaps.empty()) {
    SqlStmt n(db, "SELECT count(DISTINCT name) FROM saved_games WHERE account_id = ?");
    n.Bind(1, account);
    if (n.Step() && n.Int(0) >= kMaxSlotsPerAccount) {
      r.status = SlotStatus::TooMany;
      return r;
    }
    SqlStmt ins(db,
                "INSERT INTO saved_games(account_id, name, description, played_ms, modified_ms, "
                "data) VALUES(?, ?, '', 0, ?, ?) RETURNING " SLOT_COLUMNS);
    ins.Bind(1, account).Bind(2, name).Bind(3, NowMs()).BindBlob(4, std::string());
    if (!ins.Step()) throw ServicesError("slot not created");
    r.meta = MetaOf(ins);
    ins.Reset();
  } else {
    // The winner stays; only the snapshots it beats go.
    r.meta = snaps.front();
    SqlStmt del(db, "DELETE FROM saved_games WHERE account_id = ? AND name = ? AND id <> ?");
    del.Bind(1, account).Bind(2, name).Bind(3, r.meta.version).Run();
  }
  tx.Commit();
  return r;
}

SlotResult ServicesCore::CommitSavedGame(int64_t account, const std::string& name, int64_t version,
                                         const std::string& description, int64_t playedMs,
                                         const std::string& data) {
  if (!IsValidSlotName(name) || description.size() > kMaxDescriptionBytes ||
      !IsValidUtf8(description) || description.find('\0') != std::string::npos || playedMs < 0 ||
      playedMs > kMaxPlayedMs || data.size() > kMaxSavedGameBytes)
    return Invalid();
  SlotResult r;
  WriteLease w(*this);
  SqlConnection& db = w.db();
  SqlTransaction tx(db);
  LockSlots(db, account);
  std::vector<SavedGameMeta> snaps = Snapshots(db, account, name);
  if (snaps.empty()) {
    r.status = SlotStatus::NotFound;
    return r;
  }
  // Replacing is only safe while nobody else committed since our open; a
  // rival commit stays beside this one for the next open to settle.
  if (snaps.size() == 1 && snaps.front().version == version) {
    SqlStmt del(db, "DELETE FROM saved_games WHERE id = ?");
    del.Bind(1, version).Run();
  }
  SqlStmt ins(db,
              "INSERT INTO saved_games(account_id, name, description, played_ms, modified_ms, "
              "data) VALUES(?, ?, ?, ?, ?, ?) RETURNING " SLOT_COLUMNS);
  ins.Bind(1, account).Bind(2, name).Bind(3, description).Bind(4, playedMs).Bind(5, NowMs());
  ins.BindBlob(6, data);
  if (!ins.Step()) throw ServicesError("slot not committed");
  r.meta = MetaOf(ins);
  ins.Reset();
  // Past the cap the snapshots that would lose the next open go now: what
  // any open, read or list answers stays the same.
  SqlStmt prune(db,
                "DELETE FROM saved_games WHERE account_id = ? AND name = ? AND id NOT IN "
                "(SELECT id FROM saved_games WHERE account_id = ? AND name = ?" WINNER_ORDER
                " LIMIT ?)");
  prune.Bind(1, account).Bind(2, name).Bind(3, account).Bind(4, name);
  prune.Bind(5, int64_t{kMaxSnapshotsPerSlot}).Run();
  tx.Commit();
  return r;
}

SlotResult ServicesCore::ReadSavedGame(int64_t account, const std::string& name) {
  if (!IsValidSlotName(name)) return Invalid();
  SlotResult r;
  ReaderLease lease(*this);
  SqlStmt q(lease.db(),
            "SELECT " SLOT_COLUMNS
            ", data FROM saved_games WHERE account_id = ? AND name = ?" WINNER_ORDER " LIMIT 1");
  q.Bind(1, account).Bind(2, name);
  if (!q.Step()) {
    r.status = SlotStatus::NotFound;
    return r;
  }
  r.meta = MetaOf(q);
  r.data = q.Blob(6);
  return r;
}

bool ServicesCore::DeleteSavedGame(int64_t account, const std::string& name) {
  if (!IsValidSlotName(name)) return false;
  WriteLease w(*this);
  SqlConnection& db = w.db();
  SqlTransaction tx(db);
  LockSlots(db, account);
  SqlStmt del(db, "DELETE FROM saved_games WHERE account_id = ? AND name = ?");
  del.Bind(1, account).Bind(2, name).Run();
  bool removed = db.Changes() > 0;
  tx.Commit();
  return removed;
}

}  // namespace tl::services
