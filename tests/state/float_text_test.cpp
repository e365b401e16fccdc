// SPDX-License-Identifier: GPL-3.0-or-later
#include "state/float_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

namespace kestrova {
namespace {

std::string library_text(float value) {
  char text[64];
  return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

TEST(ShortestFloatText, ReadsAsTheFormsDesignFilesAndTablesShow) {
  const struct {
    float Value;
    const char* Text;
  } cases[] = {
      {0.1f, "0.1"},
      {100, "100"},
      {1e6f, "1e+06"},
      {123456, "123456"},
      {0.0001f, "1e-04"},
      {0.00125f, "0.00125"},
      {-2.5f, "-2.5"},
      {1e20f, "1e+20"},
      {3.4028235e38f, "3.4028235e+38"},
      {0, "0"},
      {-0.0f, "-0"},
      {std::numeric_limits<float>::infinity(), "inf"},
      {-std::numeric_limits<float>::infinity(), "-inf"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shortest_float_text(c.Value), c.Text) << c.Text;
    EXPECT_EQ(portable_shortest_float_text(c.Value), c.Text) << c.Text;
    // The number a reader of that text gets, sign of zero included.
    const double decimal = shortest_decimal(c.Value);
    EXPECT_EQ(decimal, std::strtod(c.Text, nullptr)) << c.Text;
    EXPECT_EQ(std::signbit(decimal), std::signbit(c.Value)) << c.Text;
  }
  EXPECT_TRUE(std::isnan(shortest_decimal(std::numeric_limits<float>::quiet_NaN())));
}

// The browser build has no floating-point to_chars: its text must be the one
// the desktop build writes, for every kind of float.
TEST(ShortestFloatText, PortableFormMatchesTheLibraryOverTheWholeRange) {
  int differing = 0;
  for (std::uint64_t bits = 0; bits < 0x100000000u; bits += 40009) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    if (value != value) continue;
    if (portable_shortest_float_text(value) != library_text(value) && ++differing < 5)
      ADD_FAILURE() << library_text(value) << " written as " << portable_shortest_float_text(value);
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace kestrova
