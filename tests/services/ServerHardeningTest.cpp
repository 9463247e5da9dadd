// tidelorn-server against hostile clients, as a child process on loopback:
// header floods, slow and silent connections, address sprays, simultaneous
// guesses, stale commits, sign-in floods, and stores that are not its own.
// Each test prints the figure it measures on a "[figure]" line.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "ServerProcess.h"
#include "services/Base64.h"
#include "services/ServiceRules.h"
#include "services/ServicesCore.h"
#include "services/Sql.h"

namespace tl::test {
namespace {

using nlohmann::json;

// The growth of the server's resident size a test allows; the address
// checker keeps caches of its own per thread.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kRssSlackKb = 64 * 1024;
#else
constexpr long kRssSlackKb = 32 * 1024;
#endif

void Figure(const std::string& text) { std::printf("[figure] %s\n", text.c_str()); }

// The address `i` of address group `group` (127.G.G.i, all loopback).
std::string Loopback(int group, int i) {
  return "127." + std::to_string(1 + group / 256) + "." + std::to_string(group % 256) + "." +
         std::to_string(1 + i);
}

// Seconds until a normal status request from a fresh group is answered 200,
// or none within `limit`.
std::optional<double> StatusLatency(int port, double limit) {
  // The time covers the whole exchange. An answer other than 200 counts as none, so a quick
  // refusal can't pass for low latency.
  const double start = Seconds();
  RawResponse r = Exchange(port, kStatusRequest, "127.0.250.1", limit);
  if (r.status != 200) return std::nullopt;
  return Seconds() - start;
}

std::string Sign(const std::string& name) { return json{{"name", name}}.dump(); }

TEST(ServerHardening, AHeaderFloodIsRefusedAndMemoryStaysBounded) {
  ServerProcess s;
  ASSERT_GT(s.port, 0);
  // One request is served before the baseline is read, so memory the server takes for its first
  // request isn't counted as growth caused by the flood.
  ASSERT_EQ(Exchange(s.port, kStatusRequest).status, 200);
  const long before = s.RssKb();
  // 64 connections each stream up to 20,000 small headers, never ending the
  // head; one more sends 100,000 and ends it.
  std::atomic<int> refused{0};
  std::atomic<bool> done{false};
  std::vector<std::thread> floods;
  for (int c = 0; c < 65; ++c)
    floods.emplace_back([&, c] {
      // Each connection comes from a /24 of its own, so the outcome depends on how headers are
      // handled and not on how many connections one network may hold.
      int fd = Connect(s.port, Loopback(c, 0), 10);
      if (fd < 0) return;
      std::string chunk = "GET /v1/status HTTP/1.1\r\nHost: t\r\n";
      const int headers = c == 64 ? 100000 : 20000;
      bool sent = SendAll(fd, chunk);
      // Headers go out 100 to a send, so 20,000 of them take 200 sends. A failed send ends the
      // loop but not the thread's work: the server may refuse and close while headers are still
      // being written, so the answer is read either way.
      for (int i = 0; sent && i < headers; i += 100) {
        chunk.clear();
        for (int k = 0; k < 100; ++k) chunk += "X-" + std::to_string(i + k) + ": v\r\n";
        sent = SendAll(fd, chunk);
      }
      // Only the last connection ends its head. The other 64 must be refused with the head still
      // open, which a server that checks the count only at the blank line would fail.
      if (sent && c == 64) sent = SendAll(fd, "\r\n");
      std::string pending;
      RawResponse r = ReadResponse(fd, pending);
      if (r.status == 431) ++refused;
      if (c == 64) Figure("100,000 headers answered " + std::to_string(r.status));
      ::close(fd);
    });
  // A plain long is enough here: only the sampler touches it while running, and the main thread
  // reads it after the join.
  long peak = before;
  std::thread sampler([&] {
    while (!done) {
      peak = std::max(peak, s.RssKb());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  for (auto& t : floods) t.join();
  // The pause gives the server time to release what the closed connections held, because the
  // growth left over is held to half the slack allowed at the peak.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const long after = s.RssKb();
  done = true;
  sampler.join();
  Figure("header flood: RSS " + std::to_string(before / 1024) + " MB before, peak " +
         std::to_string(peak / 1024) + " MB, " + std::to_string(after / 1024) + " MB after; " +
         std::to_string(refused.load()) + " of 65 answered 431");
  EXPECT_EQ(refused, 65);
  EXPECT_LT(peak - before, kRssSlackKb);
  EXPECT_LT(after - before, kRssSlackKb / 2);
  EXPECT_EQ(Exchange(s.port, kStatusRequest).status, 200);
}

TEST(ServerHardening, SlowAndSilentConnectionsNeitherStarveOthersNorHoldOffSigterm) {
  ServerProcess s;
  ASSERT_GT(s.port, 0);
  // 500 silent connections from 10 groups and 70 that send a header byte
  // every second from 7 more.
  std::vector<int> silent;
  // Fifty connections per group stay well below the 128 that the last check of this test allows
  // one group, so these are meant to be admitted and to occupy the server.
  for (int g = 0; g < 10; ++g)
    for (int i = 0; i < 50; ++i)
      if (int fd = Connect(s.port, Loopback(g, i)); fd >= 0) silent.push_back(fd);
  std::atomic<bool> stop{false};
  std::vector<std::thread> slow;
  // Groups 20 to 26 get ten connections each; connection 69, for example, is address 9 of group
  // 26. They overlap neither the silent groups 0 to 9 nor the crowded group 40.
  for (int c = 0; c < 70; ++c)
    slow.emplace_back([&, c] {
      int fd = Connect(s.port, Loopback(20 + c / 10, c % 10));
      if (fd < 0) return;
      SendAll(fd, "GET /v1/status HTTP/1.1\r\n");
      // Every byte lengthens one header line that never ends, so the connection keeps making
      // progress without completing a request. The one-second wait is cut into 100 ms naps so that
      // `stop` is noticed soon.
      for (int i = 0; !stop && i < 60; ++i) {
        if (!SendAll(fd, "X")) break;
        for (int k = 0; k < 10 && !stop; ++k)
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      ::close(fd);
    });
  // Let the connections settle in first; otherwise the latency would be measured on a server that
  // isn't loaded yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  std::optional<double> latency = StatusLatency(s.port, 5);
  // One group past its cap is turned away at once, the others still served.
  int busy = 0;
  std::vector<int> crowd;
  for (int i = 0; i < 200; ++i)
    if (int fd = Connect(s.port, Loopback(40, i % 200)); fd >= 0) crowd.push_back(fd);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (int fd : crowd) {
    // A zero timeout picks out the sockets that already have something to read. Admitted
    // connections have sent nothing and should have no answer waiting, so they are passed over.
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 0) == 1) {
      char buf[256];
      // "HTTP/1.1 503" is 12 characters, so shorter reads can't hold a full status. The length
      // test also comes first to keep a result of 0 (closed) or -1 (error) from reaching the cast
      // to size_t.
      ssize_t n = ::recv(fd, buf, sizeof buf - 1, MSG_DONTWAIT);
      busy += n > 12 && std::string(buf, static_cast<size_t>(n)).find(" 503 ") != std::string::npos;
    }
  }
  // The signal is sent while the silent and crowd sockets are open and the slow senders are still
  // running. Setting `stop` or closing sockets before this would take away what the exit is
  // supposed to be held up by.
  std::optional<double> exit = s.Terminate(15);
  stop = true;
  for (auto& t : slow) t.join();
  for (int fd : silent) ::close(fd);
  for (int fd : crowd) ::close(fd);
  Figure("with 500 silent and 70 slow connections: status answered in " +
         (latency ? std::to_string(*latency) + " s" : std::string("none within 5 s")) +
         "; SIGTERM exit after " +
         (exit ? std::to_string(*exit) + " s" : std::string("none within 15 s")) + "; " +
         std::to_string(busy) + " of 200 from one /24 answered 503");
  // The ASSERTs wait until the threads are joined and the figure is printed. An ASSERT returns
  // from the test at once, and destroying a thread that is still joinable would end the whole
  // program.
  ASSERT_TRUE(latency);
  EXPECT_LT(*latency, 1.0);
  ASSERT_TRUE(exit);
  EXPECT_LT(*exit, 8.0);
  // All 200 connections are meant to be made; 128 are admitted and the other 72 get a 503.
  EXPECT_EQ(busy, 200 - 128);
}

// Spends `guesses` wrong coupons from `from` on one kept-alive connection;
// returns how many were answered as checked (200).
int Guess(int port, const std::string& from, int guesses, int first) {
  // The guesses are the numbers `first` to `first + guesses - 1`, so callers keep their ranges
  // apart through `first`. A limited answer isn't counted but doesn't end the loop; only a failed
  // send or a missing answer does.
  int fd = Connect(port, from);
  if (fd < 0) return 0;
  int answered = 0;
  std::string pending;
  for (int i = 0; i < guesses; ++i) {
    const std::string body = "num=" + std::to_string(first + i);
    if (!SendAll(fd, Post("/Velmora/SpendCoupon.php", body, "application/x-www-form-urlencoded")))
      break;
    RawResponse r = ReadResponse(fd, pending);
    if (r.status < 0) break;
    answered += r.status == 200;
  }
  ::close(fd);
  return answered;
}

TEST(ServerHardening, ASprayOverManyAddressesIsBoundedAndAFreshPlayerStillSpends) {
  ServerProcess s;
  ASSERT_GT(s.port, 0);
  // The coupon is added by a separate command on the database the running server is using, so the
  // spend at the end also needs the server to see another process's write.
  ASSERT_EQ(RunServerCommand({"coupon", "add", "12345678", "5000", "--db", s.db}), 0);
  const long before = s.RssKb();
  // 40 groups x 50 addresses x 10 wrong guesses.
  std::atomic<int> answered{0};
  std::vector<std::thread> sprayers;
  const double start = Seconds();
  // Sixteen threads share the 2,000 addresses by stride: thread t takes t, t + 16, t + 32 and so
  // on. Address 123 is number 23 of group 2 and guesses 1230 to 1239. The highest guess is 19,999,
  // so none of them hits the real coupon.
  for (int t = 0; t < 16; ++t)
    sprayers.emplace_back([&, t] {
      for (int a = t; a < 2000; a += 16)
        answered += Guess(s.port, Loopback(a / 50, a % 50), 10, a * 10);
    });
  for (auto& t : sprayers) t.join();
  // The limit on checked guesses grows with this time because the budget refills during the spray.
  // A spray of 2 s may have at most 1200 + 300 + 20 + 40 + 10 = 1570 of its 20,000 guesses
  // checked.
  const double took = Seconds() - start;
  // The spray has spent the server's budget; a player from a network that
  // never failed spends a real coupon.
  const double spendStart = Seconds();
  RawResponse spend = Exchange(
      s.port, Post("/Velmora/SpendCoupon.php", "num=12345678", "application/x-www-form-urlencoded"),
      "127.0.251.7");
  const double spendTook = Seconds() - spendStart;
  const long after = s.RssKb();
  Figure("spray of 20,000 wrong guesses from 2,000 addresses in 40 /24s over " +
         std::to_string(took) + " s: " + std::to_string(answered.load()) +
         " checked; fresh player's spend answered " + std::to_string(spend.status) + " '" +
         spend.body + "' in " + std::to_string(spendTook * 1000) + " ms; RSS " +
         std::to_string(before / 1024) + " -> " + std::to_string(after / 1024) + " MB");
  // Each group's burst (30), the server's (300) and its refill (10 a
  // second), and one clean first guess per group.
  EXPECT_LE(answered, 40 * 30 + 300 + static_cast<int>(took * 10) + 40 + 10);
  // The body is the coupon's value, so this shows that the coupon was really found and spent, not
  // merely that the request got past the limits.
  EXPECT_EQ(spend.status, 200);
  EXPECT_EQ(spend.body, "5000");
  EXPECT_LT(spendTook, 0.5);
  EXPECT_LT(after - before, kRssSlackKb);
}

TEST(ServerHardening, SimultaneousGuessesFromOneAddressGetAtMostTheBurst) {
  ServerProcess s;
  ASSERT_GT(s.port, 0);
  std::vector<int> fds;
  // Connections are opened before any guess is sent, so connecting doesn't spread the guesses out.
  // A failed one stays in the vector as a negative number, which keeps index i matched to thread
  // i.
  for (int i = 0; i < 64; ++i) fds.push_back(Connect(s.port, "127.0.77.1"));
  std::atomic<bool> go{false};
  std::atomic<int> answered{0};
  std::vector<std::thread> guessers;
  for (int i = 0; i < 64; ++i)
    guessers.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      const std::string body = "num=" + std::to_string(1000 + i);
      std::string pending;
      if (fds[i] >= 0 && SendAll(fds[i], Post("/Velmora/SpendCoupon.php", body,
                                              "application/x-www-form-urlencoded")))
        answered += ReadResponse(fds[i], pending).status == 200;
    });
  // The threads spin on this flag so that their requests arrive as close together as possible. A
  // limiter that checks its budget and takes from it in separate steps would let more than the
  // burst through here.
  go = true;
  for (auto& t : guessers) t.join();
  for (int fd : fds) ::close(fd);
  Figure("64 simultaneous wrong guesses from one address: " + std::to_string(answered.load()) +
         " checked (burst 10)");
  EXPECT_LE(answered, 10);
  EXPECT_GE(answered, 9);  // nothing but timing keeps one from going through
}

int64_t CountRows(const std::string& db, const char* sql) {
  // The query runs on a connection of its own while the server still has the database open. The
  // result is the first column of the first row, or -1 when there is no row.
  services::SqlDb d(db, true);
  services::SqlStmt q(d, sql);
  return q.Step() ? q.Int(0) : -1;
}

TEST(ServerHardening, StaleCommitsAndSignInFloodsKeepTheStoreBounded) {
  ServerProcess s;
  ASSERT_GT(s.port, 0);
  RawResponse in = Exchange(s.port, Post("/v1/signin", Sign("Ana")));
  ASSERT_EQ(in.status, 200);
  // This is a complete header line with its line end, ready to be placed in a head as it stands,
  // both through Post and in the hand-written GET further down.
  const std::string auth =
      "Authorization: Bearer " + json::parse(in.body)["token"].get<std::string>() + "\r\n";
  RawResponse opened =
      Exchange(s.port, Post("/v1/savedgames/s/open", "{}", "application/json", auth));
  ASSERT_EQ(opened.status, 200);
  // The version is read once and never refreshed, so each commit after the first names a snapshot
  // that is no longer the newest. The slot isn't opened again either, as an open would settle the
  // conflict and drop the losers.
  const int64_t version = json::parse(opened.body)["slot"]["version"].get<int64_t>();
  // 300 commits that all name the first snapshot, 64 KB each.
  int fd = Connect(s.port);
  std::string pending;
  int ok = 0;
  // Played times rise from 0 to 299, so the last commit must win. A store that trims its snapshots
  // by anything that can drop the longest played time would fail the read at the end.
  for (int i = 0; i < 300; ++i) {
    json body{
        {"version", version},
        {"description", "d"},
        {"playedMs", i},
        {"data", services::Base64Encode(std::string(services::kMaxSavedGameBytes, 'a' + i % 26))}};
    if (!SendAll(fd, Post("/v1/savedgames/s/commit", body.dump(), "application/json", auth))) break;
    ok += ReadResponse(fd, pending).status == 200;
  }
  ::close(fd);
  // Sign-ins: 300 from one address, then 10 from each of 50 networks.
  int fromOne = 0, fromMany = 0;
  // This address lies outside the Loopback() groups, so the sign-ins from the 50 networks don't
  // draw on the same per-address or per-group budget.
  fd = Connect(s.port, "127.0.90.1");
  for (int i = 0; i < 300; ++i) {
    if (!SendAll(fd, Post("/v1/signin", Sign("P" + std::to_string(i))))) break;
    fromOne += ReadResponse(fd, pending).status == 200;
  }
  ::close(fd);
  const double start = Seconds();
  // Groups 100 to 149 send ten sign-ins each, every one from a new address. Ten is below the 20
  // allowed to the single address above, so what holds the total down is a limit across all
  // networks.
  for (int g = 0; g < 50; ++g)
    for (int i = 0; i < 10; ++i)
      fromMany +=
          Exchange(s.port, Post("/v1/signin", Sign("Q")), Loopback(100 + g, i)).status == 200;
  const double took = Seconds() - start;
  // The counts are read from the file and not asked of the server, so snapshots that no request
  // would show are counted too.
  const int64_t rows = CountRows(s.db, "SELECT count(*) FROM saved_games WHERE name = 's'");
  const int64_t bytes = CountRows(s.db, "SELECT sum(length(data)) FROM saved_games");
  const int64_t accounts = CountRows(s.db, "SELECT count(*) FROM accounts");
  Figure("300 stale commits of 64 KB: " + std::to_string(ok) + " answered, " +
         std::to_string(rows) + " snapshots kept (" + std::to_string(bytes / 1024) +
         " KB); sign-ins: " + std::to_string(fromOne) + " of 300 from one address, " +
         std::to_string(fromMany) + " of 500 from 50 networks; " + std::to_string(accounts) +
         " accounts");
  // Every stale commit must still be answered 200. The store is kept small by dropping snapshots,
  // not by refusing the commits.
  EXPECT_EQ(ok, 300);
  EXPECT_LE(rows, services::kMaxSnapshotsPerSlot);
  EXPECT_LE(fromOne, 20);
  // The total may reach 200 plus one for each second of the second flood, with 2 to spare: 3 s
  // allow 205 of the 800 attempts.
  EXPECT_LE(fromOne + fromMany, 200 + static_cast<int>(took) + 2);
  // The winner (the longest played time) is what the slot reads.
  RawResponse read =
      Exchange(s.port, "GET /v1/savedgames/s HTTP/1.1\r\nHost: t\r\n" + auth + "\r\n");
  ASSERT_EQ(read.status, 200);
  EXPECT_EQ(json::parse(read.body)["slot"]["playedMs"], 299);
}

// Files a careless --db may name: the game's settings file, another
// program's database, and clashing tables; each must be refused and left
// byte for byte as it was, with no journal files beside it.
TEST(ServerHardening, StoresThatAreNotOursAreRefusedAndLeftUntouched) {
  struct Case {
    const char* what;
    const char* sql;
  } cases[] = {
      {"the game's settings file",
       "PRAGMA journal_mode=WAL; PRAGMA application_id=1414287950;"
       "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT "
       "NULL);"
       "INSERT INTO settings VALUES('fishCoin', 2, '3000');"},
      {"accounts of other columns",
       "PRAGMA journal_mode=DELETE; CREATE TABLE accounts(id INTEGER PRIMARY KEY, email TEXT);"},
      {"a clashing scores table", "PRAGMA journal_mode=DELETE; CREATE TABLE scores(x);"},
      {"another program's database",
       "PRAGMA journal_mode=DELETE; PRAGMA application_id=42; CREATE TABLE t(x);"},
  };
  TempDir dir;
  int n = 0, refused = 0, untouched = 0;
  for (const Case& c : cases) {
    const std::string db = dir.str() + "/f" + std::to_string(n++) + ".sqlite3";
    {
      // The inner block closes the database before its bytes are read. For the WAL case this
      // matters: SQLite folds the log into the main file and removes it when the last connection
      // closes, so the comparison starts from a file with nothing beside it.
      services::SqlDb make(db, false);
      make.Exec(c.sql);
    }
    const std::string bytes = ReadFileBytes(db);
    // One command that only reads and one that writes are run on each file, since either could
    // create a journal or set up tables before noticing whose file it is.
    for (std::vector<std::string> cmd : {std::vector<std::string>{"coupon", "list", "--db", db},
                                         {"coupon", "add", "1", "2", "--db", db}}) {
      std::string err;
      int status = RunServerCommand(cmd, &err);
      const bool same = ReadFileBytes(db) == bytes && !std::filesystem::exists(db + "-wal") &&
                        !std::filesystem::exists(db + "-shm") &&
                        !std::filesystem::exists(db + "-journal");
      // The status must be exactly 1, so a command that dies of a crash doesn't pass as a refusal.
      refused += status == 1;
      untouched += same;
      EXPECT_EQ(status, 1) << c.what << " " << cmd[1];
      EXPECT_TRUE(same) << c.what << " " << cmd[1];
      // The message has to name the file and take up a single line, which is checked by counting
      // exactly one line end.
      EXPECT_NE(err.find(db), std::string::npos) << err;
      EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
  }
  Figure(std::to_string(refused) + " of 8 commands on 4 foreign files refused, " +
         std::to_string(untouched) + " left byte for byte");
  // An empty file becomes a store, and listing opens it read-only.
  const std::string fresh = dir.str() + "/fresh.sqlite3";
  { std::ofstream touch(fresh); }
  // A file of zero length is a valid empty SQLite database, so it is accepted and gets its tables
  // from the add. A missing file is different: listing it must fail and must not create it.
  EXPECT_EQ(RunServerCommand({"coupon", "add", "7", "9", "--db", fresh}), 0);
  EXPECT_EQ(RunServerCommand({"coupon", "list", "--db", fresh}), 0);
  EXPECT_NE(RunServerCommand({"coupon", "list", "--db", dir.str() + "/missing.sqlite3"}), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.str() + "/missing.sqlite3"));
}

TEST(ServerHardening, TheForwardedForHopTrustedIsTheOneTheProxyAdded) {
  ServerProcess s({"--trust-forwarded-for"});
  ASSERT_GT(s.port, 0);
  // The client writes its own line with a new address each time; the proxy
  // adds the address it saw on the last line.
  int limited = 0;
  for (int i = 0; i < 12; ++i) {
    std::string headers = "X-Forwarded-For: 10.9." + std::to_string(i) +
                          ".1\r\n"
                          "X-Forwarded-For: 10.9." +
                          std::to_string(i) + ".1, 192.0.2.5\r\n";
    limited += Exchange(s.port, Post("/Velmora/SpendCoupon.php", "num=" + std::to_string(i),
                                     "application/x-www-form-urlencoded", headers))
                   .status == 429;
  }
  Figure("12 guesses through one proxy hop with changing client lines: " + std::to_string(limited) +
         " limited");
  EXPECT_EQ(limited, 2);
}

TEST(ServerHardening, PipelinedRequestsAreAllAnsweredInOrder) {
  ServerProcess s;
  ASSERT_GT(s.port, 0);
  int fd = Connect(s.port);
  // The three requests go out in one piece, so the second and third may already be in the server's
  // buffer while it works on the first. They must be kept and answered without further input.
  ASSERT_TRUE(SendAll(fd, std::string(kStatusRequest) + Post("/v1/signin", Sign("Ana")) +
                              "GET /v1/me HTTP/1.1\r\nHost: t\r\n\r\n"));
  std::string pending;
  std::vector<int> statuses;
  for (int i = 0; i < 3; ++i) statuses.push_back(ReadResponse(fd, pending).status);
  ::close(fd);
  Figure("3 pipelined requests: answers " + std::to_string(statuses[0]) + " " +
         std::to_string(statuses[1]) + " " + std::to_string(statuses[2]));
  // The 401 in last place shows the order. It also shows that a sign-in doesn't carry over to
  // later requests on its connection: /v1/me was sent without a token.
  EXPECT_EQ(statuses, (std::vector<int>{200, 200, 401}));
}

TEST(ServerHardening, MalformedFramingIsRefused) {
  ServerProcess s;
  ASSERT_GT(s.port, 0);
  // The body is 14 bytes long, which the length cases rely on. Were the length of 4 believed, the
  // other 10 bytes would be taken for the start of another request. The chunked case splits the
  // same body into 5 + 9.
  const std::string body = R"({"name":"Ana"})";
  struct Case {
    const char* what;
    std::string request;
    int status;
  } cases[] = {
      {"conflicting lengths",
       "POST /v1/signin HTTP/1.1\r\nHost: t\r\nContent-Length: 14\r\nContent-Length: 4\r\n\r\n" +
           body,
       400},
      {"length beside chunked",
       "POST /v1/signin HTTP/1.1\r\nHost: t\r\nContent-Length: 14\r\nTransfer-Encoding: "
       "chunked\r\n\r\n" +
           body,
       400},
      {"an unknown coding",
       "POST /v1/signin HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: gzip\r\n\r\n" + body, 501},
      {"a request line over 8 KB", "GET /" + std::string(9000, 'a') + " HTTP/1.1\r\n\r\n", 414},
      {"a header of 20 KB", "GET / HTTP/1.1\r\nX: " + std::string(20000, 'a') + "\r\n\r\n", 431},
      {"bare line feeds", "GET /v1/status HTTP/1.1\nHost: t\n\n", 400},
      {"equal duplicate lengths",
       "POST /v1/signin HTTP/1.1\r\nHost: t\r\nContent-Length: 14\r\nContent-Length: 14\r\n\r\n" +
           body,
       200},
      {"a chunked body",
       "POST /v1/signin HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n5\r\n{\"nam\r\n"
       "9\r\ne\":\"Ana\"}\r\n0\r\n\r\n",
       200},
  };
  std::string seen;
  for (const Case& c : cases) {
    // EXPECT is used and not ASSERT, so one wrong status doesn't hide the later cases and the
    // figure lists all of them.
    RawResponse r = Exchange(s.port, c.request, "127.0.3.1");
    seen += std::string(c.what) + " " + std::to_string(r.status) + "; ";
    EXPECT_EQ(r.status, c.status) << c.what;
  }
  Figure(seen);
}

TEST(ServerHardening, NamesAreCleanedOfInvisibleAndDirectionCharacters) {
  ServerProcess s;
  ASSERT_GT(s.port, 0);
  // Unwanted characters are removed, not replaced: "Bo" and "b" around a line separator become
  // "Bob". A name with nothing visible left is refused. U+3164 and U+115F count as letters in
  // Unicode although they show as blank, so a check by letter category would let them in. "Zoë"
  // makes sure ordinary letters beyond ASCII are kept.
  struct Case {
    const char* name;
    const char* stored;  // null: refused
  } cases[] = {
      {"A\u200Bna", "Ana"},      {"\u202Eana", "ana"},
      {"Bo\u2028b", "Bob"},      {"\u200B\u200C\u200D\u2060", nullptr},
      {"\u3164\u115F", nullptr}, {" \u00A0 ", nullptr},
      {"\u2066\u2069", nullptr}, {"Zoë", "Zoë"},
  };
  int refused = 0, cleaned = 0;
  for (const Case& c : cases) {
    RawResponse r = Exchange(s.port, Post("/v1/signin", Sign(c.name)));
    if (!c.stored) {
      EXPECT_EQ(r.status, 400) << c.name;
      refused += r.status == 400;
      continue;
    }
    ASSERT_EQ(r.status, 200) << c.name;
    // The name is taken from the sign-in's own answer, so the cleaning must already have happened
    // by the time the player is reported back.
    const std::string got = json::parse(r.body)["player"]["name"].get<std::string>();
    EXPECT_EQ(got, c.stored);
    cleaned += got == c.stored;
  }
  Figure("names: " + std::to_string(refused) + " of 4 invisible ones refused, " +
         std::to_string(cleaned) + " of 4 stored clean");
}

}  // namespace
}  // namespace tl::test
