// The web build's SHA-256 (libmd's interface, src/platform/web/compat) on the
// standard's test vectors, fed whole and in pieces that straddle its blocks.
#include <gtest/gtest.h>
#include <sha2.h>

#include <string>

namespace {

std::string Hex(const std::string& message, size_t piece) {
  SHA2_CTX c;
  SHA256Init(&c);
  for (size_t i = 0; i < message.size(); i += piece)
    SHA256Update(&c, reinterpret_cast<const uint8_t*>(message.data()) + i,
                 std::min(piece, message.size() - i));
  uint8_t out[SHA256_DIGEST_LENGTH];
  SHA256Final(out, &c);
  static const char kHex[] = "0123456789abcdef";
  std::string s;
  for (uint8_t b : out) s += {kHex[b >> 4], kHex[b & 15]};
  return s;
}

TEST(Sha256Compat, MatchesTheStandardsVectors) {
  const std::pair<std::string, const char*> cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      // 55, 56 and 64 bytes: the length just fits, just does not, a full block.
      {std::string(55, 'x'), "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
      {std::string(56, 'x'), "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
      {std::string(64, 'x'), "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
  };
  for (const auto& [message, digest] : cases)
    for (size_t piece : {size_t{1}, size_t{37}, size_t{64}, message.size() + 1})
      EXPECT_EQ(Hex(message, piece), digest) << message.size() << " bytes in pieces of " << piece;
}

}  // namespace
