#pragma once
// The stores the services' tests run on, one set of cases for both: a SQLite
// file in a temporary folder, and a fresh database of the PostgreSQL cluster
// that TIDELORN_TEST_PG_URI names (tests/services/with_postgres.sh starts
// one). Without that variable the PostgreSQL cases are skipped.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <string>

#include "../unit/TestSupport.h"
#include "services/ServicesCore.h"
#include "services/postgres/PostgresSql.h"

namespace tl::test {

enum class StoreKind { Sqlite, Postgres };

inline std::string StoreName(const ::testing::TestParamInfo<StoreKind>& info) {
  return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres";
}

// The cluster's URI, or empty when no cluster was started for the tests.
inline std::string PostgresClusterUri() {
  const char* uri = std::getenv("TIDELORN_TEST_PG_URI");
  return uri ? uri : "";
}

class TestStore {
 public:
  explicit TestStore(StoreKind kind) : kind_(kind) {
    services::EnablePostgres();
    if (kind == StoreKind::Sqlite) {
      uri_ = dir_.str() + "/s.sqlite3";
      return;
    }
    static std::atomic<int> n{0};
    // The name is ours, never outside input: identifiers cannot be bound.
    name_ = "tl_test_" + std::to_string(getpid()) + "_" + std::to_string(n++);
    const std::string cluster = PostgresClusterUri();
    Admin()->Exec("CREATE DATABASE " + name_);
    uri_ = cluster.substr(0, cluster.rfind('/') + 1) + name_;
  }
  ~TestStore() {
    if (name_.empty()) return;
    try {
      Admin()->Exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception&) {
    }
  }
  TestStore(const TestStore&) = delete;
  TestStore& operator=(const TestStore&) = delete;

  StoreKind kind() const { return kind_; }
  // What `--db` and ServicesCore take.
  const std::string& uri() const { return uri_; }
  const TempDir& dir() const { return dir_; }
  // Every account row as stored, for checking what is kept in the clear.
  std::string AccountBytes() const {
    if (kind_ == StoreKind::Sqlite) return ReadFileBytes(uri_) + ReadFileBytes(uri_ + "-wal");
    auto db = services::OpenPostgres(uri_);
    services::SqlStmt q(*db, "SELECT a::text FROM accounts a");
    std::string out;
    while (q.Step()) out += q.Text(0) + "\n";
    return out;
  }

 private:
  std::unique_ptr<services::SqlConnection> Admin() const {
    return services::OpenPostgres(PostgresClusterUri());
  }

  StoreKind kind_;
  TempDir dir_;
  std::string name_, uri_;
};

// A fixture on each store: SetUp skips the PostgreSQL cases without a
// cluster and opens `store`.
class StoreTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  void SetUp() override {
    if (GetParam() == StoreKind::Postgres && PostgresClusterUri().empty())
      GTEST_SKIP() << "no PostgreSQL cluster (run through tests/services/with_postgres.sh)";
    store = std::make_unique<TestStore>(GetParam());
  }
  std::unique_ptr<TestStore> store;
};

#define TL_STORE_SUITE(fixture)                                                          \
  INSTANTIATE_TEST_SUITE_P(                                                              \
      Stores, fixture,                                                                   \
      ::testing::Values(::tl::test::StoreKind::Sqlite, ::tl::test::StoreKind::Postgres), \
      ::tl::test::StoreName)

}  // namespace tl::test
