#include "services/Token.h"

#include <openssl/evp.h>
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
  // Fetched once: an implicit fetch on every call takes a lock that every
  // request thread would wait on.
  static EVP_MD* const kSha256 = EVP_MD_fetch(nullptr, "SHA256", nullptr);
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (!kSha256 || !EVP_Digest(t.data(), t.size(), out, &len, kSha256, nullptr))
    throw ServicesError("SHA-256 failed");
  return std::string(reinterpret_cast<const char*>(out), len);
}

}  // namespace tl::services
