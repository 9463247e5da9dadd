#pragma once
// Copying a SQLite store into a new PostgreSQL one, for services that
// outgrew one machine.
#include <cstdint>
#include <string>

namespace tl::services {

// Rows of each kind in a store.
struct StoreCounts {
  int64_t accounts = 0, scores = 0, achievements = 0, coupons = 0, savedGames = 0;
  bool operator==(const StoreCounts&) const = default;
};

// Copies every row of the SQLite store `from` (accounts with their token
// hashes, scores, achievements, coupons with their uses, saved-game
// snapshots; ids kept) into the store `to`, which is made if new and must
// hold no data. One transaction that keeps servers out of the tables while
// it runs: on any failure, including counts that differ after the copy,
// `to` is left as it was. Raises ServicesError; returns the rows copied.
StoreCounts MigrateStore(const std::string& from, const std::string& to);

}  // namespace tl::services
