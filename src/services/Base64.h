#pragma once
// Standard base64 (RFC 4648, with padding) for binary data inside JSON
// bodies: the saved games travel this way between the game and the server.
#include <optional>
#include <string>
#include <string_view>

namespace tl::services {

std::string Base64Encode(std::string_view bytes);
// Only canonical text decodes: the standard alphabet, length a multiple of
// four, padding only at the end and no stray bits in the last group.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace tl::services
