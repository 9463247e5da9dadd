#pragma once
// Account tokens: 128 random bits from the operating system, shown to the
// client as 32 lowercase hex digits and kept by the server only as a SHA-256
// hash.
#include <string>
#include <string_view>

namespace tl::services {

// A fresh token; raises ServicesError when the OS has no random bytes.
std::string NewToken();
// Whether `t` has the shape of a token (32 lowercase hex digits).
bool IsTokenShaped(std::string_view t);
// The 32 raw bytes of SHA-256 of `t`.
std::string TokenHash(std::string_view t);

}  // namespace tl::services
