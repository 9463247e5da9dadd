// The game's side of the services: the libcurl client and the remote and
// embedded backends, against a real server on a loopback port.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "ServerFixture.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/services/EmbeddedGameServices.h"
#include "platform/services/HttpCouponService.h"
#include "platform/services/RemoteGameServices.h"

namespace tl::test {
namespace {

// Sends one request and pumps the main loop's queue until its callback has run; the check before
// pumping fails if the answer comes inside Send. The request is taken by value, so a caller can
// change its own copy and send again. With no answer, a default HttpResult is returned.
HttpResult Await(MainLoopQueue& q, HttpClient& http, HttpRequest req) {
  std::optional<HttpResult> got;
  http.Send(std::move(req), [&](const HttpResult& r) { got = r; });
  EXPECT_FALSE(got) << "answered inside the call";
  PumpUntil(
      q, [&] { return got.has_value(); }, 30);
  return got.value_or(HttpResult{});
}

TEST(CurlHttpClient, OnlyHttpsOrLoopbackPlainHttpIsSent) {
  struct Case {
    const char* url;
    bool plainAllowed, want;
  };
  // Plain HTTP passes for the whole 127 block, localhost and the IPv6 loopback. The seventh URL
  // only begins like a loopback address and is really a host name, so it must fail. The flag opens
  // plain HTTP to other hosts but does not admit ftp or file URLs.
  const Case kCases[] = {{"https://example.org/x", false, true},
                         {"http://127.0.0.1:8717/x", false, true},
                         {"http://127.3.4.5/x", false, true},
                         {"http://localhost/x", false, true},
                         {"http://[::1]:80/x", false, true},
                         {"http://example.org/x", false, false},
                         {"http://127.0.0.1.example.org/x", false, false},
                         {"http://example.org/x", true, true},
                         {"ftp://example.org/x", true, false},
                         {"file:///etc/passwd", true, false},
                         {"not a url", true, false}};
  for (const Case& c : kCases)
    EXPECT_EQ(CurlHttpClient::UrlAllowed(c.url, c.plainAllowed, nullptr), c.want) << c.url;
}

TEST(CurlHttpClient, PostsAFormAndHandsTheAnswerToTheMainLoop) {
  ServerFixture s;
  s.server->core().AddCoupon(12345678, 5000, 1);
  MainLoopQueue q;
  CurlHttpClient http(q);
  HttpRequest req;
  req.url = s.url() + "/Velmora/SpendCoupon.php";
  req.contentType = "application/x-www-form-urlencoded";
  req.body = "num=12345678";
  HttpResult r = Await(q, http, req);
  EXPECT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.body, "5000");
  // An error status is a failure, with its status and body kept.
  req.body = "num=x";
  r = Await(q, http, req);
  EXPECT_TRUE(r.transferred);
  EXPECT_EQ(r.status, 400);
  EXPECT_FALSE(r.ok());
}

TEST(CurlHttpClient, ASilentServerEndsInTheTimeOut) {
  // A socket that accepts connections into its backlog and never answers.
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  // The port is left at 0, so bind picks a free one; getsockname below reads it back for the URL.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(fd, 4), 0);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  MainLoopQueue q;
  CurlHttpOptions o;
  o.totalTimeoutSeconds = 1;
  CurlHttpClient http(q, o);
  HttpRequest req;
  req.url = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/";
  HttpResult r = Await(q, http, req);
  EXPECT_FALSE(r.transferred);
  EXPECT_FALSE(r.error.empty());
  close(fd);
}

TEST(CurlHttpClient, ARefusedConnectionAndPlainHttpElsewhereFail) {
  MainLoopQueue q;
  CurlHttpClient http(q);
  ServerFixture s;
  std::string url = s.url();
  HttpRequest req;
  req.url = "http://example.invalid/coupon";
  EXPECT_FALSE(Await(q, http, req).transferred);
  s.server->Stop();
  s.loop.join();
  // Joining makes sure the server's loop has ended before the request. A std::thread can be joined
  // only once, so an empty thread takes its place and leaves s.loop joinable for the fixture's
  // teardown.
  s.loop = std::thread([] {});
  req.url = url + "/v1/status";
  EXPECT_FALSE(Await(q, http, req).transferred);
}

struct RemoteFixture : ::testing::Test {
  ServerFixture s;
  TempDir data;
  MainLoopQueue q;
  CurlHttpClient http{q};
  std::string tokenPath = data.str() + "/services.token";

  // Clients made by one test share tokenPath, so a second one stands for a later run that finds
  // the first one's token.
  std::unique_ptr<RemoteGameServices> Client(const std::string& name) {
    auto c = std::make_unique<RemoteGameServices>(q, http, s.url(), tokenPath, name);
    c->Initialize({});
    c->Activate();
    return c;
  }
  bool SignIn(GameServices& c) {
    std::optional<bool> ok;
    c.SignIn([&](bool b) { ok = b; });
    PumpUntil(q, [&] { return ok.has_value(); });
    return ok.value_or(false);
  }
};

TEST_F(RemoteFixture, TheFirstSignInMakesTheAccountAndKeepsItsTokenOwnerOnly) {
  auto c = Client("Ana");
  EXPECT_FALSE(c->IsSignedIn());
  ASSERT_TRUE(SignIn(*c));
  EXPECT_TRUE(c->IsSignedIn());
  struct stat st {};
  ASSERT_EQ(stat(tokenPath.c_str(), &st), 0);
  // The mask drops the file-type bits and leaves the permissions; 0600 is read and write for the
  // owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // A later run signs in to the same account.
  auto again = Client("Ana");
  ASSERT_TRUE(SignIn(*again));
  std::optional<bool> reported;
  again->ReportScore(33, "leaderboard_fish_level", [&](bool b) { reported = b; });
  PumpUntil(q, [&] { return reported.has_value(); });
  EXPECT_TRUE(reported.value_or(false));
  // The board is read as account 1. Had the second client made a new account, the score would be
  // that account's and own would be false here.
  auto page = s.server->core().Leaderboard(1, "leaderboard_fish_level", 10);
  ASSERT_EQ(page->players, 1);
  EXPECT_TRUE(page->top[0].own);  // account 1, the first sign-in's
}

TEST_F(RemoteFixture, ADownServerFailsTheSignInQuietly) {
  s.server->Stop();
  s.loop.join();
  s.loop = std::thread([] {});
  auto c = Client("Ana");
  EXPECT_FALSE(SignIn(*c));
  EXPECT_FALSE(c->IsSignedIn());
}

// Keeps a copy of the last views it was handed, since the arguments are only references; an empty
// optional means that screen was not shown yet.
class Screens : public GameServicesScreens {
 public:
  void ShowLeaderboard(const LeaderboardView& v) override { board = v; }
  void ShowAchievements(const std::vector<AchievementView>& l) override { achievements = l; }
  std::optional<LeaderboardView> board;
  std::optional<std::vector<AchievementView>> achievements;
};

TEST_F(RemoteFixture, TheScreensGetTheServersBoardAndAchievements) {
  auto c = Client("Ana");
  Screens screens;
  c->SetScreens(&screens);
  ASSERT_TRUE(SignIn(*c));
  // No callback is given and the report is not waited for, so the board shown next must already
  // include the 46 for the checks to pass.
  c->ReportScore(46, "leaderboard_fish_level", nullptr);
  c->ShowLeaderboardUI("leaderboard_fish_level");
  PumpUntil(q, [&] { return screens.board.has_value(); });
  ASSERT_TRUE(screens.board);
  ASSERT_EQ(screens.board->top.size(), 1u);
  EXPECT_EQ(screens.board->top[0].name, "Ana");
  EXPECT_EQ(screens.board->top[0].score, 46);
  ASSERT_TRUE(screens.board->own);
  EXPECT_EQ(screens.board->own->rank, 1);
  c->ShowAchievementsUI();
  PumpUntil(q, [&] { return screens.achievements.has_value(); });
  ASSERT_TRUE(screens.achievements);
  ASSERT_EQ(screens.achievements->size(), 5u);
  // 46 is past the steps at 15, 30 and 45 but not 60, so index 2 is the last one unlocked.
  EXPECT_TRUE((*screens.achievements)[2].unlocked);
  EXPECT_FALSE((*screens.achievements)[3].unlocked);
}

TEST(TokenFile, ATokenIsOnlyReadBackForTheServiceThatIssuedIt) {
  TempDir data;
  const std::string path = data.str() + "/services.token";
  // Both use the same path and differ only in the service address, so b must refuse a file that
  // exists and that a can read.
  TokenFile a(path, "https://a.example"), b(path, "https://b.example");
  EXPECT_FALSE(a.Load());
  ASSERT_TRUE(a.Save("0123456789abcdef0123456789abcdef"));
  EXPECT_EQ(a.Load(), "0123456789abcdef0123456789abcdef");
  EXPECT_FALSE(b.Load());
  EXPECT_FALSE(TokenFile(data.str() + "/missing/t", "x").Save("t"));
}

TEST(EmbeddedGameServices, OneLocalPlayerAcrossRunsAndLocalCoupons) {
  TempDir data;
  MainLoopQueue q;
  const std::string db = data.str() + "/services.sqlite3", token = data.str() + "/t";
  for (int run = 0; run < 2; ++run) {
    EmbeddedGameServices e(q, db, token, "Player");
    EXPECT_FALSE(e.IsSignedIn());
    std::optional<bool> ok;
    e.SignIn([&](bool b) { ok = b; });
    EXPECT_FALSE(ok);  // answered on the main loop
    q.Drain();
    // An empty optional is not equal to false, so this also shows the callback has run in Drain.
    EXPECT_EQ(ok, false);  // not set up yet
    e.Initialize({});
    e.Activate();
    // ok still holds false from the first try, so true can come only from this second callback.
    e.SignIn([&](bool b) { ok = b; });
    q.Drain();
    EXPECT_EQ(ok, true);
  }
  services::ServicesCore core(db);
  EXPECT_TRUE(core.AddCoupon(12345678, 700, 1));
  // This instance is neither set up nor signed in, so spending a local coupon needs neither.
  EmbeddedGameServices e(q, db, token, "Player");
  std::optional<HttpResult> got;
  e.Spend(12345678, [&](const HttpResult& r) { got = r; });
  q.Drain();
  ASSERT_TRUE(got);
  EXPECT_TRUE(got->ok());
  EXPECT_EQ(got->body, "700");
}

}  // namespace
}  // namespace tl::test
