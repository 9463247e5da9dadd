// The game's remote services keep the player's account: a server that does
// not know the kept token, one that answers a malformed token, and sign-ins
// started at once on a first run.
#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/services/RemoteGameServices.h"

namespace tl::test {
namespace {

struct AccountFixture : ::testing::Test {
  TempDir data;
  MainLoopQueue q;
  CurlHttpClient http{q};
  std::string tokenPath = data.str() + "/services.token";

  std::unique_ptr<RemoteGameServices> Client(const std::string& url) {
    auto c = std::make_unique<RemoteGameServices>(q, http, url, tokenPath, "Ana");
    c->Initialize({});
    c->Activate();
    return c;
  }
  // Starts `n` sign-ins at once; how many succeeded.
  int SignIn(GameServices& c, int n = 1) {
    int answered = 0, ok = 0;
    for (int i = 0; i < n; ++i)
      c.SignIn([&](bool b) {
        ++answered;
        ok += b;
      });
    PumpUntil(q, [&] { return answered == n; });
    return ok;
  }
};

TEST_F(AccountFixture, AServerThatDoesNotKnowTheTokenLeavesTheTokenFileAsItIs) {
  ServerFixture s;
  // A token of this server's shape that it has never issued: as after a
  // restart on the wrong database.
  ASSERT_TRUE(TokenFile(tokenPath, s.url()).Save(std::string(32, 'a')));
  const std::string before = ReadFileBytes(tokenPath);
  auto c = Client(s.url());
  EXPECT_EQ(SignIn(*c), 0);
  EXPECT_FALSE(c->IsSignedIn());
  EXPECT_EQ(ReadFileBytes(tokenPath), before);
  EXPECT_FALSE(s.server->core().Authenticate(std::string(32, 'a')));
  // Nothing was created on the server either: the next account is the first.
  EXPECT_EQ(s.server->core().SignIn("Bo").account.id, 1);
}

TEST_F(AccountFixture, OnlyATokenOfTheServersShapeIsKept) {
  // A hostile server answers sign-ins with tokens that are not tokens.
  httplib::Server evil;
  std::string next;
  evil.Post("/v1/signin", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(
        nlohmann::json{{"token", next}, {"player", {{"id", 1}, {"name", "Ana"}}}}.dump(),
        "application/json");
  });
  const int port = evil.bind_to_any_port("127.0.0.1");
  std::thread loop([&] { evil.listen_after_bind(); });
  const std::string url = "http://127.0.0.1:" + std::to_string(port);
  for (std::string bad :
       {std::string("0123456789abcdef0123456789abcdef\r\nX-Evil: 1"), std::string(40, 'a'),
        std::string("ABCDEF0123456789ABCDEF0123456789"), std::string(200000, 'f')}) {
    next = bad;
    auto c = Client(url);
    EXPECT_EQ(SignIn(*c), 0) << bad.substr(0, 40);
    EXPECT_FALSE(std::filesystem::exists(tokenPath)) << bad.substr(0, 40);
  }
  next = "0123456789abcdef0123456789abcdef";
  auto c = Client(url);
  EXPECT_EQ(SignIn(*c), 1);
  EXPECT_TRUE(std::filesystem::exists(tokenPath));
  evil.stop();
  loop.join();
}

TEST_F(AccountFixture, SignInsStartedAtOnceMakeOneAccount) {
  ServerFixture s;
  auto c = Client(s.url());
  EXPECT_EQ(SignIn(*c, 3), 3);
  // The next account made is the second one.
  EXPECT_EQ(s.server->core().SignIn("Bo").account.id, 2);
}

}  // namespace
}  // namespace tl::test
