#pragma once
// Client addresses grouped the way one subscriber or one host usually holds
// them: an IPv4 /24 or an IPv6 /64. Limits that are kept per address are
// kept per group as well, so spreading requests over the addresses of one
// network gains nothing.
#include <string>
#include <string_view>

namespace tl::services {

// The group of a textual address ("192.0.2.7" -> "192.0.2.0/24",
// "2001:db8::1" -> "2001:db8::/64"; an IPv4-mapped IPv6 address groups as
// IPv4). Anything that is not an address is its own group.
std::string AddressGroup(std::string_view address);

}  // namespace tl::services
