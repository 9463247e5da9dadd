/*
 * Serves a folder of static files through one catch-all GET handler. The request path is checked
 * and joined to the root, then the file's name decides its type and cache rule, and the type
 * decides whether the library compresses the body or a precompressed sibling is sent. Headers are
 * set before the validator is compared, so a 304 carries them too. The handler caches nothing: it
 * looks at the disk on each request.
 */
#include "server/WebSite.h"

#include <httplib.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tl::server {

namespace {

// The cast to unsigned char matters: std::tolower is undefined for negative values, which a plain
// char may hold.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string Extension(const std::string& name) {
  const size_t slash = name.find_last_of('/');
  const size_t dot = name.find_last_of('.');
  // A dot before the last slash belongs to a folder, so "/v1.2/readme" has no extension, while
  // "a.tar.GZ" gives ".gz".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return Lower(name.substr(dot));
}

// The file a request path names under the site, or "" when it names none
// the site may serve: no "..", no hidden segment, no NUL or backslash.
std::string SitePath(const std::string& root, std::string path) {
  if (path.empty() || path[0] != '/') return "";
  // A path ending in a slash means that folder's page: "/" becomes "/index.html". After this the
  // path cannot end in a slash, so an empty segment can only come from a doubled one.
  if (path.back() == '/') path += "index.html";
  size_t start = 1;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string seg = path.substr(start, end - start);
    // One test on the first character refuses "..", "." and hidden names alike, in whichever
    // segment they stand.
    if (seg.empty() || seg[0] == '.' || seg.find('\0') != std::string::npos ||
        seg.find('\\') != std::string::npos)
      return "";
    start = end + 1;
  }
  return root + path;
}

struct FileInfo {
  bool regular = false;
  long long size = 0, mtime = 0;
};

FileInfo Stat(const std::string& path) {
  struct stat st {};
  FileInfo f;
  // A failed stat and a folder both leave `regular` false, so callers need a single check for
  // "nothing to send".
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    f.regular = true;
    f.size = static_cast<long long>(st.st_size);
    f.mtime = static_cast<long long>(st.st_mtime);
  }
  return f;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Whether cpp-httplib compresses a body of this type itself (text/*, JSON,
// SVG, JavaScript and XML) when the browser accepts it: such a body must go
// out plain, or it would be compressed twice.
bool LibraryCompresses(const std::string& type) {
  // Text types are matched by prefix because they carry a charset parameter; the others are
  // compared whole, so they must stay without parameters in the type table.
  return (type.rfind("text/", 0) == 0 && type != "text/event-stream") || type == "image/svg+xml" ||
         type == "application/javascript" || type == "application/json" ||
         type == "application/xml" || type == "application/protobuf" ||
         type == "application/xhtml+xml";
}

}  // namespace

std::string WebContentType(const std::string& name) {
  static const std::pair<const char*, const char*> kTypes[] = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".wasm", "application/wasm"},
      {".json", "application/json"},
      {".webmanifest", "application/manifest+json"},
      {".css", "text/css; charset=utf-8"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},
      {".ttf", "font/ttf"},
      {".txt", "text/plain; charset=utf-8"},
      {".gz", "application/gzip"},
  };
  const std::string ext = Extension(name);
  for (const auto& [e, type] : kTypes)
    if (ext == e) return type;
  return "application/octet-stream";
}

std::string WebCacheControl(const std::string& name) {
  // "-" then 16 hex digits just before the extension.
  const size_t slash = name.find_last_of('/');
  const std::string base = name.substr(slash == std::string::npos ? 0 : slash + 1);
  // The first dot counts, not the last, so "app-0123456789abcdef.js.map" is still seen as hashed.
  const size_t dot = base.find('.');
  // A dash and 16 digits need 17 characters before the dot. In "x-0123456789abcdef.js" the dot is
  // at 18 and the dash at 18 - 17 = 1. Uppercase digits do not count as a hash.
  if (dot != std::string::npos && dot >= 17 && base[dot - 17] == '-') {
    bool hex = true;
    for (size_t i = dot - 16; i < dot; ++i)
      hex = hex && std::isxdigit(static_cast<unsigned char>(base[i])) &&
            !std::isupper(static_cast<unsigned char>(base[i]));
    if (hex) return "public, max-age=31536000, immutable";
  }
  return "no-cache";
}

std::string ChooseEncoding(const std::string& acceptEncoding, bool haveBr, bool haveGzip) {
  // Tokens with a weight of 0 are refused; any other weight accepts.
  bool br = false, gzip = false;
  size_t start = 0;
  while (start < acceptEncoding.size()) {
    size_t end = acceptEncoding.find(',', start);
    if (end == std::string::npos) end = acceptEncoding.size();
    std::string item = Lower(acceptEncoding.substr(start, end - start));
    start = end + 1;
    std::string token = item.substr(0, item.find(';'));
    token.erase(0, token.find_first_not_of(" \t"));
    token.erase(token.find_last_not_of(" \t") + 1);
    bool refused = false;
    const size_t q = item.find("q=");
    if (q != std::string::npos) {
      const std::string w = item.substr(q + 2);
      // A weight made only of zeros and dots is zero. With "br;q=0, gzip;q=0.5", br gives "0" and
      // is refused, while the 5 in "0.5" lets gzip through.
      refused = w.find_first_not_of("0. \t") == std::string::npos;
    }
    if (refused) continue;
    if (token == "br") br = true;
    if (token == "gzip") gzip = true;
  }
  // Brotli wins whenever it is both accepted and present; the relative weights are not compared. A
  // "*" token matches neither name, so it selects the plain file.
  if (br && haveBr) return "br";
  if (gzip && haveGzip) return "gzip";
  return "";
}

void MountWebSite(httplib::Server& svr, const std::string& dir) {
  std::error_code ec;
  std::string root = std::filesystem::weakly_canonical(dir, ec).string();
  // With the error_code overload a path that cannot be resolved raises nothing, and the folder is
  // used as it was given.
  if (ec) root = dir;
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  // The root is captured by value because the handler runs long after this function has returned.
  svr.Get(R"(/.*)", [root](const httplib::Request& req, httplib::Response& res) {
    const std::string file = SitePath(root, req.path);
    const FileInfo info = file.empty() ? FileInfo{} : Stat(file);
    if (!info.regular) {
      res.status = 404;
      res.set_content("not found\n", "text/plain; charset=utf-8");
      return;
    }
    // Text the HTTP library compresses on its own as the browser accepts;
    // every other type goes out as its precompressed copy, when there is one.
    const std::string type = WebContentType(file);
    const bool libraryCompresses = LibraryCompresses(type);
    const std::string encoding =
        libraryCompresses ? ""
                          : ChooseEncoding(req.get_header_value("Accept-Encoding"),
                                           Stat(file + ".br").regular, Stat(file + ".gz").regular);
    const std::string sent = encoding == "br"     ? file + ".br"
                             : encoding == "gzip" ? file + ".gz"
                                                  : file;
    // Looked up again because the copy sent has its own size and time, and the validator is built
    // from these. A 300-byte ".br" copy with mtime 5000 gives "300-5000-br".
    const FileInfo sentInfo = Stat(sent);
    // The validator names the bytes sent: an encoded copy has its own, and
    // what the library compresses is only weakly the same.
    const std::string etag = std::string(libraryCompresses ? "W/" : "") + "\"" +
                             std::to_string(sentInfo.size) + "-" + std::to_string(sentInfo.mtime) +
                             (encoding.empty() ? "" : "-") + encoding + "\"";
    res.set_header("Cache-Control", WebCacheControl(file));
    res.set_header("ETag", etag);
    // The same address can answer with different bytes, so shared caches must keep the answers
    // apart by what the browser accepts.
    res.set_header("Vary", "Accept-Encoding");
    res.set_header("X-Content-Type-Options", "nosniff");
    if (!encoding.empty()) res.set_header("Content-Encoding", encoding);
    // Compared as a whole string: a header that lists several validators does not match and gets
    // the full body, which costs only bandwidth.
    if (req.get_header_value("If-None-Match") == etag) {
      res.status = 304;
      return;
    }
    std::string body;
    if (!ReadFile(sent, body)) {
      res.status = 404;
      res.set_content("not found\n", "text/plain; charset=utf-8");
      return;
    }
    res.set_content(std::move(body), type);
  });
}

}  // namespace tl::server
