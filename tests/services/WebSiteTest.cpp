// tidelorn-server's --web: the web build's files beside the API on one
// origin, with their types, precompressed copies and cache headers, and
// nothing outside the site's folder.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <string>
#include <thread>

#include "../unit/TestSupport.h"
#include "server/ServicesServer.h"
#include "server/WebSite.h"

namespace tl::test {
namespace {

// Creates missing parent folders first, so "sub/note.txt" needs no setup of its own. Binary mode
// keeps the bytes as given, and the temporary stream closes when its statement ends, so the file
// is complete on return.
void Write(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// Members are destroyed in reverse order, so the folder goes last, after the server whose database
// lies in it.
struct SiteServer {
  TempDir dir;
  std::unique_ptr<server::ServicesServer> server;
  std::thread loop;

  SiteServer() {
    const auto site = dir.path / "site";
    Write(site / "index.html", "<!doctype html><title>t</title>");
    // The marker is not real gzip data: if this copy were served, the page could not decompress to
    // its text.
    Write(site / "index.html.gz", "GZ-INDEX");
    // The explicit length is needed because the literal starts with a NUL, which would otherwise
    // give an empty string.
    Write(site / "tidelorn-0123456789abcdef.wasm", std::string("\0asm", 4));
    Write(site / "tidelorn-0123456789abcdef.wasm.gz", "GZ-WASM");
    Write(site / "tidelorn-0123456789abcdef.wasm.br", "BR-WASM");
    Write(site / "manifest.webmanifest", "{}");
    Write(site / ".hidden", "secret");
    Write(site / "sub" / "note.txt", "note");
    Write(dir.path / "outside.txt", "outside");
    server::ServerOptions o;
    o.dbPath = dir.str() + "/server.sqlite3";
    // Port 0 asks the system for a free port, which Get reads back through port().
    o.port = 0;
    o.webDir = site.string();
    server = std::make_unique<server::ServicesServer>(o);
    std::string err;
    // Binding before the thread starts settles the port and reports a failure here. The destructor
    // does not run after this throw, which is fine as there is no thread to join yet.
    if (!server->Bind(&err)) throw std::runtime_error(err);
    loop = std::thread([this] { server->Run(); });
  }
  ~SiteServer() {
    // Run has to return before the join can finish, and a thread left unjoined would end the whole
    // program when destroyed.
    server->Stop();
    loop.join();
  }
  // With `decompress` false, the bytes as sent.
  httplib::Result Get(const std::string& path, const std::string& accept = "",
                      bool decompress = false) {
    httplib::Client c("127.0.0.1", server->port());
    c.set_decompress(decompress);
    httplib::Headers h;
    if (!accept.empty()) h.emplace("Accept-Encoding", accept);
    return c.Get(path, h);
  }
};

TEST(WebSite, ServesTheSiteWithTypesEncodingsAndCacheHeaders) {
  SiteServer s;
  // Text is compressed by the HTTP library (checked decompressed); other
  // files go as their precompressed copies (checked as sent).
  struct Case {
    const char* path;
    const char* accept;
    const char* type;
    // An empty string means no such header, since a missing one reads back as empty.
    const char* encoding;
    // A std::string, because the plain wasm body starts with a NUL.
    std::string body;
    const char* cache;
  };
  const char* kIndex = "<!doctype html><title>t</title>";
  const char* kImmutable = "public, max-age=31536000, immutable";
  // The wasm rows show that br wins although gzip is listed first, and that "br;q=0" refuses it
  // even though the copy exists. The manifest has no .gz beside it, so it goes plain even when
  // gzip is accepted.
  const Case cases[] = {
      {"/", "", "text/html; charset=utf-8", "", kIndex, "no-cache"},
      {"/", "gzip, deflate", "text/html; charset=utf-8", "gzip", kIndex, "no-cache"},
      {"/index.html", "identity", "text/html; charset=utf-8", "", kIndex, "no-cache"},
      {"/tidelorn-0123456789abcdef.wasm", "gzip, br", "application/wasm", "br", "BR-WASM",
       kImmutable},
      {"/tidelorn-0123456789abcdef.wasm", "br;q=0, gzip", "application/wasm", "gzip", "GZ-WASM",
       kImmutable},
      {"/tidelorn-0123456789abcdef.wasm", "", "application/wasm", "", std::string("\0asm", 4),
       kImmutable},
      {"/manifest.webmanifest", "gzip", "application/manifest+json", "", "{}", "no-cache"},
      {"/sub/note.txt", "", "text/plain; charset=utf-8", "", "note", "no-cache"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " [" + c.accept + "]");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    const bool text = std::string(c.type).rfind("text/", 0) == 0;
    auto r = s.Get(c.path, c.accept, text);
    // A result without a response must not be read through, so the test stops here.
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->get_header_value("Content-Type"), c.type);
    EXPECT_EQ(r->get_header_value("Content-Encoding"), c.encoding);
    EXPECT_EQ(r->body, c.body);
    EXPECT_EQ(r->get_header_value("Cache-Control"), c.cache);
    // Expected on plain answers too: a shared cache must not hand one client's encoding to
    // another.
    EXPECT_EQ(r->get_header_value("Vary"), "Accept-Encoding");
  }
  // The API keeps its routes.
  auto status = s.Get("/v1/status");
  ASSERT_TRUE(status);
  EXPECT_EQ(status->status, 200);
  EXPECT_NE(status->body.find('{'), std::string::npos);
}

TEST(WebSite, AnswersNotFoundOutsideTheSiteAndForHiddenFilesAndFolders) {
  SiteServer s;
  // Climbs out directly, through a real folder and percent-encoded; then a dot file, a folder with
  // and without its slash, a missing file, a NUL that would cut a C string at "note.txt", and a
  // backslash as separator.
  for (const char* path :
       {"/../outside.txt", "/sub/../../outside.txt", "/%2e%2e/outside.txt", "/.hidden", "/sub/",
        "/sub", "/missing.js", "/sub/note.txt%00.png", "/sub\\note.txt"}) {
    SCOPED_TRACE(path);
    auto r = s.Get(path);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 404);
    // The files' contents are these very words, so a leak shows in the body. The error page must
    // not echo the path either, as some paths contain "outside".
    EXPECT_EQ(r->body.find("outside"), std::string::npos);
    EXPECT_EQ(r->body.find("secret"), std::string::npos);
  }
}

TEST(WebSite, AnUnchangedFileIsNotSentAgain) {
  SiteServer s;
  auto first = s.Get("/tidelorn-0123456789abcdef.wasm", "gzip");
  ASSERT_TRUE(first);
  const std::string etag = first->get_header_value("ETag");
  ASSERT_FALSE(etag.empty());
  httplib::Client c("127.0.0.1", s.server->port());
  c.set_decompress(false);
  // The request repeats the gzip header because the tag was given for that copy.
  auto again = c.Get("/tidelorn-0123456789abcdef.wasm",
                     {{"Accept-Encoding", "gzip"}, {"If-None-Match", etag}});
  ASSERT_TRUE(again);
  EXPECT_EQ(again->status, 304);
  EXPECT_TRUE(again->body.empty());
  // The plain copy is another representation with its own validator.
  auto plain = c.Get("/tidelorn-0123456789abcdef.wasm", {{"If-None-Match", etag}});
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->status, 200);
}

TEST(WebSite, NamesChooseTypeAndCaching) {
  EXPECT_EQ(server::WebContentType("a/b.WASM"), "application/wasm");
  EXPECT_EQ(server::WebContentType("x.unknown"), "application/octet-stream");
  // The dot belongs to the folder, so the file itself has no extension.
  EXPECT_EQ(server::WebContentType("dir.d/file"), "application/octet-stream");
  EXPECT_EQ(server::WebCacheControl("page-0123456789abcdef.js"),
            "public, max-age=31536000, immutable");
  // Near misses: no hash, upper-case digits, 15 digits instead of 16, and an underscore for the
  // hyphen. A name that may be reused must not be cached for a year.
  for (const char* name : {"sw.js", "index.html", "page-0123456789ABCDEF.js",
                           "page-0123456789abcde.js", "page_0123456789abcdef.js"})
    EXPECT_EQ(server::WebCacheControl(name), "no-cache") << name;
  // The first flag tells whether a br copy exists: "br" gives "br" with it and nothing without it.
  // Zero written as 0.0 still refuses.
  EXPECT_EQ(server::ChooseEncoding("gzip;q=0.5, br;q=0.0", true, true), "gzip");
  EXPECT_EQ(server::ChooseEncoding("identity", true, true), "");
  EXPECT_EQ(server::ChooseEncoding("BR", true, false), "br");
  EXPECT_EQ(server::ChooseEncoding("br", false, true), "");
}

}  // namespace
}  // namespace tl::test
