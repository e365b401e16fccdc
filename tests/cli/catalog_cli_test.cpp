// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/cli_runner.h"

namespace kestrova {
namespace {

using testing::run_cli;

// The checks by position below depend on the order of the composite table, and the count on its
// length. A core added to the table has to be reflected here.
TEST(CatalogCli, CompositeTableAsJson) {
  const auto result = run_cli("catalog --shape composite --format json");
  ASSERT_EQ(result.status, 0) << result.err;
  const auto rows = nlohmann::json::parse(result.out);
  ASSERT_EQ(rows.size(), 10u);
  for (const auto& row : rows)
    for (const char* key : {"PartNumber", "InitialPerm", "AL", "Ac", "Lm", "WindowArea",
                            "MeanTurnLength", "CoreDim1"})
      EXPECT_TRUE(row.contains(key)) << key << " in " << row.dump();
  EXPECT_EQ(rows[2].at("PartNumber"), "ST106-181");
  EXPECT_EQ(rows[3].at("PartNumber"), "ST106-187B");
  // The material is the dash and the digits; the letter that ends the part number is left out of
  // it.
  EXPECT_EQ(rows[3].at("Material"), "-187");
  EXPECT_EQ(rows[3].at("InitialPerm"), 175.0);
  EXPECT_DOUBLE_EQ(rows[3].at("WindowArea").get<double>(), 366.03);
  // The bobbin belongs to E-core rows alone, so here the key is absent and not null.
  EXPECT_FALSE(rows[3].contains("Bobbin"));
}

TEST(CatalogCli, ECoreRowsCarryTheCoreAndItsBobbin) {
  const auto result = run_cli("catalog --shape ecore --format json");
  ASSERT_EQ(result.status, 0) << result.err;
  const auto rows = nlohmann::json::parse(result.out);
  ASSERT_EQ(rows.size(), 152u);
  for (const auto& row : rows) {
    // Fatal, because at() further down would throw on a missing key and end the test without
    // naming the row.
    ASSERT_TRUE(row.contains("ECoreSize")) << row.dump();
    ASSERT_TRUE(row.contains("Bobbin")) << row.dump();
    EXPECT_TRUE(row.at("Bobbin").is_object()) << row.at("PartNumber");
    // The E-core's own record repeats the first common dimension, and the two must agree.
    EXPECT_EQ(row.at("ECoreSize").at("A"), row.at("CoreDim1")) << row.at("PartNumber");
    EXPECT_GT(row.at("Price").get<double>(), 0) << row.at("PartNumber");
  }
}

// No shape is given, so this also fixes toroid as the default table.
TEST(CatalogCli, ToroidTableAsCsvHasAHeaderAndOneLinePerRow) {
  const auto result = run_cli("catalog --format csv");
  ASSERT_EQ(result.status, 0) << result.err;
  // One newline belongs to the header, which leaves 446 cores.
  EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 447);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(result.out.rfind("Index,PartNumber,Material,", 0), 0u) << result.out.substr(0, 80);
}

// Every quantity heading names its unit; the window's unit follows the core
// table, since the E-core line holds thousandths of a square inch.
TEST(CatalogCli, CsvHeadingsNameTheirUnits) {
  // The %s is filled by a string replace below, not by printf; the 2 there is its length.
  const std::string quantities =
      "Index,PartNumber,Material,InitialPerm,AL (nH),Ac (cm2),Lm (cm),WindowArea (%s),"
      "MeanTurnLength (ft),CoreDim1 (in),CoreDim2 (in),CoreDim3 (in),Price (US$)";
  // Only the first pair spells out its type, which fixes the element type for the plain braces
  // after it.
  for (auto [shape, window] :
       {std::pair{"toroid", "kcmil"}, {"composite", "kcmil"}, {"ecore", "in2/1000"}}) {
    SCOPED_TRACE(shape);
    const auto result = run_cli(std::string("catalog --shape ") + shape + " --format csv");
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string header = result.out.substr(0, result.out.find('\n'));
    std::string expected = quantities;
    expected.replace(expected.find("%s"), 2, window);
    ASSERT_EQ(header.rfind(expected, 0), 0u) << header;
    // The E-core's own record and bobbin columns after the common ones.
    std::size_t start = expected.size();
    // Here start is at the comma before a column. For ",A (in),B (in)" the first pass has start 0
    // and end 7 and cuts out "A (in)". The last column has no comma after it, so min() turns npos
    // into the header length and the loop ends. A header with no further columns skips the loop.
    while (start < header.size()) {
      const std::size_t end = std::min(header.find(',', start + 1), header.size());
      const std::string column = header.substr(start + 1, end - start - 1);
      EXPECT_NE(column.find(" ("), std::string::npos) << column;
      start = end;
    }
  }
}

TEST(CatalogCli, PartLooksUpOneToroid) {
  // The stack suffix is accepted but does not show in the result: both spellings must give the
  // same single-core record.
  for (const char* args : {"part T63-31A --format json", "part 'T63-31A x2' --format json"}) {
    const auto result = run_cli(args);
    ASSERT_EQ(result.status, 0) << args << ": " << result.err;
    const auto part = nlohmann::json::parse(result.out);
    EXPECT_EQ(part.at("PartNumber"), "T63-31A") << args;
    EXPECT_EQ(part.at("Material"), "-31") << args;
    EXPECT_EQ(part.at("InitialPerm"), 60.0) << args;
    EXPECT_DOUBLE_EQ(part.at("AL").get<double>(), 63.1) << args;
    EXPECT_DOUBLE_EQ(part.at("WindowArea").get<double>(), 108.9) << args;
    EXPECT_DOUBLE_EQ(part.at("MeanTurnLength").get<double>(), 0.11) << args;
    EXPECT_DOUBLE_EQ(part.at("CoreDim3").get<double>(), 0.33) << args;
    EXPECT_FALSE(part.contains("ECoreSize")) << args;
  }
}

// An unlisted core is a usage error for this command and exits with 2, whereas analyze exits with
// 1 for one.
TEST(CatalogCli, BadInputExitsTwoWithOneLineOnStderr) {
  for (const char* args : {"part T999-31", "part T999-31 --format json", "part E63-31",
                           "catalog --shape pot", "catalog --shape ecore --format xml"}) {
    testing::expect_usage_error(args);
  }
}

}  // namespace
}  // namespace kestrova
