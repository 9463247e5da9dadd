#pragma once
// Stored settings: integer, float and string values by key, with a presence
// test. A value has one type; reading it as another type gives the default,
// as a key that is absent does. Find gives the value as it was kept, for
// readers that convert between kinds themselves.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace tl {

// A kept value in its own kind: a whole number (64 bits, whatever the writer
// meant), a floating-point number or text.
using StoredValue = std::variant<int64_t, double, std::string>;

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual bool HasKey(const std::string& key) const = 0;
  // The value kept under `key`, or nullptr when there is none; valid until
  // the next write.
  virtual const StoredValue* Find(const std::string& key) const = 0;
  virtual int GetInt(const std::string& key, int def = 0) const = 0;
  virtual float GetFloat(const std::string& key, float def = 0) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& def = "") const = 0;
  virtual void SetInt(const std::string& key, int v) = 0;
  virtual void SetFloat(const std::string& key, float v) = 0;
  virtual void SetString(const std::string& key, const std::string& v) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  // Between Begin and Commit every write belongs to one transaction: a crash
  // leaves either all of them or none. Outside a batch each write is durable
  // on its own. Batches nest; the outermost Commit writes and returns false
  // when the batch, or a write outside a batch since the previous Commit,
  // did not reach the disk; the values read back stay the ones set.
  virtual void BeginBatch() = 0;
  virtual bool CommitBatch() = 0;
  // Why the last write failed, for the player and the log.
  virtual std::string LastError() const { return {}; }
  // How many waits for another process's lock ran out of time so far.
  virtual int LockWaitsRunOut() const { return 0; }
};

// The values of a store in memory; also the cache behind the SQLite store.
class MemoryStore : public SettingsStore {
 public:
  using Value = StoredValue;
  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  const StoredValue* Find(const std::string& key) const override;
  int GetInt(const std::string& key, int def = 0) const override;
  float GetFloat(const std::string& key, float def = 0) const override;
  std::string GetString(const std::string& key, const std::string& def = "") const override;
  void SetInt(const std::string& key, int v) override { values_[key] = int64_t{v}; }
  void SetFloat(const std::string& key, float v) override { values_[key] = double{v}; }
  void SetString(const std::string& key, const std::string& v) override { values_[key] = v; }
  void DeleteKey(const std::string& key) override { values_.erase(key); }
  void BeginBatch() override {}
  bool CommitBatch() override { return true; }
  const std::map<std::string, Value>& values() const { return values_; }

 protected:
  std::map<std::string, Value> values_;
};

// Opens (creating if needed) the settings database at `path`. Returns nullptr
// and fills `error` when the file cannot be opened or is not a settings
// database; the file is then left exactly as it was. A store that could only
// be opened read-only is refused too. A transaction waits at most
// `lockWaitMs` for a lock held by another process, then fails.
std::unique_ptr<SettingsStore> OpenSqliteStore(const std::string& path, std::string* error,
                                               int lockWaitMs = 2000);

}  // namespace tl
