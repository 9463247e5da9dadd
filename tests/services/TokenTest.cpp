// Account tokens: stores keep only each token's SHA-256, so the hash must be
// exactly SHA-256 for every store made so far to keep signing its players in.
#include <gtest/gtest.h>

#include <string>

#include "services/Token.h"

namespace tl::services {
namespace {

std::string Hex(const std::string& bytes) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

TEST(TokenHash, IsSha256) {
  struct Case {
    std::string text, digest;
  };
  // The standard's vectors, a token-shaped text, and one whose padding
  // needs a second block.
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"0123456789abcdef0123456789abcdef",
       "3eb1bd439947eb762998e566ccc2e099c791118b2f40579cc4f7da2b5061b7f9"},
      {std::string(64, 'a') + std::string(55, 'b'),
       "00da9b6d1a37aa79a39657d5e6bc1a8e4afee8677a986c93ef017705a5cb429c"},
  };
  for (const Case& c : cases) EXPECT_EQ(Hex(TokenHash(c.text)), c.digest) << c.text;
}

TEST(TokenHash, NewTokensAreTokenShapedAndDistinct) {
  const std::string a = NewToken(), b = NewToken();
  EXPECT_TRUE(IsTokenShaped(a)) << a;
  EXPECT_TRUE(IsTokenShaped(b)) << b;
  EXPECT_NE(a, b);
  EXPECT_NE(TokenHash(a), TokenHash(b));
}

}  // namespace
}  // namespace tl::services
