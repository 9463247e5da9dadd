// tidelorn-server's routes over real HTTP on a loopback port.
#include <gtest/gtest.h>

#include <atomic>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "ServerFixture.h"
#include "ServerProcess.h"
#include "TestStores.h"
#include "server/ServicesHttp.h"
#include "services/Base64.h"
#include "services/ServiceRules.h"

namespace tl::test {
namespace {

using nlohmann::json;

const char kScores[] = "/v1/leaderboards/leaderboard_fish_level/scores";
const char kBoard[] = "/v1/leaderboards/leaderboard_fish_level";

// Every route on each store.
struct ServerHttp : StoreTest {};
TL_STORE_SUITE(ServerHttp);

// Posts a score report and returns the HTTP status, or -1 when no response came back at all. No
// expectation here uses -1, so a lost connection shows up as a failed comparison rather than a
// null dereference.
int Report(httplib::Client& c, const std::string& token, const std::string& body) {
  auto r = c.Post(kScores, ServerFixture::Bearer(token), body, "application/json");
  return r ? r->status : -1;
}

TEST_P(ServerHttp, EveryAccountRouteNeedsTheCallersToken) {
  ServerFixture s(store->uri());
  httplib::Client c = s.Client();
  std::string ana = s.SignIn("Ana");
  // The token is indexed just below, so an empty one from a failed sign-in must stop the test
  // here.
  ASSERT_FALSE(ana.empty());
  std::string wrong = ana;
  // Changes one character and keeps the length, so the token still looks well formed: a '0'
  // becomes '1' and anything else becomes '0', which guarantees a difference.
  wrong[5] = wrong[5] == '0' ? '1' : '0';
  for (const char* path : {"/v1/me", kBoard, "/v1/achievements"}) {
    EXPECT_EQ(c.Get(path)->status, 401) << path;
    EXPECT_EQ(c.Get(path, ServerFixture::Bearer(wrong))->status, 401) << path;
    EXPECT_EQ(c.Get(path, {{"Authorization", ana}})->status, 401) << path;  // no scheme
    EXPECT_EQ(c.Get(path, ServerFixture::Bearer(ana))->status, 200) << path;
  }
  EXPECT_EQ(Report(c, wrong, R"({"score":30})"), 401);
  EXPECT_EQ(Report(c, "", R"({"score":30})"), 401);
  auto me = c.Get("/v1/me", ServerFixture::Bearer(ana));
  EXPECT_EQ(json::parse(me->body)["player"]["name"], "Ana");
}

TEST_P(ServerHttp, OneAccountCannotTouchAnothers) {
  ServerFixture s(store->uri());
  httplib::Client c = s.Client();
  std::string ana = s.SignIn("Ana"), bo = s.SignIn("Bo");
  // Bo starts at 20, below Ana's 60, and his later 70 must move his own row past hers. Were that
  // 70 credited to Ana, she would read 70 and he would stay at 20.
  EXPECT_EQ(Report(c, ana, R"({"score":60})"), 200);
  EXPECT_EQ(Report(c, bo, R"({"score":20})"), 200);
  // Nothing a client sends names an account: an id in the body is ignored.
  EXPECT_EQ(Report(c, bo, R"({"score":70,"account":1,"id":1})"), 200);
  json a = json::parse(c.Get(kBoard, ServerFixture::Bearer(ana))->body);
  json b = json::parse(c.Get(kBoard, ServerFixture::Bearer(bo))->body);
  EXPECT_EQ(a["own"]["score"], 60);
  EXPECT_EQ(a["own"]["rank"], 2);
  EXPECT_EQ(b["own"]["score"], 70);
  EXPECT_EQ(b["own"]["rank"], 1);
  json achA = json::parse(c.Get("/v1/achievements", ServerFixture::Bearer(ana))->body);
  int unlocked = 0;
  for (const json& x : achA["achievements"]) unlocked += x["unlocked"].get<bool>();
  EXPECT_EQ(unlocked, 4);  // 15, 30, 45, 60 by Ana's own score
}

TEST_P(ServerHttp, EachReadShowsTheBoardAfterTheLastChangeWithTheCallersOwnRow) {
  ServerFixture s(store->uri());
  httplib::Client c = s.Client();
  std::string ana = s.SignIn("Ana"), bo = s.SignIn("Bo");
  Report(c, ana, R"({"score":40})");
  Report(c, bo, R"({"score":30})");
  auto page = [&](const std::string& token) {
    return json::parse(c.Get(std::string(kBoard) + "?top=5", ServerFixture::Bearer(token))->body);
  };
  json a = page(ana), b = page(bo);
  EXPECT_EQ(a["top"][0]["name"], "Ana");
  // Both callers get the same order, 40 before 30; only the own flag depends on whose token asked.
  EXPECT_TRUE(a["top"][0]["own"].get<bool>());
  EXPECT_FALSE(a["top"][1]["own"].get<bool>());
  EXPECT_FALSE(b["top"][0]["own"].get<bool>());
  EXPECT_TRUE(b["top"][1]["own"].get<bool>());
  Report(c, bo, R"({"score":50})");
  b = page(bo);
  EXPECT_EQ(b["top"][0]["name"], "Bo");
  EXPECT_EQ(b["top"][0]["score"], 50);
  EXPECT_TRUE(b["top"][0]["own"].get<bool>());
  EXPECT_EQ(b["own"]["rank"], 1);
  EXPECT_EQ(page(ana)["own"]["rank"], 2);
  EXPECT_EQ(
      json::parse(c.Get(std::string(kBoard) + "?top=1", ServerFixture::Bearer(ana))->body)["top"]
          .size(),
      1u);
}

TEST_P(ServerHttp, MalformedRequestsAnswer400AndChangeNothing) {
  ServerFixture s(store->uri());
  httplib::Client c = s.Client();
  std::string ana = s.SignIn("Ana");
  // Scores arrive as text, a fraction and a boolean. 1 and 80 are proper integers and are still
  // refused, and the last number does not fit in 64 bits.
  for (const char* body :
       {"", "{", "[]", R"({"score":"30"})", R"({"score":30.5})", R"({"score":true})",
        R"({"score":1})", R"({"score":80})", R"({"score":99999999999999999999})"})
    EXPECT_EQ(Report(c, ana, body), 400) << body;
  json page = json::parse(c.Get(kBoard, ServerFixture::Bearer(ana))->body);
  // A null own row means the caller has no score on the board, so none of the refused reports was
  // recorded.
  EXPECT_TRUE(page["own"].is_null());
  // The 0xff byte is not valid UTF-8; it needs an ordinary literal, because a raw string would
  // keep the escape as text. The last name is 26 letters long.
  for (const char* body : {"", "{}", R"({"name":5})", R"({"name":""})", "{\"name\":\"\xff\"}",
                           R"({"name":"abcdefghijklmnopqrstuvwxyz"})"})
    EXPECT_EQ(c.Post("/v1/signin", body, "application/json")->status, 400) << body;
  EXPECT_EQ(c.Get("/v1/leaderboards/leaderboard_other", ServerFixture::Bearer(ana))->status, 404);
  EXPECT_EQ(c.Get(std::string(kBoard) + "?top=0", ServerFixture::Bearer(ana))->status, 400);
}

TEST_P(ServerHttp, BodiesOverTheCapAreRefused) {
  ServerFixture s(store->uri());
  httplib::Client c = s.Client();
  std::string big = "{\"name\":\"" + std::string(5000, 'a') + "\"}";
  auto r = c.Post("/v1/signin", big, "application/json");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 413);
  s.server->core().AddCoupon(12345678, 5000, 1);
  // The body opens with a good number, yet the coupon below keeps its one use. A second field
  // would earn a 400 from the form parser, so the 413 shows the cap acts first.
  r = s.SpendCoupon("num=12345678&" + std::string(5000, 'x'));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 413);
  EXPECT_EQ(s.server->core().Coupons()[0].usesLeft, 1);
}

TEST_P(ServerHttp, SavedGamesAreTheCallersOwnAndTakeTheLargerCap) {
  ServerFixture s(store->uri());
  httplib::Client c = s.Client();
  std::string ana = s.SignIn("Ana"), bo = s.SignIn("Bo");
  auto post = [&](const std::string& token, const std::string& path, const std::string& body) {
    auto r = c.Post(path, ServerFixture::Bearer(token), body, "application/json");
    return r ? r->status : -1;
  };
  EXPECT_EQ(c.Get("/v1/savedgames")->status, 401);
  EXPECT_EQ(post("", "/v1/savedgames/a/open", "{}"), 401);
  auto opened =
      c.Post("/v1/savedgames/a/open", ServerFixture::Bearer(ana), "{}", "application/json");
  ASSERT_EQ(opened->status, 200);
  // Commits send this version back. The two refused ones below do not use it up, since the third,
  // with the same version, is accepted.
  int64_t version = json::parse(opened->body)["slot"]["version"].get<int64_t>();
  // The largest data the store keeps goes through; one byte more is refused.
  auto commit = [&](const std::string& token, size_t bytes, const std::string& data64 = "") {
    // A non-empty data64 is sent as it stands, which lets a caller pass text that is not Base64;
    // otherwise bytes sets how much filler is encoded.
    json body{{"version", version},
              {"description", "d"},
              {"playedMs", 5},
              {"data", data64.empty() ? services::Base64Encode(std::string(bytes, 'x')) : data64}};
    return post(token, "/v1/savedgames/a/commit", body.dump());
  };
  EXPECT_EQ(commit(ana, services::kMaxSavedGameBytes + 1), 400);
  EXPECT_EQ(commit(ana, 0, "not base64!"), 400);
  EXPECT_EQ(commit(ana, services::kMaxSavedGameBytes), 200);
  // Blanks alone are not JSON and would earn a 400 once parsed, so the 413 shows that the body's
  // length is checked before its contents.
  EXPECT_EQ(
      post(ana, "/v1/savedgames/a/commit", std::string(services::kMaxSavedGameBodyBytes + 1, ' ')),
      413);
  for (const char* body : {"{}", R"({"version":1,"description":"d","playedMs":-1,"data":""})",
                           R"({"version":"1","description":"d","playedMs":1,"data":""})"})
    EXPECT_EQ(post(ana, "/v1/savedgames/a/commit", body), 400) << body;
  // Bo sees none of Ana's slots, and his calls on her slot's name touch his own.
  EXPECT_EQ(json::parse(c.Get("/v1/savedgames", ServerFixture::Bearer(bo))->body)["slots"].size(),
            0u);
  EXPECT_EQ(c.Get("/v1/savedgames/a", ServerFixture::Bearer(bo))->status, 404);
  // Bo sends the version Ana was given, but slots are looked up under the caller's account, where
  // he has no slot of that name.
  EXPECT_EQ(commit(bo, 1), 404);
  EXPECT_EQ(post(bo, "/v1/savedgames/a/delete", "{}"), 404);
  auto read = c.Get("/v1/savedgames/a", ServerFixture::Bearer(ana));
  ASSERT_EQ(read->status, 200);
  EXPECT_EQ(services::Base64Decode(json::parse(read->body)["data"].get<std::string>())->size(),
            services::kMaxSavedGameBytes);
  EXPECT_EQ(post(ana, "/v1/savedgames/a/delete", "{}"), 200);
  EXPECT_EQ(c.Get("/v1/savedgames/a", ServerFixture::Bearer(ana))->status, 404);
  // Other routes keep the small cap.
  EXPECT_EQ(post(ana, kScores, "{\"score\":30," + std::string(5000, ' ') + "}"), 413);
}

TEST(CouponForm, IsParsedStrictly) {
  struct Case {
    const char* body;
    std::optional<int32_t> want;
  };
  // %2B decodes to a plus sign, so that body reads as +12, while a bare + stands for a space in
  // form encoding and is refused. 99999999999 is past the int32_t maximum of 2147483647, and %zz
  // and %3 are broken escapes.
  const Case kCases[] = {{"num=12345678", 12345678},
                         {"num=-1234567", -1234567},
                         {"num=%2B12", 12},
                         {"num=", {}},
                         {"num=abc", {}},
                         {"num=1&num=2", {}},
                         {"x=1", {}},
                         {"num=1&x=2", {}},
                         {"num=99999999999", {}},
                         {"num=%zz", {}},
                         {"num=%3", {}},
                         {"num=1+", {}},
                         {"", {}}};
  // An empty optional equals only another empty one, so a refused body wrongly parsed as 0 would
  // not pass.
  for (const Case& c : kCases) EXPECT_EQ(server::ParseCouponForm(c.body), c.want) << c.body;
}

TEST_P(ServerHttp, CouponsAnswerOneIntegerAndMalformedOnes400) {
  ServerFixture s(store->uri());
  s.server->core().AddCoupon(12345678, 5000, 1);
  s.server->core().AddCoupon(-1234567, -40, 1);
  auto r = s.SpendCoupon("num=12345678");
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, "5000");
  EXPECT_EQ(s.SpendCoupon("num=12345678")->body, "0");  // used up
  EXPECT_EQ(s.SpendCoupon("num=-1234567")->body, "-40");
  EXPECT_EQ(s.SpendCoupon("num=11111111")->body, "0");  // unknown
  EXPECT_EQ(s.SpendCoupon("num=12x")->status, 400);
  httplib::Client c = s.Client();
  EXPECT_EQ(c.Post("/Velmora/SpendCoupon.php", "num=1", "text/plain")->status, 400);
}

TEST_P(ServerHttp, FiftyClientsAtOnceSpendASingleUseCouponOnce) {
  ServerFixture s(store->uri());
  s.server->core().AddCoupon(12345678, 5000, 1);
  // Atomic because fifty threads add to them at once. A missing response, another status or
  // another body counts as other, so the three sum to 50.
  std::atomic<int> paid{0}, zero{0}, other{0};
  std::vector<std::thread> clients;
  std::atomic<bool> go{false};
  for (int i = 0; i < 50; ++i)
    clients.emplace_back([&] {
      // A client per thread gives each request its own connection; the spin on go then holds the
      // posts back until all the threads exist.
      httplib::Client c = s.Client();
      while (!go) std::this_thread::yield();
      auto r =
          c.Post("/Velmora/SpendCoupon.php", "num=12345678", "application/x-www-form-urlencoded");
      if (r && r->status == 200 && r->body == "5000")
        ++paid;
      else if (r && r->status == 200 && r->body == "0")
        ++zero;
      else
        ++other;
    });
  go = true;
  // The threads hold references to the locals above, so they must be joined before the counts are
  // read or the test returns.
  for (auto& t : clients) t.join();
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(zero, 49);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(s.server->core().Coupons()[0].spent, 1);
}

TEST_P(ServerHttp, FailedCouponsAreRateLimitedPerClient) {
  // The second argument is the number of failed coupons a client may send before it is limited,
  // which the loop uses up with the unknown numbers 0 to 9.
  ServerFixture s(store->uri(), 10);
  s.server->core().AddCoupon(12345678, 5000, 1);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(s.SpendCoupon("num=" + std::to_string(i))->body, "0");
  // Limited now: even a good number is refused without being spent, and a
  // malformed one is refused before it is read.
  EXPECT_EQ(s.SpendCoupon("num=12345678")->status, 429);
  EXPECT_EQ(s.SpendCoupon("num=zz")->status, 429);
  EXPECT_EQ(s.server->core().Coupons()[0].usesLeft, 1);
  // The other routes are not limited.
  EXPECT_FALSE(s.SignIn("Ana").empty());
}

TEST(ServerHttp, NamesOfOlderAccountsAreShownCleaned) {
  ServerFixture s;
  // Made before sign-in cleaned names: a right-to-left override and a line
  // separator, and a name of nothing visible.
  auto odd = s.server->core().SignIn("\u202Eana\u2028");
  auto blank = s.server->core().SignIn("\u200B");
  // The scores 40 and 30 fix the order of the rows, so index 0 below is the odd name and index 1
  // the blank one.
  s.server->core().ReportScore(odd.account.id, services::kFishLevelBoard, 40);
  s.server->core().ReportScore(blank.account.id, services::kFishLevelBoard, 30);
  httplib::Client c = s.Client();
  json page = json::parse(c.Get(kBoard, ServerFixture::Bearer(odd.token))->body);
  EXPECT_EQ(page["top"][0]["name"], "ana");
  EXPECT_EQ(page["top"][1]["name"], "Player");
  EXPECT_EQ(json::parse(c.Get("/v1/me", ServerFixture::Bearer(odd.token))->body)["player"]["name"],
            "ana");
}

// The front's deadlines, shortened: a head or body that does not arrive in
// time is answered 408 and closed; a kept-alive connection that stays idle
// is closed without a word; a finished answer is never cut short.
TEST(ServerHttp, UnfinishedRequestsAnswer408AndIdleConnectionsClose) {
  // The deadlines are far below the 5 seconds Connect allows for a receive, so the server acts
  // before the client gives up.
  ServerFixture s(1000, [](server::ServerOptions& o) {
    o.front.headSeconds = 0.3;
    o.front.bodySeconds = 0.3;
    o.front.idleSeconds = 0.3;
  });
  struct Case {
    const char* what;
    std::string sent;
    int status;  // -1: closed without an answer
  } cases[] = {
      {"half a head", "GET /v1/status HTTP/1.1\r\nHost:", 408},
      {"half a body", "POST /v1/signin HTTP/1.1\r\nHost: t\r\nContent-Length: 20\r\n\r\n{", 408},
      {"an idle kept-alive connection", std::string(kStatusRequest), 200},
      {"nothing at all", "", -1},
  };
  for (const Case& c : cases) {
    int fd = Connect(s.port());
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(c.sent.empty() || SendAll(fd, c.sent)) << c.what;
    std::string pending;
    // ReadResponse gives -1 both for a closed connection and for a time-out, so the last case
    // needs the recv below to tell them apart.
    EXPECT_EQ(ReadResponse(fd, pending).status, c.status) << c.what;
    // Then the server ends the connection (the client's own time-out would
    // answer -1 here).
    char b;
    // 0 is an orderly close; a stray byte after the answer would return 1. For the kept-alive case
    // this call waits out the idle deadline.
    EXPECT_EQ(::recv(fd, &b, 1, 0), 0) << c.what;
    ::close(fd);
  }
}

}  // namespace
}  // namespace tl::test
