// The front's request scanner, fed as a slow client feeds it: one byte at a
// time, with the next request already behind the first.
#include <gtest/gtest.h>

#include "server/RequestScanner.h"

namespace tl::server {
namespace {

// Feeds `bytes` one at a time; the state after the last byte, and the
// request's end when complete.
RequestScanner::State FeedByByte(RequestScanner& s, const std::string& bytes) {
  RequestScanner::State state = RequestScanner::State::NeedMore;
  // Each call passes the whole prefix so far, not just the new byte, so the scanner has to cope
  // with bytes it has already seen. The loop stops at the first state other than NeedMore, so a
  // request judged complete too early shows up as an end() that is too small.
  for (size_t n = 1; n <= bytes.size() && state == RequestScanner::State::NeedMore; ++n)
    state = s.Scan(std::string_view(bytes).substr(0, n));
  return state;
}

TEST(RequestScanner, FindsTheEndOfEachKindOfRequestByteByByte) {
  struct Case {
    const char* what;
    std::string request;
  } cases[] = {
      {"no body", "GET /v1/status HTTP/1.1\r\nHost: t\r\n\r\n"},
      {"a length", "POST /v1/signin HTTP/1.1\r\nContent-Length: 5\r\n\r\nhello"},
      {"chunks with extensions and a trailer",
       "POST /x HTTP/1.1\r\nTransfer-Encoding: Chunked\r\n\r\n3;a=b\r\nabc\r\n1\r\nd\r\n0\r\n"
       "T: 1\r\n\r\n"},
      {"an empty line first", "\r\nGET / HTTP/1.1\r\n\r\n"},
  };
  // These bytes follow each case's request, and end() must point at their first byte. Skipped
  // bytes count too: in the last case the end is 20, that is 2 for the leading empty line, 14 for
  // the request line and 4 for the two line ends.
  const std::string next = "GET /next HTTP/1.1\r\n\r\n";
  for (const Case& c : cases) {
    RequestScanner s{RequestCaps{}};
    ASSERT_EQ(FeedByByte(s, c.request + next), RequestScanner::State::Complete) << c.what;
    EXPECT_EQ(s.end(), c.request.size()) << c.what;
  }
}

TEST(RequestScanner, TheExpectLineIsAnsweredHereAndNotPassedOn) {
  RequestScanner s{RequestCaps{}};
  const std::string in =
      "POST /v1/savedgames/a/commit HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\n";
  // The head is finished but two body bytes are owed, hence NeedMore with headDone() set. A client
  // that sent this header may hold its body back until it gets an interim answer, so the caller
  // must be able to tell this state from an unfinished head.
  EXPECT_EQ(s.Scan(in), RequestScanner::State::NeedMore);
  EXPECT_TRUE(s.headDone());
  EXPECT_TRUE(s.expectsContinue());
  ASSERT_EQ(s.Scan(in + "{}"), RequestScanner::State::Complete);
  EXPECT_EQ(s.Forwarded(in + "{}"),
            "POST /v1/savedgames/a/commit HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}");
}

TEST(RequestScanner, CapsHoldWhileTheHeadIsStillComing) {
  RequestCaps caps;
  caps.maxHeaderCount = 3;
  caps.maxBodyBytes = 10;
  caps.largeBodyPrefix = "/big/";
  caps.maxLargeBodyBytes = 100;
  // Most inputs stop before the blank line, so the refusal can't wait for the head to end. The
  // chunked case is refused at its second size line, before that chunk's data: 8 + 8 is over the
  // cap of 10.
  struct Case {
    std::string in;
    int status;
  } cases[] = {
      {"GET /" + std::string(9000, 'a'), 414},  // no line end yet
      {"GET / HTTP/1.1\r\nA: 1\r\nB: 1\r\nC: 1\r\nD: 1\r\n", 431},
      {"GET / HTTP/1.1\r\nX: " + std::string(17000, 'a'), 431},
      {"POST / HTTP/1.1\r\nContent-Length: 11\r\n", 413},
      {"POST /big/ HTTP/1.1\r\nContent-Length: 101\r\n", 413},
      {"POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n8\r\n12345678\r\n8\r\n", 413},
      {"POST / HTTP/1.1\r\nContent-Length: 1x\r\n", 400},
      {"POST / HTTP/1.1\r\n Folded: 1\r\n", 400},
      {"POST / HTTP/1.1\r\nBad Name: 1\r\n", 400},
      {"POST / HTTP/1.1\r\nExpect: other\r\n", 417},
  };
  for (const Case& c : cases) {
    RequestScanner s{caps};
    EXPECT_EQ(s.Scan(c.in), RequestScanner::State::Refused) << c.in.substr(0, 60);
    EXPECT_EQ(s.status(), c.status) << c.in.substr(0, 60);
  }
  // A length equal to the cap passes and the scanner waits for the body. It also shows the prefix
  // choosing the larger cap, as 100 would be refused under the ordinary 10.
  RequestScanner big{caps};
  EXPECT_EQ(big.Scan("POST /big/ HTTP/1.1\r\nContent-Length: 100\r\n\r\n"),
            RequestScanner::State::NeedMore);
}

}  // namespace
}  // namespace tl::server
