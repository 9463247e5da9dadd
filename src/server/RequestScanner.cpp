/*
 * Finds where one HTTP/1.1 request ends in a growing buffer, or refuses it with a status and
 * reason. Each call to Scan gets the whole buffer from the request's first byte; the offsets kept
 * between calls count from there, so the caller may append but not shift it before the request is
 * complete. ScanHead splits the head into lines, HeaderLine picks the body's framing, and Scan
 * then waits for the counted length or runs ScanChunks. Complete and Refused are final, so the
 * next request needs a new scanner.
 */
#include "server/RequestScanner.h"

#include <algorithm>
#include <cstring>

namespace tl::server {

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool IsTokenChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::strchr("!#$%&'*+-.^_`|~", c) != nullptr;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The longest chunk-size line (size and extensions) taken.
constexpr size_t kMaxChunkLine = 1024;

}  // namespace

RequestScanner::State RequestScanner::Refuse(int status, std::string reason) {
  status_ = status;
  reason_ = std::move(reason);
  return state_ = State::Refused;
}

// With headEnd_ at 100 and a Content-Length of 20, this returns NeedMore until the buffer holds
// 120 bytes, then sets end_ to 120; bytes beyond that are left for the next request.
RequestScanner::State RequestScanner::Scan(std::string_view in) {
  if (state_ != State::NeedMore) return state_;
  if (!headDone_) {
    State s = ScanHead(in);
    // NeedMore with headDone_ set means the head is finished and the body comes next.
    if (s != State::NeedMore || !headDone_) return s;
  }
  if (body_ == Body::Length) {
    if (in.size() - headEnd_ < length_) return State::NeedMore;
    end_ = headEnd_ + static_cast<size_t>(length_);
    return state_ = State::Complete;
  }
  if (body_ == Body::Chunked) return ScanChunks(in);
  end_ = headEnd_;
  return state_ = State::Complete;
}

// searchFrom_ skips bytes already known to hold no newline. After "GET / HT" it is 8; once
// "TP/1.1" and CRLF arrive, the newline is found at 15 and the line is the 14 bytes from
// lineStart_.
RequestScanner::State RequestScanner::ScanHead(std::string_view in) {
  for (;;) {
    const void* lf = searchFrom_ < in.size()
                         ? std::memchr(in.data() + searchFrom_, '\n', in.size() - searchFrom_)
                         : nullptr;
    if (!lf) {
      searchFrom_ = in.size();
      // A line still open is checked against the caps as it grows.
      if (lines_ == 0 && in.size() - lineStart_ > caps_.maxRequestLineBytes)
        return Refuse(414, "the request line is too long");
      if (in.size() > caps_.maxHeaderBytes) return Refuse(431, "the request headers are too large");
      return State::NeedMore;
    }
    const size_t nl = static_cast<size_t>(static_cast<const char*>(lf) - in.data());
    const size_t lineStart = lineStart_;
    lineStart_ = searchFrom_ = nl + 1;
    if (nl == lineStart || in[nl - 1] != '\r') return Refuse(400, "lines end with CRLF");
    std::string_view line = in.substr(lineStart, nl - 1 - lineStart);
    if (lines_ == 0) {
      if (line.size() > caps_.maxRequestLineBytes)
        return Refuse(414, "the request line is too long");
      // Empty lines before the request line are allowed and skipped.
      if (line.empty()) {
        if (nl + 1 > caps_.maxHeaderBytes) return Refuse(431, "the request headers are too large");
        continue;
      }
      const size_t sp = line.find(' ');
      if (sp == std::string_view::npos) return Refuse(400, "a malformed request line");
      const std::string_view target = line.substr(sp + 1);
      // Chosen at the request line, so the cap is in place before a Content-Length is checked. An
      // empty prefix turns the larger cap off.
      if (!caps_.largeBodyPrefix.empty() && target.rfind(caps_.largeBodyPrefix, 0) == 0)
        bodyCap_ = std::max(caps_.maxBodyBytes, caps_.maxLargeBodyBytes);
      ++lines_;
      continue;
    }
    if (nl + 1 > caps_.maxHeaderBytes) return Refuse(431, "the request headers are too large");
    if (line.empty()) {
      headDone_ = true;
      headEnd_ = nl + 1;
      return State::NeedMore;
    }
    // lines_ counts the request line too, hence the minus one: with a cap of 100, the 100th header
    // makes it 101 and passes, and the 101st is refused.
    if (++lines_ - 1 > caps_.maxHeaderCount) return Refuse(431, "too many request headers");
    if (State s = HeaderLine(line, lineStart, nl + 1); s != State::NeedMore) return s;
  }
}

RequestScanner::State RequestScanner::HeaderLine(std::string_view line, size_t lineStart,
                                                 size_t lineEnd) {
  if (line.front() == ' ' || line.front() == '\t') return Refuse(400, "folded header lines");
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos || colon == 0) return Refuse(400, "a header without a name");
  const std::string_view name = line.substr(0, colon);
  // A space is no token character, so "Content-Length : 5" is refused rather than taken for some
  // other header.
  for (char c : name)
    if (!IsTokenChar(c)) return Refuse(400, "a malformed header name");
  const std::string_view value = Trimmed(line.substr(colon + 1));
  if (EqualsNoCase(name, "Content-Length")) {
    // Eighteen digits stay below 2^64, so the sum can't overflow. Signs and lists such as "5, 5"
    // fail on the non-digit.
    if (value.empty() || value.size() > 18 || value.find_first_not_of("0123456789") != value.npos)
      return Refuse(400, "Content-Length is one decimal number");
    uint64_t n = 0;
    for (char c : value) n = n * 10 + static_cast<uint64_t>(c - '0');
    // A repeated header with the same number passes. Length and chunked coding together are
    // refused in either order, since they could give one body two different ends.
    if (sawLength_ && n != length_) return Refuse(400, "conflicting Content-Length headers");
    if (sawCoding_) return Refuse(400, "Content-Length beside Transfer-Encoding");
    if (n > bodyCap_) return Refuse(413, "the body is too long");
    sawLength_ = true;
    length_ = n;
    body_ = n > 0 ? Body::Length : Body::None;
  } else if (EqualsNoCase(name, "Transfer-Encoding")) {
    if (sawLength_) return Refuse(400, "Content-Length beside Transfer-Encoding");
    if (sawCoding_) return Refuse(400, "more than one Transfer-Encoding");
    if (!EqualsNoCase(value, "chunked")) return Refuse(501, "only the chunked coding is taken");
    sawCoding_ = true;
    body_ = Body::Chunked;
  } else if (EqualsNoCase(name, "Expect")) {
    if (!EqualsNoCase(value, "100-continue")) return Refuse(417, "unknown expectation");
    expectContinue_ = true;
    // The front answers the expectation itself, so Forwarded leaves the line out, CRLF included.
    // Headers come in order, which keeps these ranges ascending as Forwarded needs.
    dropped_.push_back({lineStart, lineEnd});
  }
  return State::NeedMore;
}

// Walks size line, data, closing CRLF and, after a zero size, the trailer, keeping its place
// between calls. With headEnd_ at 100, the body "5 CRLF hello CRLF 0 CRLF CRLF" moves chunkPos_ to
// 103, 108, 110, 113 and 115, which becomes end_.
RequestScanner::State RequestScanner::ScanChunks(std::string_view in) {
  if (chunkPos_ < headEnd_) chunkPos_ = headEnd_;
  while (chunkPos_ < in.size()) {
    switch (chunk_) {
      case Chunk::Size:
      case Chunk::Trailer: {
        const void* lf = std::memchr(in.data() + chunkPos_, '\n', in.size() - chunkPos_);
        if (!lf) {
          if (chunk_ == Chunk::Size && in.size() - chunkPos_ > kMaxChunkLine)
            return Refuse(400, "a malformed chunk");
          if (chunk_ == Chunk::Trailer &&
              trailerBytes_ + (in.size() - chunkPos_) > caps_.maxHeaderBytes)
            return Refuse(431, "the request headers are too large");
          return State::NeedMore;
        }
        const size_t nl = static_cast<size_t>(static_cast<const char*>(lf) - in.data());
        if (nl == chunkPos_ || in[nl - 1] != '\r') return Refuse(400, "lines end with CRLF");
        std::string_view line = in.substr(chunkPos_, nl - 1 - chunkPos_);
        chunkPos_ = nl + 1;
        if (chunk_ == Chunk::Trailer) {
          trailerBytes_ += line.size() + 2;
          if (trailerBytes_ > caps_.maxHeaderBytes)
            return Refuse(431, "the request headers are too large");
          if (line.empty()) {
            end_ = chunkPos_;
            return state_ = State::Complete;
          }
          continue;
        }
        if (line.size() > kMaxChunkLine) return Refuse(400, "a malformed chunk");
        const std::string_view size = Trimmed(line.substr(0, line.find(';')));
        // Eight hex digits fit in 64 bits with room to spare. "1A;x=1" loses its extension and
        // gives 1 * 16 + 10 = 26.
        if (size.empty() || size.size() > 8) return Refuse(400, "a malformed chunk");
        uint64_t n = 0;
        for (char c : size) {
          const int d = HexDigit(c);
          if (d < 0) return Refuse(400, "a malformed chunk");
          n = n * 16 + static_cast<uint64_t>(d);
        }
        decoded_ += n;
        // Checked from the announced size, so an oversized chunk is refused without waiting for
        // its data.
        if (decoded_ > bodyCap_) return Refuse(413, "the body is too long");
        chunkLeft_ = n;
        chunk_ = n == 0 ? Chunk::Trailer : Chunk::Data;
        break;
      }
      case Chunk::Data: {
        const size_t take = static_cast<size_t>(
            std::min<uint64_t>(chunkLeft_, static_cast<uint64_t>(in.size() - chunkPos_)));
        chunkPos_ += take;
        chunkLeft_ -= take;
        if (chunkLeft_ == 0) chunk_ = Chunk::DataEnd;
        break;
      }
      case Chunk::DataEnd:
        // The pair is tested together, so a lone CR at the buffer's end waits for its LF.
        if (in.size() - chunkPos_ < 2) return State::NeedMore;
        if (in[chunkPos_] != '\r' || in[chunkPos_ + 1] != '\n')
          return Refuse(400, "a malformed chunk");
        chunkPos_ += 2;
        chunk_ = Chunk::Size;
        break;
    }
  }
  return State::NeedMore;
}

// Needs a Scan that returned Complete, which sets end_. With a 22-byte Expect line at 40 to 62,
// the result is bytes 0 to 40 joined to 62 to end_; chunk framing is copied as it came.
std::string RequestScanner::Forwarded(std::string_view in) const {
  std::string out;
  out.reserve(end_);
  size_t at = 0;
  for (const auto& [b, e] : dropped_) {
    out.append(in.substr(at, b - at));
    at = e;
  }
  out.append(in.substr(at, end_ - at));
  return out;
}

}  // namespace tl::server
