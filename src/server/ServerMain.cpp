// The command line of tidelorn-server: serving, the operator's coupon
// commands on the same store, and copying a SQLite store into PostgreSQL.
#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "server/ServicesServer.h"
#include "services/ServiceRules.h"
#include "services/ServicesMigration.h"
#include "services/postgres/PostgresSql.h"

namespace tl::server {

namespace {

// Turns the command line into one job and the process's exit code. ServerMain reads the arguments
// once, gathering plain words in order and option values wherever they stand, and then hands them
// to Serve, CouponCommand or MigrateCommand. The helpers return an exit code instead of calling
// exit: 0 for success, 1 when the work itself failed, 64 when the command line was wrong. Serve
// blocks until the server stops, and a thread of its own turns SIGTERM or SIGINT into that stop.
const char kUsage[] =
    "Usage:\n"
    "  tidelorn-server serve --db STORE [--listen ADDR:PORT] [options]\n"
    "      serve the game services over plain HTTP (put TLS in a reverse proxy)\n"
    "      --listen ADDR:PORT     address to listen on (default 127.0.0.1:8717; port 0: any)\n"
    "      --threads N            requests handled at once (default 64)\n"
    "      --max-connections N    open connections in all (default 4096)\n"
    "      --max-per-network N    open connections per /24 or /64 (default 128;\n"
    "                             not used with --trust-forwarded-for)\n"
    "      --port-file FILE       write the port listened on to FILE once bound\n"
    "      --trust-forwarded-for  take the client address from X-Forwarded-For\n"
    "                             (only behind a proxy that sets it)\n"
    "      --web DIR              also serve the web build's site in DIR (build-web/site)\n"
    "  tidelorn-server coupon add NUMBER ANSWER [--uses N] --db STORE\n"
    "      add a coupon: ANSWER > 0 pays that many coins, ANSWER <= 0 opens the\n"
    "      stages up to fish level -ANSWER; N uses (default 1)\n"
    "  tidelorn-server coupon list --db STORE     (opens STORE read-only)\n"
    "  tidelorn-server coupon remove NUMBER --db STORE\n"
    "  tidelorn-server migrate --from FILE --to STORE\n"
    "      copy every row of the SQLite store FILE into an empty PostgreSQL store\n"
    "  tidelorn-server --help\n"
    "STORE is a SQLite file, or a PostgreSQL database as a libpq URI\n"
    "(postgresql://USER@HOST:PORT/DB). Without --db (or --to) the store is taken\n"
    "from $TIDELORN_DB. Keep the password out of the URI: libpq reads it from\n"
    "~/.pgpass, $PGPASSFILE or a service file. Several servers may share one\n"
    "PostgreSQL store.\n"
    "SIGTERM or SIGINT stops the server within seconds: answers under way are\n"
    "written, unfinished requests dropped; every answered change is on disk\n"
    "already. A SQLite FILE must be a services store or a new or empty file;\n"
    "any other file is refused and left as it is.\n";

// Returns the exit code so that a caller can write `return Usage(...)`. It prints to stderr, which
// keeps stdout for what was asked for, such as the coupon list or --help.
int Usage(const char* msg) {
  std::fprintf(stderr, "tidelorn-server: %s\n%s", msg, kUsage);
  return 64;
}

// Splits at the last colon, because an IPv6 address has colons of its own: "[::1]:8717" gives host
// "::1" and port 8717. An empty host, as in ":8717", is refused. `host` may already be overwritten
// when this returns false, so the caller must not use it then.
bool ParseListen(const std::string& s, std::string& host, int& port) {
  size_t colon = s.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  host = s.substr(0, colon);
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    host = host.substr(1, host.size() - 2);
  // The sign is tested apart from the range, since "-0" has the value 0 and the range alone would
  // let it through. Reading s[colon + 1] is valid even when the colon comes last: std::string
  // yields a null character at its size.
  auto p = services::ParseCouponNumber(s.substr(colon + 1));
  if (!p || *p < 0 || *p > 65535 || s[colon + 1] == '+' || s[colon + 1] == '-') return false;
  port = *p;
  return true;
}

// Writes beside the target and renames over it, so whoever waits for the file never finds it half
// written. The temporary name is in the same directory because rename cannot cross file systems.
bool WriteFileAtomically(const std::string& path, const std::string& text) {
  std::string tmp = path + ".tmp";
  {
    // The inner block matters: its end destroys the stream, which flushes and closes the file
    // before the rename gives it its final name.
    std::ofstream f(tmp, std::ios::trunc);
    if (!(f << text)) return false;
  }
  return std::rename(tmp.c_str(), path.c_str()) == 0;
}

int Serve(const ServerOptions& options, const std::string& portFile) {
  // The signals are taken by one thread of our own, never by a handler that
  // interrupts a request.
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  // Must run before any thread is started, because a new thread inherits the mask of its creator.
  // A thread with these signals unblocked could take one by the default action, which ends the
  // process at once. A signal that comes before sigwait runs stays pending until then.
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  // Writing to a connection the client has closed then fails with an error instead of killing the
  // process.
  signal(SIGPIPE, SIG_IGN);
  // Every open connection is a descriptor: take all the system allows.
  rlimit files{};
  ServerOptions opts = options;
  if (getrlimit(RLIMIT_NOFILE, &files) == 0) {
    if (files.rlim_cur < files.rlim_max) {
      files.rlim_cur = files.rlim_max;
      setrlimit(RLIMIT_NOFILE, &files);
      // Read back because setrlimit may have failed; the sums below need the limit really in
      // force.
      getrlimit(RLIMIT_NOFILE, &files);
    }
    // Connections past the descriptors left could not be accepted, only
    // retried: the cap stays below them, with room for the store's files and
    // each event loop's two.
    const rlim_t kept = 256 + 2 * static_cast<rlim_t>(opts.threads);
    // rlim_t is unsigned, so a limit at or below `kept` must not be subtracted from: it would wrap
    // to a huge number. With 64 threads `kept` is 256 + 128 = 384; a limit of 1024 leaves 640, and
    // a cap of 4096 drops to 640.
    const rlim_t spare = files.rlim_cur > kept ? files.rlim_cur - kept : 1;
    if (files.rlim_cur != RLIM_INFINITY && static_cast<rlim_t>(opts.front.maxConnections) > spare)
      opts.front.maxConnections = static_cast<int>(spare);
  }

  std::unique_ptr<ServicesServer> server;
  try {
    server = std::make_unique<ServicesServer>(opts);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tidelorn-server: %s\n", e.what());
    return 1;
  }
  std::string err;
  if (!server->Bind(&err)) {
    std::fprintf(stderr, "tidelorn-server: %s\n", err.c_str());
    return 1;
  }
  // Written only after Bind, since with port 0 the real port is not known earlier.
  if (!portFile.empty() && !WriteFileAtomically(portFile, std::to_string(server->port()) + "\n")) {
    std::fprintf(stderr, "tidelorn-server: cannot write %s\n", portFile.c_str());
    return 1;
  }
  std::atomic<bool> done{false};
  // Waits for a signal, then checks `done` to tell a real request to stop from the wake-up sent
  // below after Run has returned.
  std::thread stopper([&] {
    int sig = 0;
    sigwait(&set, &sig);
    if (!done) server->Stop();
  });
  server->Run();
  // Set before the wake-up signal, so the stopper sees it and does not call Stop on a server that
  // has already ended.
  done = true;
  // Wakes the stopper when the loop ended by itself.
  pthread_kill(stopper.native_handle(), SIGTERM);
  // The stopper uses `server` and `set` by reference, so it must finish before the server is
  // destroyed.
  stopper.join();
  server.reset();
  return 0;
}

// `args` starts with the subcommand, so the sizes tested below count it: "add 7 -20" is three. A
// wrong count matches no branch and ends in the usage message at the bottom.
int CouponCommand(const std::vector<std::string>& args, const std::string& db, int64_t uses) {
  if (args.empty()) return Usage("coupon needs add, list or remove");
  auto number = [](const std::string& s) { return services::ParseCouponNumber(s); };
  try {
    const std::string& what = args[0];
    services::StoreOptions open;
    open.readOnly = what == "list";
    services::ServicesCore core(db, 0, open);
    if (what == "add" && args.size() == 3) {
      auto n = number(args[1]), a = number(args[2]);
      if (!n || !a) return Usage("NUMBER and ANSWER are 32-bit integers");
      if (!core.AddCoupon(*n, *a, uses)) {
        std::fprintf(stderr, "tidelorn-server: coupon %d exists already\n", *n);
        return 1;
      }
      return 0;
    }
    if (what == "remove" && args.size() == 2) {
      auto n = number(args[1]);
      if (!n) return Usage("NUMBER is a 32-bit integer");
      if (!core.RemoveCoupon(*n)) {
        std::fprintf(stderr, "tidelorn-server: no coupon %d\n", *n);
        return 1;
      }
      return 0;
    }
    if (what == "list" && args.size() == 1) {
      std::printf("%-12s %-12s %-10s %s\n", "number", "answer", "uses_left", "spent");
      for (const services::Coupon& c : core.Coupons())
        std::printf("%-12d %-12d %-10lld %lld\n", c.number, c.answer,
                    static_cast<long long>(c.usesLeft), static_cast<long long>(c.spent));
      return 0;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tidelorn-server: %s\n", e.what());
    return 1;
  }
  return Usage("unknown coupon command");
}

// All three checks come before either store is touched. `to` may have come from the environment,
// where a SQLite path is a valid store for the other commands, hence the URI check.
int MigrateCommand(const std::string& from, const std::string& to) {
  if (from.empty()) return Usage("migrate needs --from FILE");
  if (to.empty()) return Usage("migrate needs --to STORE (or $TIDELORN_DB)");
  if (!services::IsPostgresUri(to)) return Usage("--to takes a postgresql:// store");
  try {
    services::StoreCounts c = services::MigrateStore(from, to);
    std::printf(
        "copied %lld accounts, %lld scores, %lld achievements, %lld coupons, %lld saved-game "
        "snapshots; the counts match\n",
        static_cast<long long>(c.accounts), static_cast<long long>(c.scores),
        static_cast<long long>(c.achievements), static_cast<long long>(c.coupons),
        static_cast<long long>(c.savedGames));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tidelorn-server: %s\n", e.what());
    return 1;
  }
}

}  // namespace

int ServerMain(int argc, char** argv) {
  services::EnablePostgres();
  std::vector<std::string> words;
  ServerOptions options;
  std::string db, portFile, from, to;
  int64_t uses = 1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Advances the loop's own `i`, so the value is not read again as an argument. It takes the
    // next argument whatever it looks like: "--uses -5" yields "-5", which the range check
    // refuses. At the end of the line it gives null.
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--db") {
      const char* v = value();
      if (!v) return Usage("--db needs a store");
      db = v;
    } else if (a == "--from" || a == "--to") {
      const char* v = value();
      if (!v) return Usage((a + " needs a store").c_str());
      (a == "--from" ? from : to) = v;
    } else if (a == "--listen") {
      const char* v = value();
      if (!v || !ParseListen(v, options.host, options.port))
        return Usage("--listen takes ADDR:PORT");
    } else if (a == "--threads") {
      const char* v = value();
      auto n = v ? services::ParseCouponNumber(v) : std::nullopt;
      if (!n || *n < 1 || *n > 1024) return Usage("--threads takes 1 to 1024");
      options.threads = *n;
    } else if (a == "--max-connections" || a == "--max-per-network") {
      const char* v = value();
      auto n = v ? services::ParseCouponNumber(v) : std::nullopt;
      if (!n || *n < 1 || *n > 1000000) return Usage((a + " takes 1 to 1000000").c_str());
      (a == "--max-connections" ? options.front.maxConnections
                                : options.front.maxConnectionsPerGroup) = *n;
    } else if (a == "--port-file") {
      const char* v = value();
      if (!v) return Usage("--port-file needs a file");
      portFile = v;
    } else if (a == "--uses") {
      const char* v = value();
      auto n = v ? services::ParseCouponNumber(v) : std::nullopt;
      if (!n || *n < 1) return Usage("--uses takes a count of 1 or more");
      uses = *n;
    } else if (a == "--web") {
      const char* v = value();
      // Opening index.html now makes a wrong folder fail at startup.
      if (!v || !std::ifstream(std::string(v) + "/index.html"))
        return Usage("--web takes the folder of the web build's index.html");
      options.webDir = v;
    } else if (a == "--trust-forwarded-for") {
      options.http.trustForwardedFor = true;
    } else if (a.size() > 1 && a[0] == '-' && !(a[1] >= '0' && a[1] <= '9')) {
      return Usage(("unknown option " + a).c_str());
    } else {
      // A dash before a digit is not taken for an option, so a coupon's negative answer arrives
      // here: "coupon add 7 -20" gives four words.
      words.push_back(a);
    }
  }
  if (words.empty()) return Usage("say serve, coupon or migrate");
  // The store may hold a connection string: from the environment it stays
  // out of the process list.
  const char* envDb = std::getenv("TIDELORN_DB");
  // A std::string must not be built from null, so an unset variable becomes empty and counts as no
  // store.
  const std::string defaultDb = envDb ? envDb : "";
  if (words[0] == "migrate" && words.size() == 1)
    return MigrateCommand(from, to.empty() ? defaultDb : to);
  // Comes after migrate, which takes its stores from --from and --to and ignores --db. For the
  // other commands --db wins over the environment.
  if (db.empty()) db = defaultDb;
  if (db.empty()) return Usage("--db STORE (or $TIDELORN_DB) is needed");
  options.dbPath = db;
  if (words[0] == "serve" && words.size() == 1) return Serve(options, portFile);
  if (words[0] == "coupon") return CouponCommand({words.begin() + 1, words.end()}, db, uses);
  return Usage("unknown command");
}

}  // namespace tl::server
