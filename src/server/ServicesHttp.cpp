#include "server/ServicesHttp.h"

#include <arpa/inet.h>
#include <httplib.h>

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "services/AddressGroup.h"
#include "services/Base64.h"
#include "services/ServiceRules.h"

namespace tl::server {

using services::Account;
using services::ServicesCore;
using Json = nlohmann::ordered_json;

namespace {

void SendJson(httplib::Response& res, int status, const Json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

void SendError(httplib::Response& res, int status, const std::string& message) {
  SendJson(res, status, Json{{"error", message}});
}

std::optional<Account> Caller(ServicesCore& core, const httplib::Request& req) {
  const std::string h = req.get_header_value("Authorization");
  static const std::string kBearer = "Bearer ";
  if (h.compare(0, kBearer.size(), kBearer) != 0) return std::nullopt;
  return core.Authenticate(std::string_view(h).substr(kBearer.size()));
}

// A JSON object body, or none when the body is not one.
std::optional<Json> JsonBody(const httplib::Request& req) {
  Json j = Json::parse(req.body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  return j;
}

// A name as other players see it: accounts made before names were cleaned
// at sign-in are cleaned on the way out.
std::string ShownName(const std::string& name) {
  return services::CleanPlayerName(name).value_or("Player");
}

Json PlayerJson(const Account& a) { return Json{{"id", a.id}, {"name", ShownName(a.name)}}; }

Json EntryJson(const services::LeaderboardEntry& e) {
  return Json{{"rank", e.rank}, {"name", ShownName(e.name)}, {"score", e.score}, {"own", e.own}};
}

// The rows of the board as JSON text, made once per board version: reads
// far outnumber score changes, and every caller's page shares its rows.
class BoardRowsCache {
 public:
  // The page's body; `rows` of the page must come from `core` at its version.
  std::string Body(ServicesCore& core, int64_t account, const services::LeaderboardPage& page) {
    std::shared_ptr<const Rows> rows = RowsFor(core, account, page);
    std::string body = R"({"board":)" + Json(page.board).dump() + R"(,"players":)" +
                       std::to_string(page.players) + R"(,"top":[)";
    for (size_t i = 0; i < page.top.size(); ++i) {
      if (i) body += ',';
      body += page.top[i].own ? rows->own[i] : rows->other[i];
    }
    body += R"(],"own":)" + (page.own ? EntryJson(*page.own).dump() : std::string("null")) + "}";
    return body;
  }

 private:
  struct Rows {
    uint64_t version = 0;
    std::vector<std::string> other, own;  // each row without and with the own flag
  };
  std::shared_ptr<const Rows> RowsFor(ServicesCore& core, int64_t account,
                                      const services::LeaderboardPage& page) {
    {
      std::lock_guard<std::mutex> lock(mu_);
      if (rows_ && rows_->version == page.version && rows_->other.size() >= page.top.size())
        return rows_;
    }
    // The longest page any caller may ask for, at most as new as `page`.
    auto full = core.Leaderboard(account, page.board, services::kMaxLeaderboardRows);
    auto made = std::make_shared<Rows>();
    made->version = page.version;
    if (!full || full->version != page.version) {
      // The board moved on meanwhile: this page's rows alone, not kept.
      for (auto e : page.top) {
        e.own = false;
        made->other.push_back(EntryJson(e).dump());
        e.own = true;
        made->own.push_back(EntryJson(e).dump());
      }
      return made;
    }
    for (auto e : full->top) {
      e.own = false;
      made->other.push_back(EntryJson(e).dump());
      e.own = true;
      made->own.push_back(EntryJson(e).dump());
    }
    std::lock_guard<std::mutex> lock(mu_);
    rows_ = made;
    return made;
  }

  std::mutex mu_;
  std::shared_ptr<const Rows> rows_;
};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> UrlDecode(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%') {
      if (i + 2 >= s.size()) return std::nullopt;
      int hi = HexValue(s[i + 1]), lo = HexValue(s[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

Json SlotJson(const services::SavedGameMeta& m) {
  return Json{{"name", m.name},         {"description", m.description},
              {"playedMs", m.playedMs}, {"modifiedMs", m.modifiedMs},
              {"version", m.version},   {"size", m.size}};
}

// Answers a slot call that did not succeed; true when it did.
bool SlotAnswered(httplib::Response& res, services::SlotStatus status) {
  switch (status) {
    case services::SlotStatus::Ok:
      return true;
    case services::SlotStatus::Invalid:
      SendError(res, 400, "the slot's name, description, played time or data is out of range");
      return false;
    case services::SlotStatus::NotFound:
      SendError(res, 404, "no such slot");
      return false;
    case services::SlotStatus::TooMany:
      SendError(res, 409, "too many slots");
      return false;
  }
  return false;
}

bool IsInt(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_number_integer() &&
         !(it->is_number_unsigned() && it->get<uint64_t>() > INT64_MAX);
}

// What every route handler reaches: the store, the budgets and the
// options, and the board's rendered rows.
struct Routes {
  ServicesCore& core;
  Budgets budgets;
  HttpOptions options;
  BoardRowsCache boardRows;
};

using Route = void (*)(Routes&, const httplib::Request&, httplib::Response&);
using AccountRoute = void (*)(Routes&, const Account&, const httplib::Request&, httplib::Response&);

// ---- The handlers, one per route ----

// A health check, for GET and POST alike (a proxy's probe may POST).
void Status(Routes&, const httplib::Request&, httplib::Response& res) {
  SendJson(res, 200, Json{{"service", "tidelorn-server"}, {"version", 1}});
}

void SendTooMany(httplib::Response& res, const std::string& message) {
  res.set_header("Retry-After", "30");
  SendError(res, 429, message);
}

void SignIn(Routes& r, const httplib::Request& req, httplib::Response& res) {
  auto body = JsonBody(req);
  if (!body || !body->contains("name") || !(*body)["name"].is_string())
    return SendError(res, 400, "a sign-in needs a name");
  std::optional<std::string> name = services::CleanPlayerName((*body)["name"].get<std::string>());
  if (!name) return SendError(res, 400, "names are 1 to 24 characters of UTF-8 with a visible one");
  // Each new account counts against its network's budget and the server's.
  auto ticket = r.budgets.signIns.Reserve(ClientAddress(req, r.options));
  if (!ticket) return SendTooMany(res, "too many new accounts; try again later");
  try {
    services::SignInResult made = r.core.SignIn(*name);
    SendJson(res, 200, Json{{"token", made.token}, {"player", PlayerJson(made.account)}});
  } catch (...) {
    r.budgets.signIns.Refund(*ticket);
    throw;
  }
}

void Me(Routes&, const Account& who, const httplib::Request&, httplib::Response& res) {
  SendJson(res, 200, Json{{"player", PlayerJson(who)}});
}

void ReportScore(Routes& r, const Account& who, const httplib::Request& req,
                 httplib::Response& res) {
  auto body = JsonBody(req);
  if (!body || !body->contains("score") || !(*body)["score"].is_number_integer())
    return SendError(res, 400, "a report needs an integer score");
  const Json& s = (*body)["score"];
  int64_t score =
      s.is_number_unsigned() && s.get<uint64_t>() > INT64_MAX ? INT64_MAX : s.get<int64_t>();
  services::ScoreResult made = r.core.ReportScore(who.id, req.matches[1], score);
  if (made.status == services::ScoreStatus::UnknownBoard)
    return SendError(res, 404, "no such leaderboard");
  if (made.status == services::ScoreStatus::OutOfRange)
    return SendError(res, 400, "scores are fish levels 2 to 79");
  SendJson(res, 200, Json{{"best", made.best}, {"unlocked", made.newlyUnlocked}});
}

void Leaderboard(Routes& r, const Account& who, const httplib::Request& req,
                 httplib::Response& res) {
  int top = 10;
  if (req.has_param("top")) {
    auto n = services::ParseCouponNumber(req.get_param_value("top"));
    if (!n || *n < 1 || *n > services::kMaxLeaderboardRows)
      return SendError(res, 400, "top is 1 to 50");
    top = *n;
  }
  auto page = r.core.Leaderboard(who.id, req.matches[1], top);
  if (!page) return SendError(res, 404, "no such leaderboard");
  res.status = 200;
  res.set_content(r.boardRows.Body(r.core, who.id, *page), "application/json");
}

void Achievements(Routes& r, const Account& who, const httplib::Request&, httplib::Response& res) {
  Json list = Json::array();
  for (const auto& a : r.core.Achievements(who.id))
    list.push_back(
        Json{{"id", a.id}, {"name", a.name}, {"level", a.level}, {"unlocked", a.unlocked}});
  SendJson(res, 200, Json{{"achievements", list}});
}

//   GET  /v1/savedgames                -> {"slots": [SLOT...]}
//   POST /v1/savedgames/NAME/open      -> {"slot"}   (creates a new slot)
//   POST /v1/savedgames/NAME/commit    {"version", "description", "playedMs",
//                                       "data" (base64)} -> {"slot"}
//   GET  /v1/savedgames/NAME           -> {"slot", "data" (base64)}
//   POST /v1/savedgames/NAME/delete    -> {"deleted": true}
// where SLOT is {"name", "description", "playedMs", "modifiedMs", "version",
// "size"}. Only the caller's own slots are reachable.
void ListSlots(Routes& r, const Account& who, const httplib::Request&, httplib::Response& res) {
  Json slots = Json::array();
  for (const auto& m : r.core.ListSavedGames(who.id)) slots.push_back(SlotJson(m));
  SendJson(res, 200, Json{{"slots", slots}});
}

void OpenSlot(Routes& r, const Account& who, const httplib::Request& req, httplib::Response& res) {
  services::SlotResult made = r.core.OpenSavedGame(who.id, req.matches[1]);
  if (SlotAnswered(res, made.status)) SendJson(res, 200, Json{{"slot", SlotJson(made.meta)}});
}

void CommitSlot(Routes& r, const Account& who, const httplib::Request& req,
                httplib::Response& res) {
  auto body = JsonBody(req);
  if (!body || !IsInt(*body, "version") || !IsInt(*body, "playedMs") ||
      !body->contains("description") || !(*body)["description"].is_string() ||
      !body->contains("data") || !(*body)["data"].is_string())
    return SendError(res, 400, "a commit needs version, description, playedMs and data");
  auto data = services::Base64Decode((*body)["data"].get<std::string>());
  if (!data) return SendError(res, 400, "data is not base64");
  services::SlotResult made = r.core.CommitSavedGame(
      who.id, req.matches[1], (*body)["version"].get<int64_t>(),
      (*body)["description"].get<std::string>(), (*body)["playedMs"].get<int64_t>(), *data);
  if (SlotAnswered(res, made.status)) SendJson(res, 200, Json{{"slot", SlotJson(made.meta)}});
}

void ReadSlot(Routes& r, const Account& who, const httplib::Request& req, httplib::Response& res) {
  services::SlotResult made = r.core.ReadSavedGame(who.id, req.matches[1]);
  if (SlotAnswered(res, made.status))
    SendJson(res, 200,
             Json{{"slot", SlotJson(made.meta)}, {"data", services::Base64Encode(made.data)}});
}

void DeleteSlot(Routes& r, const Account& who, const httplib::Request& req,
                httplib::Response& res) {
  if (!r.core.DeleteSavedGame(who.id, req.matches[1])) return SendError(res, 404, "no such slot");
  SendJson(res, 200, Json{{"deleted", true}});
}

// The coupon host's protocol: num=NUMBER in, one decimal integer out. Each
// guess reserves a failure before it is checked; a coupon that pays gives
// it back.
void SpendCoupon(Routes& r, const httplib::Request& req, httplib::Response& res) {
  auto ticket = r.budgets.failedCoupons.Reserve(ClientAddress(req, r.options));
  if (!ticket) {
    res.status = 429;
    res.set_header("Retry-After", "6");
    res.set_content("too many failed coupons; try again later\n", "text/plain");
    return;
  }
  const std::string type = req.get_header_value("Content-Type");
  std::optional<int32_t> num;
  if (type.rfind("application/x-www-form-urlencoded", 0) == 0) num = ParseCouponForm(req.body);
  if (!num) {
    res.status = 400;
    res.set_content("expected num=NUMBER\n", "text/plain");
    return;
  }
  std::optional<int32_t> answer;
  try {
    answer = r.core.SpendCoupon(*num);
  } catch (...) {
    r.budgets.failedCoupons.Refund(*ticket);  // nothing was checked
    throw;
  }
  if (answer) r.budgets.failedCoupons.Refund(*ticket);
  // An unknown or used-up number answers 0: it pays nothing and opens
  // nothing.
  res.status = 200;
  res.set_content(std::to_string(answer.value_or(0)), "text/plain");
}

// ---- The table ----

const char kSavedGamesPath[] = "/v1/savedgames";
// Slot names as IsValidSlotName takes them; the route only matches those.
#define SLOT_ROUTE "/v1/savedgames/([A-Za-z0-9._~-]{1,100})"
#define BOARD_ROUTE "/v1/leaderboards/([A-Za-z0-9_]{1,64})"

struct RouteRow {
  const char* name;  // for reading the table, and for logs to come
  const char* method;
  const char* pattern;
  Route open = nullptr;              // no token needed
  AccountRoute forCaller = nullptr;  // the caller's own account
  size_t maxBody = services::kMaxBodyBytes;
};

const RouteRow kRoutes[] = {
    {"status", "GET", "/v1/status", Status},
    {"status", "POST", "/v1/status", Status},
    {"signin", "POST", "/v1/signin", SignIn},
    {"me", "GET", "/v1/me", nullptr, Me},
    {"report-score", "POST", BOARD_ROUTE "/scores", nullptr, ReportScore},
    {"leaderboard", "GET", BOARD_ROUTE, nullptr, Leaderboard},
    {"achievements", "GET", "/v1/achievements", nullptr, Achievements},
    {"list-slots", "GET", kSavedGamesPath, nullptr, ListSlots},
    {"open-slot", "POST", SLOT_ROUTE "/open", nullptr, OpenSlot},
    {"commit-slot", "POST", SLOT_ROUTE "/commit", nullptr, CommitSlot,
     services::kMaxSavedGameBodyBytes},
    {"read-slot", "GET", SLOT_ROUTE, nullptr, ReadSlot},
    {"delete-slot", "POST", SLOT_ROUTE "/delete", nullptr, DeleteSlot},
    {"spend-coupon", "POST", "/Velmora/SpendCoupon.php", SpendCoupon},
};

// The handler of one row: a store failure answers 500 and changes nothing
// (every change is one transaction); bodies over the row's cap are refused
// here as well as by their announced length, for chunked uploads; account
// routes answer 401 without a known token.
httplib::Server::Handler HandlerOf(const RouteRow& row, std::shared_ptr<Routes> routes) {
  return [row, routes](const httplib::Request& req, httplib::Response& res) {
    if (req.body.size() > row.maxBody) return SendError(res, 413, "the body is too long");
    try {
      if (row.open) return row.open(*routes, req, res);
      auto who = Caller(routes->core, req);
      if (!who) return SendError(res, 401, "sign in first");
      row.forCaller(*routes, *who, req, res);
    } catch (const std::exception&) {
      SendError(res, 500, "internal error");
    }
  };
}

// Bodies announced longer than their route takes are refused before they
// are read. The saved games take the larger cap.
httplib::Server::HandlerResponse RefuseLongBodies(const httplib::Request& req,
                                                  httplib::Response& res) {
  if (req.path.rfind(kSavedGamesPath, 0) == 0) return httplib::Server::HandlerResponse::Unhandled;
  const std::string length = req.get_header_value("Content-Length");
  // The front refuses a length that is not a number.
  const bool tooLong =
      length.size() > 12 ||
      (!length.empty() && length.find_first_not_of("0123456789") == std::string::npos &&
       std::stoull(length) > services::kMaxBodyBytes);
  if (!tooLong) return httplib::Server::HandlerResponse::Unhandled;
  SendError(res, 413, "the body is too long");
  return httplib::Server::HandlerResponse::Handled;
}

}  // namespace

std::string ClientAddress(const httplib::Request& req, const HttpOptions& o) {
  if (o.trustForwardedFor) {
    // The proxy appends the address it saw to the last line; everything
    // before it is the client's own say.
    const size_t lines = req.get_header_value_count("X-Forwarded-For");
    if (lines > 0) {
      std::string f = req.get_header_value("X-Forwarded-For", lines - 1);
      size_t comma = f.rfind(',');
      std::string last = comma == std::string::npos ? f : f.substr(comma + 1);
      size_t b = last.find_first_not_of(" \t"), e = last.find_last_not_of(" \t");
      if (b != std::string::npos) {
        last = last.substr(b, e - b + 1);
        unsigned char buf[sizeof(in6_addr)];
        if (inet_pton(AF_INET, last.c_str(), buf) == 1 ||
            inet_pton(AF_INET6, last.c_str(), buf) == 1)
          return last;
      }
    }
  }
  return req.remote_addr;
}

std::optional<int32_t> ParseCouponForm(const std::string& body) {
  std::optional<int32_t> num;
  size_t start = 0;
  while (start <= body.size()) {
    size_t amp = body.find('&', start);
    std::string_view field =
        std::string_view(body).substr(start, amp == std::string::npos ? amp : amp - start);
    size_t eq = field.find('=');
    if (eq == std::string_view::npos || field.substr(0, eq) != "num" || num) return std::nullopt;
    auto value = UrlDecode(field.substr(eq + 1));
    if (!value) return std::nullopt;
    num = services::ParseCouponNumber(*value);
    if (!num) return std::nullopt;
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return num;
}

void MountServices(httplib::Server& svr, ServicesCore& core, Budgets budgets, HttpOptions options) {
  svr.set_payload_max_length(services::kMaxSavedGameBodyBytes);
  svr.set_pre_routing_handler(RefuseLongBodies);
  std::shared_ptr<Routes> routes(new Routes{core, budgets, options, {}});
  for (const RouteRow& row : kRoutes) {
    if (std::string_view(row.method) == "GET")
      svr.Get(row.pattern, HandlerOf(row, routes));
    else
      svr.Post(row.pattern, HandlerOf(row, routes));
  }
}

}  // namespace tl::server
