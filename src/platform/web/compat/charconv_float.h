#pragma once
// Floating-point std::to_chars and std::from_chars for the web build, whose
// C++ library (emscripten 3.1.6's libc++ 13) declares std::chars_format but
// none of their floating-point overloads. Put before every C++ file of the
// web build (-include), so the shared code compiles unchanged. The work is
// done by tl_charconv, which the desktop's tests check against the real
// overloads.
//
// Shortest form: the fewest significant digits that read back as the value
// (each precision is correctly rounded, so the first that reads back is also
// the nearest of its length), written fixed or scientific, whichever is
// shorter (fixed on a tie), a whole number fixed with its exact digits, as
// std::to_chars(first, last, value) does.
// Reading: as std::from_chars in the general and fixed formats: no leading
// space or '+', no hexadecimal, out-of-range values leave `value` alone.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace tl_charconv {

inline float ParseAs(const char* s, char** end, float) { return std::strtof(s, end); }
inline double ParseAs(const char* s, char** end, double) { return std::strtod(s, end); }

template <class T>
std::to_chars_result Shortest(char* first, char* last, T value) {
  constexpr int kMaxDigits = sizeof(T) == 4 ? 9 : 17;
  std::string out;
  if (std::signbit(value)) out = "-";
  if (std::isnan(value)) {
    out += "nan";
  } else if (std::isinf(value)) {
    out += "inf";
  } else if (value == 0) {
    out += "0";
  } else {
    char buf[64];
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
      std::snprintf(buf, sizeof buf, "%.*e", digits - 1, static_cast<double>(value));
      if (ParseAs(buf, nullptr, T{}) == value) break;
    }
    // buf: [-]d[.ddd]e(+|-)XX
    const char* p = buf + (buf[0] == '-' ? 1 : 0);
    std::string digits;
    for (; *p != 'e'; ++p)
      if (*p != '.') digits += *p;
    const int exp = std::atoi(p + 1);
    const size_t n = digits.size();
    std::string sci = digits.substr(0, 1);
    if (n > 1) sci += "." + digits.substr(1);
    const int mag = exp < 0 ? -exp : exp;
    sci += std::string("e") + (exp < 0 ? "-" : "+") + (mag < 10 ? "0" : "") + std::to_string(mag);
    std::string fixed;
    if (exp < 0) {
      fixed = "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
    } else if (static_cast<size_t>(exp) + 1 >= n) {
      // A whole number is written with its exact digits, not the shortest
      // ones padded with zeros.
      std::snprintf(buf, sizeof buf, "%.0f", std::fabs(static_cast<double>(value)));
      fixed = buf;
    } else {
      fixed = digits.substr(0, static_cast<size_t>(exp) + 1) + "." +
              digits.substr(static_cast<size_t>(exp) + 1);
    }
    out += fixed.size() <= sci.size() ? fixed : sci;
  }
  if (out.size() > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
  std::memcpy(first, out.data(), out.size());
  return {first + out.size(), std::errc()};
}

template <class T>
std::from_chars_result Read(const char* first, const char* last, T& value, std::chars_format fmt) {
  std::string s(first, last);
  if (s.empty() || s[0] == '+' || s[0] == ' ' || (s[0] >= '\t' && s[0] <= '\r'))
    return {first, std::errc::invalid_argument};
  // "0x1p3" is hexadecimal to strtod; from_chars reads its "0" and stops.
  const size_t digit = s[0] == '-' ? 1 : 0;
  if (s.size() > digit + 1 && s[digit] == '0' && (s[digit + 1] == 'x' || s[digit + 1] == 'X'))
    s.resize(digit + 1);
  if (fmt == std::chars_format::fixed) s = s.substr(0, s.find_first_of("eE"));
  errno = 0;
  char* end = nullptr;
  const T v = ParseAs(s.c_str(), &end, T{});
  const auto used = end - s.c_str();
  if (used == 0) return {first, std::errc::invalid_argument};
  if (errno == ERANGE) return {first + used, std::errc::result_out_of_range};
  value = v;
  return {first + used, std::errc()};
}

}  // namespace tl_charconv

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {
inline to_chars_result to_chars(char* first, char* last, float value) {
  return tl_charconv::Shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return tl_charconv::Shortest(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
  return tl_charconv::Read(first, last, value, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
  return tl_charconv::Read(first, last, value, fmt);
}
}  // namespace std
#endif
