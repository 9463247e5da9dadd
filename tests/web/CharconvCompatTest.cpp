// The web build's floating-point to_chars and from_chars (src/platform/web/
// compat) against the C++ library's own, here where the library has them:
// the same text for the same value, and the same value and end for the same
// text.
#include <charconv_float.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// The text ends at r.ptr, since to_chars-style calls write no terminating NUL. 64 bytes leave
// ample room: the longest shortest form of a double takes 24 characters, as in
// -2.2250738585072014e-308.
template <class T>
std::string Ours(T v) {
  char buf[64];
  auto r = tl_charconv::Shortest(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

template <class T>
std::string Library(T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Edge values come first, then 20000 random ones of either sign, spread over magnitudes by a
// random power of ten. For float, the lowest powers reach into the subnormals.
template <class T>
std::vector<T> Values() {
  using L = std::numeric_limits<T>;
  std::vector<T> v = {T(0),         -T(0),         T(1),           T(-1),
                      T(0.1),       T(1) / T(3),   T(1e20),        T(1.5e-7),
                      T(123456),    T(1234567),    T(100),         T(0.001),
                      L::max(),     L::lowest(),   L::min(),       L::denorm_min(),
                      L::epsilon(), L::infinity(), -L::infinity(), T(4294967296123.0),
                      T(1e-5),      T(12345.678)};
  // The fixed seed gives the same values on each run, so a mismatch can be reproduced.
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> unit(-1, 1);
  std::uniform_int_distribution<int> exp(-40, 40);
  for (int i = 0; i < 20000; ++i) v.push_back(static_cast<T>(unit(rng) * std::pow(10.0, exp(rng))));
  return v;
}

TEST(CharconvCompat, ShortestTextIsTheLibrarysForFloatsAndDoubles) {
  // Comparing text rather than numbers also tells -0 from 0.
  for (float f : Values<float>()) ASSERT_EQ(Ours(f), Library(f)) << f;
  for (double d : Values<double>()) ASSERT_EQ(Ours(d), Library(d)) << d;
  // 0.125 needs five characters, so three cannot hold it.
  char small[3];
  EXPECT_EQ(tl_charconv::Shortest(small, small + sizeof small, 0.125).ec,
            std::errc::value_too_large);
}

TEST(CharconvCompat, ReadingStopsAndFailsWhereTheLibrarysDoes) {
  // 3.5e38 overflows a float but not a double; 1e99999 overflows both.
  const char* texts[] = {"1.5",    "-2.25e3", "7",     ".5",    "5.",    "1e",  "1e+",  "+1",
                         " 1",     "",        "abc",   "0x1p3", "-0x10", "inf", "-nan", "1e99999",
                         "3.4e38", "3.5e38",  "12abc", "1.2.3", "1e-3x", "-",   "1E5",  "00012"};
  for (const char* t : texts) {
    SCOPED_TRACE(std::string("\"") + t + "\"");
    const char* end = t + std::strlen(t);
    // General reads all of "1E5"; fixed takes no exponent and stops after the 1.
    for (auto fmt : {std::chars_format::general, std::chars_format::fixed}) {
      // from_chars leaves its target alone when nothing parses, so for "abc" b stays 42 and a must
      // too.
      float a = 42, b = 42;
      auto ra = tl_charconv::Read(t, end, a, fmt);
      auto rb = std::from_chars(t, end, b, fmt);
      EXPECT_EQ(ra.ec, rb.ec);
      EXPECT_EQ(ra.ptr - t, rb.ptr - t);
      // NaN equals nothing, itself included, so for "-nan" just the error code and end are
      // compared.
      if (!std::isnan(b)) {
        EXPECT_EQ(a, b);
      }
      double c = 42, d = 42;
      auto rc = tl_charconv::Read(t, end, c, fmt);
      auto rd = std::from_chars(t, end, d, fmt);
      EXPECT_EQ(rc.ec, rd.ec);
      EXPECT_EQ(rc.ptr - t, rd.ptr - t);
      if (!std::isnan(d)) {
        EXPECT_EQ(c, d);
      }
    }
  }
}

}  // namespace
