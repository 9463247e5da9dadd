#include "services/SharedAttemptBudget.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "services/AddressGroup.h"
#include "services/ServicesCore.h"

namespace tl::services {

// A bucket row holds its tokens as of at_ms (the database's clock in
// milliseconds) and its rule, so that refilled rows can be forgotten by
// anyone. A reservation locks the address's, then the group's, then the
// service's row, always in that order, so reservations never deadlock; it
// commits without waiting for the disk, since a lost budget row only
// forgives attempts. Each function returns once, in one round trip.
const char kAttemptBudgetSchema[] =
    // A row forgotten between the insert and the lock is made again.
    "CREATE OR REPLACE FUNCTION attempt_bucket(p_key TEXT, p_burst FLOAT8, p_refill FLOAT8, "
    "  p_now BIGINT) RETURNS FLOAT8 LANGUAGE plpgsql AS $$ "
    "DECLARE t FLOAT8; "
    "BEGIN "
    "  LOOP "
    "    INSERT INTO attempt_buckets VALUES(p_key, p_burst, p_now, p_burst, p_refill) "
    "      ON CONFLICT DO NOTHING; "
    "    SELECT least(p_burst, b.tokens + greatest(0, p_now - b.at_ms) / 1000.0 / p_refill) "
    "      INTO t FROM attempt_buckets b WHERE b.bucket = p_key FOR UPDATE; "
    "    IF FOUND THEN RETURN t; END IF; "
    "  END LOOP; "
    "END $$;"
    "CREATE OR REPLACE FUNCTION attempt_take(p_key TEXT, p_tokens FLOAT8, p_now BIGINT) "
    "  RETURNS VOID LANGUAGE sql AS $$ "
    "  UPDATE attempt_buckets SET tokens = p_tokens - 1, at_ms = greatest(at_ms, p_now) "
    "    WHERE bucket = p_key $$;"
    // -1: refused; 0: reserved without the service's budget; 1: with it.
    "CREATE OR REPLACE FUNCTION attempt_reserve("
    "  a_key TEXT, a_burst FLOAT8, a_refill FLOAT8,"
    "  g_key TEXT, g_burst FLOAT8, g_refill FLOAT8,"
    "  s_key TEXT, s_burst FLOAT8, s_refill FLOAT8, clean_passes BOOLEAN) "
    "  RETURNS INTEGER LANGUAGE plpgsql AS $$ "
    "DECLARE "
    "  now_ms BIGINT := (extract(epoch FROM clock_timestamp()) * 1000)::BIGINT; "
    "  a FLOAT8; g FLOAT8; s FLOAT8; clean BOOLEAN; with_server BOOLEAN := false; "
    "BEGIN "
    "  PERFORM set_config('synchronous_commit', 'off', true); "
    "  IF a_key IS NOT NULL THEN a := attempt_bucket(a_key, a_burst, a_refill, now_ms); END IF; "
    "  IF g_key IS NOT NULL THEN g := attempt_bucket(g_key, g_burst, g_refill, now_ms); END IF; "
    "  IF a < 1 OR g < 1 THEN RETURN -1; END IF; "
    "  clean := coalesce(a >= a_burst, true) AND coalesce(g >= g_burst, true); "
    "  IF s_key IS NOT NULL THEN "
    "    s := attempt_bucket(s_key, s_burst, s_refill, now_ms); "
    "    IF s >= 1 THEN "
    "      PERFORM attempt_take(s_key, s, now_ms); with_server := true; "
    "    ELSIF NOT (clean AND clean_passes) THEN RETURN -1; "
    "    END IF; "
    "  END IF; "
    "  IF a_key IS NOT NULL THEN PERFORM attempt_take(a_key, a, now_ms); END IF; "
    "  IF g_key IS NOT NULL THEN PERFORM attempt_take(g_key, g, now_ms); END IF; "
    "  RETURN CASE WHEN with_server THEN 1 ELSE 0 END; "
    "END $$;"
    // The same order as a reservation's: address, group, service.
    "CREATE OR REPLACE FUNCTION attempt_give(p_key TEXT, p_now BIGINT) "
    "  RETURNS VOID LANGUAGE sql AS $$ "
    "  UPDATE attempt_buckets b SET tokens = least(b.burst, least(b.burst, b.tokens + "
    "    greatest(0, p_now - b.at_ms) / 1000.0 / b.refill_s) + 1), "
    "    at_ms = greatest(b.at_ms, p_now) WHERE b.bucket = p_key $$;"
    "CREATE OR REPLACE FUNCTION attempt_refund(a_key TEXT, g_key TEXT, s_key TEXT) "
    "  RETURNS VOID LANGUAGE plpgsql AS $$ "
    "DECLARE "
    "  now_ms BIGINT := (extract(epoch FROM clock_timestamp()) * 1000)::BIGINT; "
    "BEGIN "
    "  PERFORM set_config('synchronous_commit', 'off', true); "
    "  IF a_key IS NOT NULL THEN PERFORM attempt_give(a_key, now_ms); END IF; "
    "  IF g_key IS NOT NULL THEN PERFORM attempt_give(g_key, now_ms); END IF; "
    "  IF s_key IS NOT NULL THEN PERFORM attempt_give(s_key, now_ms); END IF; "
    "END $$;";

namespace {

// Buckets that refilled completely are forgotten every this many
// reservations of one instance.
constexpr uint64_t kForgetEvery = 1024;

// The service's budget is kept as several rows, each an equal share of its
// burst refilled at an equal share of its rate, so the sum is the service's
// budget; an address group always draws on the same share. One row would be
// taken and given back by every attempt of every instance, and its lock
// would make them all take turns. A share is never smaller than one group's
// (or address's) burst, so one group alone meets its own limit first, as it
// does with one row.
constexpr int kMaxServiceShares = 16;

int ServiceShares(const AttemptLimits& l) {
  const double largest = std::max(l.perAddress.enabled() ? l.perAddress.burst : 0.0,
                                  l.perGroup.enabled() ? l.perGroup.burst : 0.0);
  if (largest <= 0) return 1;
  return std::clamp(static_cast<int>(l.server.burst / largest), 1, kMaxServiceShares);
}

std::string Real(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// FNV-1a: the same share for a group in every instance and build.
uint32_t Fnv1a(const std::string& s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace

SharedAttemptBudget::SharedAttemptBudget(ServicesCore& core, std::string name,
                                         const AttemptLimits& limits)
    : core_(core), name_(std::move(name)), limits_(limits), shares_(ServiceShares(limits)) {
  if (core.dialect() != SqlDialect::Postgres)
    throw ServicesError("shared attempt budgets need a PostgreSQL store");
}

std::optional<AttemptBudget::Ticket> SharedAttemptBudget::Reserve(const std::string& address) {
  Ticket t{address, AddressGroup(address), false};
  int answer = -1;
  core_.WithConnection([&](SqlConnection& db) {
    SqlStmt q(db, "SELECT attempt_reserve(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    auto rule = [&](int first, const BucketRule& r, const std::string& key) {
      if (!r.enabled()) return;  // its parameters stay NULL
      q.Bind(first, key).Bind(first + 1, Real(r.burst)).Bind(first + 2, Real(r.refillSeconds));
    };
    rule(1, limits_.perAddress, name_ + "/address/" + t.address);
    rule(4, limits_.perGroup, name_ + "/group/" + t.group);
    BucketRule share = limits_.server;
    share.burst /= shares_;
    share.refillSeconds *= shares_;
    rule(7, share, ServiceKey(t.group));
    q.Bind(10, std::string(limits_.cleanPassesServerBudget ? "true" : "false"));
    answer = q.Step() ? static_cast<int>(q.Int(0)) : -1;
    if (++reserves_ % kForgetEvery == 0) {
      // Rows in use are skipped rather than waited for: the forgetting never
      // holds up, or deadlocks with, a reservation.
      db.Exec(
          "DELETE FROM attempt_buckets WHERE bucket IN (SELECT bucket FROM attempt_buckets "
          "WHERE tokens + greatest(0, (extract(epoch FROM clock_timestamp()) * 1000)::BIGINT - "
          "at_ms) / 1000.0 / refill_s >= burst FOR UPDATE SKIP LOCKED)");
    }
  });
  if (answer < 0) return std::nullopt;
  t.server = answer == 1;
  return t;
}

std::string SharedAttemptBudget::ServiceKey(const std::string& group) const {
  return name_ + "/service/" + std::to_string(Fnv1a(group) % static_cast<uint32_t>(shares_));
}

void SharedAttemptBudget::Refund(const Ticket& t) {
  core_.WithConnection([&](SqlConnection& db) {
    SqlStmt q(db, "SELECT attempt_refund(?, ?, ?)");
    if (limits_.perAddress.enabled()) q.Bind(1, name_ + "/address/" + t.address);
    if (limits_.perGroup.enabled()) q.Bind(2, name_ + "/group/" + t.group);
    if (t.server) q.Bind(3, ServiceKey(t.group));
    q.Run();
  });
}

}  // namespace tl::services
