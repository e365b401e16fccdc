// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/core_data_line.h"

#include <gtest/gtest.h>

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
  for (const auto& c : cases) {
    const std::string where = std::string(c.Part) + " " + std::to_string(c.Number);
    const CoreLineValues values = values_of(c.Part, c.Number);
    char expected_line[CoreDataLineSize] = {};
    char line[CoreDataLineSize] = {};
    std::snprintf(expected_line, c.Size, core_data_line_format(), values.PartNumber,
                  values.InitialPerm, values.AL, values.Ac, values.Lm, values.WindowArea,
                  values.MeanTurnLength, values.CoreDim1, values.CoreDim2, values.CoreDim3, 0.0);
    CoreLineFields expected{};
    CoreLineFields fields{};
    const int expected_count = scan_core_data_line(expected_line, expected);
    EXPECT_EQ(write_core_data_line(values, line, c.Size, fields), expected_count) << where;
    EXPECT_STREQ(line, expected_line) << where;
    EXPECT_EQ(std::memcmp(&fields, &expected, sizeof fields), 0) << where;
  }
}

}  // namespace
}  // namespace kestrova
