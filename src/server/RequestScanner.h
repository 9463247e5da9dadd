#pragma once
// Finds where one HTTP/1.1 request ends in the bytes a connection has sent so
// far, under the server's caps, before any of it is handed to the routes.
// Fed the growing buffer again after each read; it resumes where it stopped,
// so a request sent one byte at a time costs linear time in all.
//
// It refuses what a careful front server refuses: a request line or header
// block over its cap (414, 431), more header lines than the cap (431), lines
// that do not end in CRLF, folded or nameless header lines (400), a
// Content-Length that is not one decimal number or that disagrees with
// another Content-Length (400), Content-Length beside Transfer-Encoding (400),
// a transfer coding other than chunked (501), an expectation other than
// 100-continue (417), and a body over its cap (413).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tl::server {

struct RequestCaps {
  size_t maxRequestLineBytes = 8192;
  size_t maxHeaderBytes = 16384;  // the request line and every header line
  size_t maxHeaderCount = 100;
  size_t maxBodyBytes = 1 << 20;  // decoded bytes for a chunked body
  // Requests whose target starts with this prefix may carry the larger body.
  std::string largeBodyPrefix;
  size_t maxLargeBodyBytes = 0;
};

class RequestScanner {
 public:
  enum class State { NeedMore, Complete, Refused };

  explicit RequestScanner(const RequestCaps& caps) : caps_(caps), bodyCap_(caps.maxBodyBytes) {}

  // Scans `in` (everything received since the request began; each call sees
  // the earlier bytes unchanged, maybe with more after them).
  State Scan(std::string_view in);

  // Once Complete: the request's length in `in`; bytes after it belong to
  // the next request.
  size_t end() const { return end_; }
  // Whether the head has been read whole (the body may still be coming).
  bool headDone() const { return headDone_; }
  // The client waits for "100 Continue" before it sends the body.
  bool expectsContinue() const { return expectContinue_; }
  // The body cap of this request (known once its request line is read).
  size_t bodyCap() const { return bodyCap_; }
  // Once Refused: the status to answer and a short reason.
  int status() const { return status_; }
  const std::string& reason() const { return reason_; }
  // The request as the routes get it: the `Expect` lines are answered here
  // and left out.
  std::string Forwarded(std::string_view in) const;

 private:
  enum class Body { None, Length, Chunked };
  enum class Chunk { Size, Data, DataEnd, Trailer };

  State Refuse(int status, std::string reason);
  State ScanHead(std::string_view in);
  State HeaderLine(std::string_view line, size_t lineStart, size_t lineEnd);
  State ScanChunks(std::string_view in);

  RequestCaps caps_;
  State state_ = State::NeedMore;
  size_t lineStart_ = 0, searchFrom_ = 0, lines_ = 0;
  bool headDone_ = false, expectContinue_ = false, sawLength_ = false, sawCoding_ = false;
  size_t headEnd_ = 0, end_ = 0, bodyCap_ = 0;
  Body body_ = Body::None;
  uint64_t length_ = 0;
  // The chunked body's progress.
  Chunk chunk_ = Chunk::Size;
  size_t chunkPos_ = 0;
  uint64_t chunkLeft_ = 0, decoded_ = 0, trailerBytes_ = 0;
  std::vector<std::pair<size_t, size_t>> dropped_;  // [begin, end) of Expect lines
  int status_ = 0;
  std::string reason_;
};

}  // namespace tl::server
