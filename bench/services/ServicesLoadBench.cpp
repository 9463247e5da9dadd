// Load on tidelorn-server's routes over loopback: leaderboard reads and
// durable coupon spends from 64 keep-alive connections, beside a bare
// cpp-httplib handler that answers a constant, measured in the same run.
// Prints requests per second, median and p99 latency and failed requests,
// and the leaderboard's share of the bare handler's throughput.
// Usage: tidelorn_services_bench [SECONDS_PER_ROUND] [CONNECTIONS]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/ServicesServer.h"
#include "services/ServiceRules.h"
#include "services/postgres/PostgresSql.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Round {
  double seconds = 0;
  long requests = 0, failures = 0;
  std::vector<double> latencyMs;
  double PerSecond() const { return static_cast<double>(requests) / seconds; }
  double Percentile(double p) const {
    if (latencyMs.empty()) return 0;
    std::vector<double> v = latencyMs;
    size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1)));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(i), v.end());
    return v[i];
  }
};

// `connections` clients, each on its own keep-alive connection to one of
// `ports` in turn, send `request(client, n)` (n: the connection's number)
// back to back for `seconds`.
template <class Send>
Round Load(const std::vector<int>& ports, int connections, double seconds, Send request) {
  std::vector<std::thread> threads;
  std::vector<Round> parts(static_cast<size_t>(connections));
  std::atomic<bool> go{false};
  Clock::time_point end;
  for (int c = 0; c < connections; ++c)
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", ports[static_cast<size_t>(c) % ports.size()]);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_read_timeout(10, 0);
      Round& r = parts[static_cast<size_t>(c)];
      r.latencyMs.reserve(1 << 16);
      while (!go) std::this_thread::yield();
      while (Clock::now() < end) {
        auto t0 = Clock::now();
        bool ok = request(client, c);
        r.latencyMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        ++r.requests;
        r.failures += !ok;
      }
    });
  auto start = Clock::now();
  end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  go = true;
  for (auto& t : threads) t.join();
  Round all;
  all.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  for (Round& r : parts) {
    all.requests += r.requests;
    all.failures += r.failures;
    all.latencyMs.insert(all.latencyMs.end(), r.latencyMs.begin(), r.latencyMs.end());
  }
  return all;
}

void Print(const char* what, const Round& r) {
  std::printf("%-28s %9.0f req/s  median %6.2f ms  p99 %6.2f ms  failed %ld of %ld\n", what,
              r.PerSecond(), r.Percentile(0.5), r.Percentile(0.99), r.failures, r.requests);
}

// A server on `store`, serving until destroyed.
struct Instance {
  Instance(const std::string& store, int connections) {
    tl::server::ServerOptions o;
    o.dbPath = store;
    o.port = 0;
    o.threads = connections;
    // Each connection is a player of its own behind the proxy, spending
    // coupons that pay: every spend reserves a failed guess first and gives
    // it back. The service's budget is shared by all, and would turn most
    // of them away while their spends are under way.
    o.http.trustForwardedFor = true;
    o.coupons.server.burst = 1e9;
    server = std::make_unique<tl::server::ServicesServer>(o);
    std::string err;
    if (!server->Bind(&err)) throw std::runtime_error(err);
    loop = std::thread([this] { server->Run(); });
  }
  ~Instance() {
    server->Stop();
    loop.join();
  }
  std::unique_ptr<tl::server::ServicesServer> server;
  std::thread loop;
};

// A board of 2000 players, one hot coupon and one coupon per connection,
// with uses for the whole run; the token of a player in the middle.
std::string Seed(tl::services::ServicesCore& core, int connections) {
  std::mt19937 rng(7);
  std::string token;
  for (int i = 0; i < 2000; ++i) {
    auto a = core.SignIn("Player " + std::to_string(i));
    core.ReportScore(a.account.id, tl::services::kFishLevelBoard, 2 + static_cast<int>(rng() % 78));
    if (i == 1000) token = a.token;
  }
  core.AddCoupon(12345678, 5000, 1000000000);
  for (int c = 0; c < connections; ++c) core.AddCoupon(20000000 + c, 5000, 1000000000);
  return token;
}

struct StoreRounds {
  Round board, hotSpend, spreadSpend;
};

// The three rounds on the servers listening on `ports`, one store.
StoreRounds RunStore(const char* label, const char* boardLabel, const std::vector<int>& ports,
                     int connections, double seconds, const std::string& token) {
  const httplib::Headers auth = {{"Authorization", "Bearer " + token}};
  StoreRounds r;
  std::string what = std::string(boardLabel) + ": leaderboard read (top 10)";
  r.board = Load({ports[0]}, connections, seconds, [&auth](httplib::Client& c, int) {
    auto res = c.Get("/v1/leaderboards/leaderboard_fish_level?top=10", auth);
    return res && res->status == 200;
  });
  Print(what.c_str(), r.board);
  auto spend = [](httplib::Client& c, int n, int number) {
    const httplib::Headers from = {{"X-Forwarded-For", "10." + std::to_string(n) + ".0.1"}};
    auto res = c.Post("/Velmora/SpendCoupon.php", from, "num=" + std::to_string(number),
                      "application/x-www-form-urlencoded");
    return res && res->status == 200 && res->body == "5000";
  };
  what = std::string(label) + ": coupon spend, one coupon";
  r.hotSpend = Load(ports, connections, seconds,
                    [&spend](httplib::Client& c, int n) { return spend(c, n, 12345678); });
  Print(what.c_str(), r.hotSpend);
  what = std::string(label) + ": coupon spend, own coupons";
  r.spreadSpend = Load(ports, connections, seconds,
                       [&spend](httplib::Client& c, int n) { return spend(c, n, 20000000 + n); });
  Print(what.c_str(), r.spreadSpend);
  return r;
}

long Failures(const StoreRounds& r) {
  return r.board.failures + r.hotSpend.failures + r.spreadSpend.failures;
}

}  // namespace

// Usage: tidelorn_services_bench [SECONDS_PER_ROUND] [CONNECTIONS]. With
// TIDELORN_TEST_PG_URI set (tests/services/with_postgres.sh), the same
// rounds run again on PostgreSQL: the board through one instance, the
// spends through three, side by side with one server on SQLite.
int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  const int connections = argc > 2 ? std::atoi(argv[2]) : 64;
  auto dir = std::filesystem::temp_directory_path() /
             ("tidelorn-load-" + std::to_string(static_cast<long>(getpid())));
  std::filesystem::create_directories(dir);
  tl::services::EnablePostgres();

  // The bare handler, served the same way: a pool of one thread per
  // connection and keep-alive.
  httplib::Server bare;
  bare.new_task_queue = [connections] { return new httplib::ThreadPool(connections); };
  bare.set_keep_alive_max_count(1000000);
  bare.set_tcp_nodelay(true);
  bare.Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("ok", "text/plain");
  });
  int barePort = bare.bind_to_any_port("127.0.0.1");
  std::thread bareLoop([&] { bare.listen_after_bind(); });

  std::printf("services load: %d connections, %.1f s a round, loopback\n", connections, seconds);
  Round b = Load({barePort}, connections, seconds, [](httplib::Client& c, int) {
    auto r = c.Get("/");
    return r && r->status == 200;
  });
  Print("bare handler (constant)", b);
  long failures = b.failures;

  StoreRounds lite;
  {
    Instance one((dir / "load.sqlite3").string(), connections);
    const std::string token = Seed(one.server->core(), connections);
    lite = RunStore("SQLite, 1 server", "SQLite, 1 server", {one.server->port()}, connections,
                    seconds, token);
    failures += Failures(lite);
  }
  std::printf("leaderboard / bare throughput: %.2f (goal: at least 0.50)\n",
              lite.board.PerSecond() / b.PerSecond());

  const char* pg = std::getenv("TIDELORN_TEST_PG_URI");
  if (pg && *pg) {
    Instance first(pg, connections);
    const std::string token = Seed(first.server->core(), connections);
    Instance second(pg, connections), third(pg, connections);
    StoreRounds shared =
        RunStore("PostgreSQL, 3 servers", "PostgreSQL, 1 server",
                 {first.server->port(), second.server->port(), third.server->port()}, connections,
                 seconds, token);
    failures += Failures(shared);
    std::printf("PostgreSQL (1 server) / SQLite leaderboard reads: %.2f (goal: at least 0.50)\n",
                shared.board.PerSecond() / lite.board.PerSecond());
    std::printf("PostgreSQL (3 servers) / SQLite spends, one coupon: %.2f\n",
                shared.hotSpend.PerSecond() / lite.hotSpend.PerSecond());
    std::printf("PostgreSQL (3 servers) / SQLite spends, own coupons: %.2f (goal: at least 2)\n",
                shared.spreadSpend.PerSecond() / lite.spreadSpend.PerSecond());
  }

  bare.stop();
  bareLoop.join();
  std::filesystem::remove_all(dir);
  return failures == 0 ? 0 : 1;
}
