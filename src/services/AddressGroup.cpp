/*
 * Reduces a textual address to its network by parsing it, zeroing the host part and printing it
 * again, so different spellings of one address share a key.
 */
#include "services/AddressGroup.h"

#include <arpa/inet.h>

#include <cstring>

namespace tl::services {

std::string AddressGroup(std::string_view address) {
  std::string text(address);
  in_addr v4{};
  in6_addr v6{};
  char buf[INET6_ADDRSTRLEN];
  if (inet_pton(AF_INET, text.c_str(), &v4) == 1) {
    reinterpret_cast<unsigned char*>(&v4.s_addr)[3] = 0;
    inet_ntop(AF_INET, &v4, buf, sizeof buf);
    return std::string(buf) + "/24";
  }
  if (inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
    static const unsigned char kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::memcmp(v6.s6_addr, kMapped, sizeof kMapped) == 0) {
      std::memcpy(&v4.s_addr, v6.s6_addr + 12, 4);
      inet_ntop(AF_INET, &v4, buf, sizeof buf);
      return AddressGroup(buf);
    }
    std::memset(v6.s6_addr + 8, 0, 8);
    inet_ntop(AF_INET6, &v6, buf, sizeof buf);
    return std::string(buf) + "/64";
  }
  return text;
}

}  // namespace tl::services
