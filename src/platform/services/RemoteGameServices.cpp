/*
 * Turns the game-services calls into HTTP requests and the server's JSON answers into the game's
 * views and slots. SignIn comes first, after Initialize and Activate, and leaves a bearer token in
 * token_ that Authed adds to later requests. Slot calls pass through Refused before anything is
 * sent; the score, leaderboard and achievement calls test token_ themselves. A failed transfer or
 * an unusable answer ends as a false result or as no screen. The sign-in and screen handlers
 * capture this, so the object must outlive the requests it sends.
 */
#include "platform/services/RemoteGameServices.h"

#include <cstdio>

#include "platform/Json.h"
#include "services/Base64.h"
#include "services/ServiceRules.h"
#include "services/Token.h"

namespace tl {

namespace {

// The body of a successful answer as a JSON object, or a discarded value.
Json AnswerObject(const HttpResult& r) {
  if (!r.ok()) return Json(Json::value_t::discarded);
  // The false turns off exceptions: text that isn't JSON gives a discarded value, which then fails
  // the object test below.
  Json j = Json::parse(r.body, nullptr, false);
  return j.is_object() ? j : Json(Json::value_t::discarded);
}

// A missing key and a wrong type both give the fallback: 12 is read as 12, but 12.5 and "12" are
// not integers here.
int64_t IntOr(const Json& j, const char* key, int64_t fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

std::string StringOr(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Lenient about fields: an object without a rank or name still makes a row, with rank 0 and an
// empty name. Only a value that isn't an object gives none.
std::optional<LeaderboardRow> RowOf(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  LeaderboardRow r{IntOr(j, "rank", 0), StringOr(j, "name"), IntOr(j, "score", 0), false};
  auto own = j.find("own");
  r.own = own != j.end() && own->is_boolean() && own->get<bool>();
  return r;
}

// A slot as the server describes it, or none when a field is missing.
std::optional<SavedGameSlot> SlotOf(const Json& j) {
  if (!j.is_object()) return std::nullopt;
  // Stricter than RowOf, because a slot is used again: a version silently read as 0 would go back
  // to the server with the next commit.
  for (const char* key : {"playedMs", "modifiedMs", "version"}) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  }
  SavedGameSlot s{StringOr(j, "name"), StringOr(j, "description"), IntOr(j, "playedMs", 0),
                  IntOr(j, "modifiedMs", 0), IntOr(j, "version", 0)};
  // StringOr gives an empty name for a missing or mistyped one, and without a name no request path
  // can be built. A missing description is let through as empty.
  if (s.name.empty()) return std::nullopt;
  return s;
}

// The "slot" of an answer, for the open and commit calls.
void AnswerSlot(const HttpResult& res, const GameServices::SlotDone& done) {
  Json j = AnswerObject(res);
  std::optional<SavedGameSlot> slot;
  if (!j.is_discarded())
    if (auto it = j.find("slot"); it != j.end()) slot = SlotOf(*it);
  if (done) done(slot.has_value(), slot.value_or(SavedGameSlot{}));
}

// The name goes in unescaped, so callers run it through Refused first.
std::string SlotPath(const std::string& name) { return "/v1/savedgames/" + name; }

}  // namespace

// baseUrl_ is declared before tokenFile_, so it already holds the address when tokenFile_ takes it
// as the service name. The trailing slashes are cut only afterwards, in the body: the token file
// is matched against the address as passed, which should therefore have the same form in each run.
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
  // One sign-in at a time: calls made meanwhile share its result, so a
  // first run that signs in from several places makes one account.
  waiting_.push_back(std::move(done));
  // The first caller starts the work. Each way on from here has to end in FinishSignIn, which
  // empties waiting_; otherwise later calls would only queue up behind it and never be answered.
  if (waiting_.size() > 1) return;
  // A file that can't be read also loads as none, and a new token would then replace it.
  // MakeServiceBackends rules that case out before it builds this object.
  std::optional<std::string> kept = tokenFile_.Load();
  if (!kept) return CreateAccount();
  if (!services::IsTokenShaped(*kept)) {
    Unavailable("the kept token in " + tokenFile_.path() + " is damaged");
    return FinishSignIn(false);
  }
  HttpRequest r;
  r.method = "GET";
  r.url = baseUrl_ + "/v1/me";
  r.headers.push_back({"Authorization", "Bearer " + *kept});
  // token_ stays unset until the server has accepted the kept token, so IsSignedIn doesn't turn
  // true on the strength of the file alone.
  http_.Send(std::move(r), [this, kept](const HttpResult& res) {
    if (res.ok()) {
      token_ = kept;
      return FinishSignIn(true);
    }
    // Other failures, such as no connection or a status of 500, give no message; the file stays,
    // and the next SignIn tries the same token again.
    if (res.transferred && res.status == 401)
      // The token is the account: a server that has forgotten it (a wrong
      // database, or a hostile one) must not make the game throw it away.
      Unavailable(baseUrl_ + " does not know the account in " + tokenFile_.path() +
                  "; the services stay off (remove that file to start a new account there)");
    FinishSignIn(false);
  });
}

void RemoteGameServices::Unavailable(const std::string& why) {
  // Compared with the last reason only, so a cause that returns after a different one is printed
  // again.
  if (why == lastWarning_) return;  // once per cause, not once per call
  lastWarning_ = why;
  std::fprintf(stderr, "tidelorn: game services unavailable: %s\n", why.c_str());
}

void RemoteGameServices::FinishSignIn(bool ok) {
  std::vector<std::function<void(bool)>> waiting;
  // Emptied before the callbacks run: one that calls SignIn again then starts a new sign-in,
  // instead of growing the list being walked and waiting on an attempt that is over.
  waiting.swap(waiting_);
  for (auto& done : waiting)
    if (done) done(ok);
}

void RemoteGameServices::CreateAccount() {
  HttpRequest r;
  r.url = baseUrl_ + "/v1/signin";
  r.contentType = "application/json";
  r.body = Json{{"name", playerName_}}.dump();
  http_.Send(std::move(r), [this](const HttpResult& res) {
    Json j = AnswerObject(res);
    std::string token = j.is_discarded() ? std::string() : StringOr(j, "token");
    // Only a token of the server's own shape is kept and sent later: it
    // goes into a file line and a request header.
    if (!token.empty() && !services::IsTokenShaped(token)) {
      Unavailable(baseUrl_ + " answered a sign-in with a malformed token");
      return FinishSignIn(false);
    }
    // Saved before it is used: an account whose token didn't reach the disk could not be found
    // again in the next run. An answer without a token fails here too, with no message.
    bool ok = !token.empty() && tokenFile_.Save(token);
    if (ok) token_ = token;
    FinishSignIn(ok);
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
    // screens_ is tested when the answer arrives, not when the request goes out, so screens set or
    // cleared meanwhile are respected.
    if (j.is_discarded() || !screens_) return;
    LeaderboardView v;
    v.board = StringOr(j, "board");
    v.players = IntOr(j, "players", 0);
    if (auto top = j.find("top"); top != j.end() && top->is_array())
      for (const Json& e : *top)
        if (auto row = RowOf(e)) v.top.push_back(*row);
    // An "own" of null isn't an object, so RowOf leaves v.own empty.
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
        // Missing fields get defaults, so an entry without "level" or "unlocked" is listed at
        // level 0 and locked.
        list.push_back({StringOr(e, "id"), StringOr(e, "name"),
                        static_cast<int>(IntOr(e, "level", 0)),
                        u != e.end() && u->is_boolean() && u->get<bool>()});
      }
    screens_->ShowAchievements(list);
  });
}

// On true the failure is already posted, and the caller must return without touching `done` again,
// or it would be answered twice. Calls that name no slot pass nullopt and are refused only when
// signed out.
bool RemoteGameServices::Refused(std::optional<std::string_view> slotName,
                                 std::function<void()> fail) {
  // Slot names go into the request's path: only the server's own set of
  // characters is sent.
  if (token_ && (!slotName || services::IsValidSlotName(*slotName))) return false;
  mainLoop_.Post(std::move(fail));
  return true;
}

void RemoteGameServices::ListSavedGames(SlotsDone done) {
  // The refusal gets a copy of `done`, since the original is still needed for the request below.
  if (Refused(std::nullopt, [done] { done(false, {}); })) return;
  http_.Send(Authed("GET", "/v1/savedgames"), [done = std::move(done)](const HttpResult& res) {
    Json j = AnswerObject(res);
    // end() stands for both an unusable answer and a missing key, so one test covers them.
    auto list = j.is_discarded() ? j.end() : j.find("slots");
    if (list == j.end() || !list->is_array()) return done(false, {});
    std::vector<SavedGameSlot> slots;
    for (const Json& e : *list) {
      auto slot = SlotOf(e);
      // One bad entry fails the whole list, so the player isn't shown a list with a slot silently
      // left out. An empty array is a success with no slots.
      if (!slot) return done(false, {});
      slots.push_back(std::move(*slot));
    }
    done(true, slots);
  });
}

void RemoteGameServices::OpenSavedGame(const std::string& name, SlotDone done) {
  if (Refused(name, [done] { done(false, {}); })) return;
  HttpRequest r = Authed("POST", SlotPath(name) + "/open");
  r.contentType = "application/json";
  r.body = "{}";
  http_.Send(std::move(r),
             [done = std::move(done)](const HttpResult& res) { AnswerSlot(res, done); });
}

void RemoteGameServices::CommitSavedGame(const SavedGameSlot& slot, const std::string& description,
                                         int64_t playedMs, const std::string& data, SlotDone done) {
  if (Refused(slot.name, [done] { done(false, {}); })) return;
  HttpRequest r = Authed("POST", SlotPath(slot.name) + "/commit");
  r.contentType = "application/json";
  // JSON strings hold only UTF-8 text while save data may be any bytes, hence Base64, which makes
  // four characters of every three bytes. ReadSavedGame undoes it.
  Json body{{"version", slot.version},
            {"description", description},
            {"playedMs", playedMs},
            {"data", services::Base64Encode(data)}};
  // A description that is not UTF-8 cannot travel in JSON; the server would
  // refuse it anyway.
  try {
    r.body = body.dump();
  } catch (const Json::exception&) {
    mainLoop_.Post([done] { done(false, {}); });
    return;
  }
  http_.Send(std::move(r),
             [done = std::move(done)](const HttpResult& res) { AnswerSlot(res, done); });
}

void RemoteGameServices::ReadSavedGame(const SavedGameSlot& slot, DataDone done) {
  if (Refused(slot.name, [done] { done(false, {}); })) return;
  http_.Send(Authed("GET", SlotPath(slot.name)), [done = std::move(done)](const HttpResult& res) {
    Json j = AnswerObject(res);
    auto data = j.is_discarded() ? j.end() : j.find("data");
    if (data == j.end() || !data->is_string()) return done(false, {});
    // Data that doesn't decode is reported as a failed read, not as an empty save.
    std::optional<std::string> bytes = services::Base64Decode(data->get<std::string>());
    done(bytes.has_value(), bytes.value_or(std::string()));
  });
}

void RemoteGameServices::DeleteSavedGame(const std::string& name, std::function<void(bool)> done) {
  if (Refused(name, [done] {
        if (done) done(false);
      }))
    return;
  HttpRequest r = Authed("POST", SlotPath(name) + "/delete");
  r.contentType = "application/json";
  r.body = "{}";
  http_.Send(std::move(r), [done = std::move(done)](const HttpResult& res) {
    // The status alone decides; the body isn't read.
    if (done) done(res.ok());
  });
}

}  // namespace tl
