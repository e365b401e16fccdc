// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/core_data_line.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace kestrova {
namespace {

CoreLineValues values_of(const char* part, float number) {
  CoreLineValues values{};
  std::snprintf(values.PartNumber, sizeof values.PartNumber, "%s", part);
  values.InitialPerm = values.AL = values.Ac = values.Lm = values.WindowArea = number;
  values.MeanTurnLength = values.CoreDim1 = values.CoreDim2 = values.CoreDim3 = number;
  return values;
}

void expect_as_printf(const CoreLineValues& values, std::size_t size) {
  const std::string where = std::string(values.PartNumber) + " " + std::to_string(values.AL);
  char expected_line[CoreDataLineSize] = {};
  char line[CoreDataLineSize] = {};
  std::snprintf(expected_line, size, core_data_line_format(), values.PartNumber, values.InitialPerm,
                values.AL, values.Ac, values.Lm, values.WindowArea, values.MeanTurnLength,
                values.CoreDim1, values.CoreDim2, values.CoreDim3, 0.0);
  CoreLineFields expected{};
  CoreLineFields fields{};
  const int expected_count = scan_core_data_line(expected_line, expected);
  EXPECT_EQ(write_core_data_line(values, line, size, fields), expected_count) << where;
  EXPECT_STREQ(line, expected_line) << where;
  EXPECT_EQ(std::memcmp(&fields, &expected, sizeof fields), 0) << where;
}

// The line and fields printf and scanf give, against which the fast writer is
// held for rows the catalog does not have: rounding ties, numbers wider than
// their columns, signs, non-finite numbers, odd part numbers, a short buffer.
TEST(CoreDataLine, WritesAndReadsBackWhatPrintfAndScanfWould) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* Part;
    float Number;
    std::size_t Size;
  } cases[] = {
      {"T106-26", 0.0625f, CoreDataLineSize},   // ties at three and at one decimal
      {"T106-26", 2.5f, CoreDataLineSize},      // a tie at no decimals
      {"T106-26", 0.125f, CoreDataLineSize},    // a tie at two decimals
      {"T106-26", 0.0005f, CoreDataLineSize},   // near a tie, below the binary value
      {"T106-26", -0.0001f, CoreDataLineSize},  // rounds to a negative zero
      {"T106-26", 123456.789f, CoreDataLineSize},
      {"E4020-26B", 1e30f, CoreDataLineSize},  // the line overflows: printf truncates
      {"T106-26", inf, CoreDataLineSize},
      {"T106-26", std::numeric_limits<float>::quiet_NaN(), CoreDataLineSize},
      {"ST-A-VERY-LONG-PART-NUMBER-26", 1.5f, CoreDataLineSize},
      {"T106 26", 1.5f, CoreDataLineSize},
      {"", 1.5f, CoreDataLineSize},
      {"T106-26", 1.5f, 20},
  };
  for (const auto& c : cases) expect_as_printf(values_of(c.Part, c.Number), c.Size);
}

// Every kind of float, at each of the line's precisions, and densely the
// magnitudes a catalog holds (0.001 to 100,000).
TEST(CoreDataLine, WritesEveryFloatAsPrintfWould) {
  const auto check = [](std::uint64_t first, std::uint64_t last, std::uint64_t step) {
    for (std::uint64_t bits = first; bits < last && !::testing::Test::HasFailure(); bits += step)
      expect_as_printf(values_of("T106-26", std::bit_cast<float>(static_cast<std::uint32_t>(bits))),
                       CoreDataLineSize);
  };
  check(0, 0x100000000u, 65537);
  check(std::bit_cast<std::uint32_t>(0.001f), std::bit_cast<std::uint32_t>(1e5f), 9973);
}

}  // namespace
}  // namespace kestrova
