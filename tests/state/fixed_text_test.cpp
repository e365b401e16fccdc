// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/fixed_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace kestrova {
namespace {

// Holds the project's number formatting to the C library's results. printf_text produces the
// reference text, and expect_as_printf compares it with fixed_text, then has write_fixed put the
// bare digits in a buffer and checks its ReadBack value against strtof. Sweeps over float bit
// patterns and a few chosen values go through that check, while integer padding and short buffers
// have tests of their own.
std::string printf_text(float value, int width, int precision) {
  char text[512];
  std::snprintf(text, sizeof text, "%*.*f", width, precision, static_cast<double>(value));
  return text;
}

void expect_as_printf(float value, int width, int precision) {
  const std::string expected = printf_text(value, width, precision);
  ASSERT_EQ(fixed_text(value, width, precision), expected) << value << " %.*f " << precision;
  char digits[512];
  const FixedDigits written = write_fixed(digits, digits + sizeof digits, value, precision);
  ASSERT_TRUE(written.Fits);
  *written.End = '\0';
  // The float a scan of the digits gives, NaN's bits included.
  const float back = std::strtof(digits, nullptr);
  // Compared as bytes because NaN is unequal to itself and -0 equals 0, so == would judge both
  // wrongly.
  ASSERT_EQ(std::memcmp(&written.ReadBack, &back, sizeof back), 0) << digits;
}

// Every kind of float at the precisions the tables use and one beyond them,
// and densely the magnitudes they show.
TEST(FixedText, WritesAndReadsBackAsPrintfAndStrtof) {
  // The counter is 64 bits wide because a 32-bit one would wrap and never reach the limit. The odd
  // step varies the low bits too.
  for (std::uint64_t bits = 0; bits < 0x100000000u; bits += 262147)
    for (const int precision : {0, 1, 2, 3, 4, 6})
      expect_as_printf(std::bit_cast<float>(static_cast<std::uint32_t>(bits)), 6, precision);
  // The bit patterns of positive floats rise with their values, so counting them up walks from
  // 0.001 to 1e5.
  for (std::uint32_t bits = std::bit_cast<std::uint32_t>(0.001f);
       bits < std::bit_cast<std::uint32_t>(1e5f); bits += 20011)
    for (const int precision : {0, 1, 2, 3, 4})
      expect_as_printf(std::bit_cast<float>(bits), 0, precision);
}

TEST(FixedText, RoundsTiesToEvenAndKeepsTheSignOfZero) {
  const struct {
    float Value;
    int Width, Precision;
    const char* Text;
  } cases[] = {
      {2.5f, 4, 0, "   2"},
      {3.5f, 0, 0, "4"},
      {0.125f, 0, 2, "0.12"},
      {0.375f, 0, 2, "0.38"},
      {-0.0001f, 0, 3, "-0.000"},
      {-0.0f, 6, 1, "  -0.0"},
      {1e20f, 0, 0, "100000002004087734272"},
      {std::numeric_limits<float>::infinity(), 6, 2, "   inf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fixed_text(c.Value, c.Width, c.Precision), c.Text) << c.Text;
    expect_as_printf(c.Value, c.Width, c.Precision);
  }
}

TEST(IntegerText, PadsAsPrintf) {
  // The lowest int is written as a subtraction because 2147483648 does not fit an int.
  for (const int value : {0, 7, -7, 1234, 123456, -2147483647 - 1})
    for (const int width : {0, 4, 6}) {
      char text[32];
      std::snprintf(text, sizeof text, "%*d", width, value);
      EXPECT_EQ(integer_text(value, width), text);
    }
}

// A short buffer is reported, never overrun.
TEST(FixedText, ReportsABufferTooShort) {
  char digits[4] = {'x', 'x', 'x', 'x'};
  // "123.50" needs six characters and only three are offered; the fourth element is a guard that
  // must keep its x.
  EXPECT_FALSE(write_fixed(digits, digits + 3, 123.5f, 2).Fits);
  EXPECT_FALSE(write_fixed(digits, digits + 3, 1e30f, 2).Fits);
  EXPECT_EQ(digits[3], 'x');
  // "1.5" fills the three characters exactly, so no room for a terminator is required.
  EXPECT_TRUE(write_fixed(digits, digits + 3, 1.5f, 1).Fits);
}

}  // namespace
}  // namespace kestrova
