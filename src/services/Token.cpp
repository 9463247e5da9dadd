#include "services/Token.h"

#include <sha2.h>
#include <sys/random.h>

#include <cerrno>

#include "services/Sql.h"

namespace tl::services {

std::string NewToken() {
  unsigned char bytes[16];
  size_t got = 0;
  while (got < sizeof bytes) {
    ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw ServicesError("no random bytes from the system");
    }
    got += static_cast<size_t>(n);
  }
  static const char kHex[] = "0123456789abcdef";
  std::string t;
  for (unsigned char b : bytes) {
    t += kHex[b >> 4];
    t += kHex[b & 15];
  }
  return t;
}

bool IsTokenShaped(std::string_view t) {
  if (t.size() != 32) return false;
  for (char c : t)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string TokenHash(std::string_view t) {
  // libmd keeps the hash state in the caller's context: no library set-up at
  // first use and nothing shared between request threads.
  SHA2_CTX ctx;
  SHA256Init(&ctx);
  SHA256Update(&ctx, reinterpret_cast<const uint8_t*>(t.data()), t.size());
  uint8_t out[SHA256_DIGEST_LENGTH];
  SHA256Final(out, &ctx);
  return std::string(reinterpret_cast<const char*>(out), sizeof out);
}

}  // namespace tl::services
