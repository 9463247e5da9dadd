#pragma once
// The web build's files, served by tidelorn-server beside the services so
// that the page and the API share one origin: GET and HEAD of any path that
// is no API route. Types are set by extension (WebAssembly as
// application/wasm); text is compressed by the HTTP library as the browser
// accepts, other files go out as the precompressed FILE.br or FILE.gz next
// to them when the browser accepts that; names that carry a content hash are cached for a
// year, everything else (the page, the service worker, the manifest) is
// checked again on every load.
#include <string>

namespace httplib {
class Server;
}

namespace tl::server {

// Serves the files under `dir` (the site's root) for every GET and HEAD not
// routed before; call after the API's routes are mounted. Paths that leave
// the folder, name hidden files or are no regular file answer 404.
void MountWebSite(httplib::Server& svr, const std::string& dir);

// The Content-Type of a file by its name.
std::string WebContentType(const std::string& name);
// The Cache-Control of a file by its name: hashed names ("x-0123456789abcdef.js")
// are immutable, others revalidated.
std::string WebCacheControl(const std::string& name);
// The encoding to send given an Accept-Encoding header, out of what exists
// ("br", "gzip"); "" for the plain file.
std::string ChooseEncoding(const std::string& acceptEncoding, bool haveBr, bool haveGzip);

}  // namespace tl::server
