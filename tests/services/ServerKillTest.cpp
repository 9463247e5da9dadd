// A tidelorn-server killed with SIGKILL while coupons are being spent loses
// no answered spend and never pays a coupon more often than its uses.
#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "../unit/TestSupport.h"
#include "services/ServicesCore.h"

namespace tl::test {
namespace {

constexpr int kCoupons = 40, kUses = 5;

pid_t StartServer(const std::string& db, const std::string& portFile) {
  pid_t pid = fork();
  if (pid == 0) {
    execl(TIDELORN_SERVER_BINARY, TIDELORN_SERVER_BINARY, "serve", "--db", db.c_str(), "--listen",
          "127.0.0.1:0", "--port-file", portFile.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

int WaitForPort(const std::string& portFile) {
  for (int i = 0; i < 400; ++i) {
    std::string text = ReadFileBytes(portFile);
    if (!text.empty()) return std::stoi(text);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

TEST(ServerKill, AnsweredSpendsSurviveAndNoCouponPaysTooOften) {
  TempDir dir;
  const std::string db = dir.str() + "/server.sqlite3", portFile = dir.str() + "/port";
  {
    services::ServicesCore core(db, 1);
    for (int i = 0; i < kCoupons; ++i) core.AddCoupon(10000000 + i, 100 + i, kUses);
  }
  pid_t pid = StartServer(db, portFile);
  ASSERT_GT(pid, 0);
  const int port = WaitForPort(portFile);
  ASSERT_GT(port, 0);

  std::mutex mu;
  std::map<int, int> answered;  // coupon -> spends answered with its payment
  std::atomic<bool> stop{false};
  std::atomic<int> total{0};
  std::vector<std::thread> clients;
  for (int t = 0; t < 16; ++t)
    clients.emplace_back([&, t] {
      httplib::Client c("127.0.0.1", port);
      c.set_read_timeout(5, 0);
      // Each client walks the coupons from its own start, so many spend the
      // same coupon at once; a coupon that answers 0 is used up.
      for (int i = 0; !stop && i < kCoupons * kUses; ++i) {
        int n = (t * 7 + i / kUses) % kCoupons;
        auto r = c.Post("/Velmora/SpendCoupon.php", "num=" + std::to_string(10000000 + n),
                        "application/x-www-form-urlencoded");
        if (!r) return;  // the server is gone
        if (r->status == 200 && r->body == std::to_string(100 + n)) {
          std::lock_guard<std::mutex> lock(mu);
          ++answered[n];
          ++total;
        }
      }
    });
  // Kill it in the middle of the spending.
  while (total < kCoupons * kUses / 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  stop = true;
  for (auto& t : clients) t.join();
  ASSERT_TRUE(WIFSIGNALED(status));

  // After a restart the store has every answered spend, and no more than
  // each coupon's uses.
  std::remove(portFile.c_str());
  pid = StartServer(db, portFile);
  ASSERT_GT(WaitForPort(portFile), 0);
  kill(pid, SIGTERM);
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  services::ServicesCore core(db, 1);
  auto coupons = core.Coupons();
  ASSERT_EQ(coupons.size(), static_cast<size_t>(kCoupons));
  for (const services::Coupon& c : coupons) {
    const int n = c.number - 10000000;
    EXPECT_LE(c.spent, kUses) << n;
    EXPECT_EQ(c.spent + c.usesLeft, kUses) << n;
    EXPECT_GE(c.spent, answered[n]) << n;
  }
}

}  // namespace
}  // namespace tl::test
