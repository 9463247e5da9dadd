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
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "server/ServicesServer.h"
#include "services/ServiceRules.h"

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

// `connections` clients, each on its own keep-alive connection, send
// `request` back to back for `seconds`.
template <class Send>
Round Load(int port, int connections, double seconds, Send request) {
  std::vector<std::thread> threads;
  std::vector<Round> parts(static_cast<size_t>(connections));
  std::atomic<bool> go{false};
  Clock::time_point end;
  for (int c = 0; c < connections; ++c)
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_read_timeout(10, 0);
      Round& r = parts[static_cast<size_t>(c)];
      r.latencyMs.reserve(1 << 16);
      while (!go) std::this_thread::yield();
      while (Clock::now() < end) {
        auto t0 = Clock::now();
        bool ok = request(client);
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

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
  const int connections = argc > 2 ? std::atoi(argv[2]) : 64;
  auto dir = std::filesystem::temp_directory_path() /
             ("tidelorn-load-" + std::to_string(static_cast<long>(getpid())));
  std::filesystem::create_directories(dir);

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

  tl::server::ServerOptions o;
  o.dbPath = (dir / "load.sqlite3").string();
  o.port = 0;
  o.threads = connections;
  // Every client speaks from 127.0.0.1 and spends a coupon that pays: the
  // failed-guess budgets would turn most of them away while their spends
  // are under way (an attempt is reserved until it has paid).
  for (auto* rule : {&o.coupons.perAddress, &o.coupons.perGroup, &o.coupons.server})
    rule->burst = 1e9;
  tl::server::ServicesServer server(o);
  std::string err;
  if (!server.Bind(&err)) {
    std::fprintf(stderr, "%s\n", err.c_str());
    return 1;
  }
  std::thread loop([&] { server.Run(); });

  // A board of 2000 players, and a coupon with uses for the whole run.
  std::mt19937 rng(7);
  std::string token;
  for (int i = 0; i < 2000; ++i) {
    auto a = server.core().SignIn("Player " + std::to_string(i));
    server.core().ReportScore(a.account.id, tl::services::kFishLevelBoard,
                              2 + static_cast<int>(rng() % 78));
    if (i == 1000) token = a.token;
  }
  server.core().AddCoupon(12345678, 5000, 1000000000);
  const httplib::Headers auth = {{"Authorization", "Bearer " + token}};

  std::printf("services load: %d connections, %.1f s a round, loopback\n", connections, seconds);
  Round b = Load(barePort, connections, seconds, [](httplib::Client& c) {
    auto r = c.Get("/");
    return r && r->status == 200;
  });
  Print("bare handler (constant)", b);
  Round lb = Load(server.port(), connections, seconds, [&auth](httplib::Client& c) {
    auto r = c.Get("/v1/leaderboards/leaderboard_fish_level?top=10", auth);
    return r && r->status == 200;
  });
  Print("leaderboard read (top 10)", lb);
  Round sp = Load(server.port(), connections, seconds, [](httplib::Client& c) {
    auto r =
        c.Post("/Velmora/SpendCoupon.php", "num=12345678", "application/x-www-form-urlencoded");
    return r && r->status == 200 && r->body == "5000";
  });
  Print("coupon spend (durable)", sp);
  std::printf("leaderboard / bare throughput: %.2f (goal: at least 0.50)\n",
              lb.PerSecond() / b.PerSecond());

  server.Stop();
  loop.join();
  bare.stop();
  bareLoop.join();
  std::filesystem::remove_all(dir);
  return (b.failures + lb.failures + sp.failures) == 0 ? 0 : 1;
}
