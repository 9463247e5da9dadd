#include "platform/services/RemoteGameServices.h"

#include "platform/Json.h"

namespace tl {

namespace {

// The body of a successful answer as a JSON object, or a discarded value.
Json AnswerObject(const HttpResult& r) {
  if (!r.ok()) return Json(Json::value_t::discarded);
  Json j = Json::parse(r.body, nullptr, false);
  return j.is_object() ? j : Json(Json::value_t::discarded);
}

int64_t IntOr(const Json& j, const char* key, int64_t fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

std::string StringOr(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::optional<LeaderboardRow> RowOf(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  LeaderboardRow r{IntOr(j, "rank", 0), StringOr(j, "name"), IntOr(j, "score", 0), false};
  auto own = j.find("own");
  r.own = own != j.end() && own->is_boolean() && own->get<bool>();
  return r;
}

}  // namespace

RemoteGameServices::RemoteGameServices(MainLoopQueue& mainLoop, HttpClient& http,
                                       std::string baseUrl, const std::string& tokenPath,
                                       std::string playerName)
    : mainLoop_(mainLoop),
      http_(http),
      baseUrl_(std::move(baseUrl)),
      tokenFile_(tokenPath, baseUrl_),
      playerName_(std::move(playerName)) {
  while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

void RemoteGameServices::Initialize(const GameServicesConfig&) { initialized_ = true; }

HttpRequest RemoteGameServices::Authed(const std::string& method, const std::string& path) const {
  HttpRequest r;
  r.method = method;
  r.url = baseUrl_ + path;
  if (token_) r.headers.push_back({"Authorization", "Bearer " + *token_});
  return r;
}

void RemoteGameServices::SignIn(std::function<void(bool)> done) {
  if (!initialized_ || !active_) {
    // Answered on the main loop like every other result.
    mainLoop_.Post([done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  std::optional<std::string> kept = tokenFile_.Load();
  if (!kept) return CreateAccount(std::move(done));
  HttpRequest r;
  r.method = "GET";
  r.url = baseUrl_ + "/v1/me";
  r.headers.push_back({"Authorization", "Bearer " + *kept});
  http_.Send(std::move(r), [this, kept, done = std::move(done)](const HttpResult& res) mutable {
    if (res.ok()) {
      token_ = kept;
      if (done) done(true);
    } else if (res.transferred && res.status == 401) {
      CreateAccount(std::move(done));
    } else if (done) {
      done(false);
    }
  });
}

void RemoteGameServices::CreateAccount(std::function<void(bool)> done) {
  HttpRequest r;
  r.url = baseUrl_ + "/v1/signin";
  r.contentType = "application/json";
  r.body = Json{{"name", playerName_}}.dump();
  http_.Send(std::move(r), [this, done = std::move(done)](const HttpResult& res) {
    Json j = AnswerObject(res);
    std::string token = j.is_discarded() ? std::string() : StringOr(j, "token");
    bool ok = !token.empty() && tokenFile_.Save(token);
    if (ok) token_ = token;
    if (done) done(ok);
  });
}

void RemoteGameServices::ReportScore(int64_t score, const std::string& board,
                                     std::function<void(bool)> done) {
  if (!token_) {
    mainLoop_.Post([done = std::move(done)] {
      if (done) done(false);
    });
    return;
  }
  HttpRequest r = Authed("POST", "/v1/leaderboards/" + board + "/scores");
  r.contentType = "application/json";
  r.body = Json{{"score", score}}.dump();
  http_.Send(std::move(r), [done = std::move(done)](const HttpResult& res) {
    if (done) done(res.ok());
  });
}

void RemoteGameServices::ShowLeaderboardUI(const std::string& board) {
  if (!token_) return;
  http_.Send(Authed("GET", "/v1/leaderboards/" + board + "?top=10"), [this](const HttpResult& res) {
    Json j = AnswerObject(res);
    if (j.is_discarded() || !screens_) return;
    LeaderboardView v;
    v.board = StringOr(j, "board");
    v.players = IntOr(j, "players", 0);
    if (auto top = j.find("top"); top != j.end() && top->is_array())
      for (const Json& e : *top)
        if (auto row = RowOf(e)) v.top.push_back(*row);
    if (auto own = j.find("own"); own != j.end()) v.own = RowOf(*own);
    screens_->ShowLeaderboard(v);
  });
}

void RemoteGameServices::ShowAchievementsUI() {
  if (!token_) return;
  http_.Send(Authed("GET", "/v1/achievements"), [this](const HttpResult& res) {
    Json j = AnswerObject(res);
    if (j.is_discarded() || !screens_) return;
    std::vector<AchievementView> list;
    if (auto a = j.find("achievements"); a != j.end() && a->is_array())
      for (const Json& e : *a) {
        if (!e.is_object()) continue;
        auto u = e.find("unlocked");
        list.push_back({StringOr(e, "id"), StringOr(e, "name"),
                        static_cast<int>(IntOr(e, "level", 0)),
                        u != e.end() && u->is_boolean() && u->get<bool>()});
      }
    screens_->ShowAchievements(list);
  });
}

}  // namespace tl
