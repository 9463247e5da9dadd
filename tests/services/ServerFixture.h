#pragma once
// A services server in-process on a free loopback port with a temporary
// database, and an HTTP client for it.
#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "../unit/TestSupport.h"
#include "platform/MainLoopQueue.h"
#include "server/ServicesServer.h"

namespace tl::test {

// Runs the main loop's queue until `done` or `seconds` of wall time; returns
// `done()`.
template <class F>
bool PumpUntil(MainLoopQueue& q, F done, double seconds = 10) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done() && std::chrono::steady_clock::now() < end) {
    q.WaitIdle(0.05);
    q.Drain();
  }
  return done();
}

struct ServerFixture {
  TempDir dir;
  std::unique_ptr<server::ServicesServer> server;
  std::thread loop;

  explicit ServerFixture(double couponBurst = 1000,
                         const std::function<void(server::ServerOptions&)>& tweak = {})
      : ServerFixture(std::string(), couponBurst, tweak) {}
  // On `store` (a file or a PostgreSQL URI), or a new file when empty.
  explicit ServerFixture(const std::string& store, double couponBurst = 1000,
                         const std::function<void(server::ServerOptions&)>& tweak = {}) {
    server::ServerOptions o;
    o.dbPath = store.empty() ? dir.str() + "/server.sqlite3" : store;
    o.port = 0;
    o.threads = 64;
    o.coupons.perAddress.burst = couponBurst;
    o.coupons.perGroup.burst = couponBurst;
    o.coupons.server.burst = couponBurst * 10;
    o.signIns.perGroup.burst = 1000;
    o.signIns.server.burst = 10000;
    if (tweak) tweak(o);
    server = std::make_unique<server::ServicesServer>(o);
    std::string err;
    if (!server->Bind(&err)) throw std::runtime_error(err);
    loop = std::thread([this] { server->Run(); });
  }
  ~ServerFixture() {
    server->Stop();
    loop.join();
  }
  int port() const { return server->port(); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port()); }
  httplib::Client Client() const {
    httplib::Client c("127.0.0.1", port());
    c.set_connection_timeout(5, 0);
    c.set_read_timeout(10, 0);
    return c;
  }
  // Signs a new player in over HTTP; returns the token.
  std::string SignIn(const std::string& name) {
    auto res = Client().Post("/v1/signin", "{\"name\":\"" + name + "\"}", "application/json");
    if (!res || res->status != 200) return "";
    return nlohmann::json::parse(res->body)["token"].get<std::string>();
  }
  static httplib::Headers Bearer(const std::string& token) {
    return {{"Authorization", "Bearer " + token}};
  }
  httplib::Result SpendCoupon(const std::string& body) {
    return Client().Post("/Velmora/SpendCoupon.php", body, "application/x-www-form-urlencoded");
  }
};

}  // namespace tl::test
