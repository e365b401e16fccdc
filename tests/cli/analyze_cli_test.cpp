// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "cli/cli_runner.h"

namespace kestrova {
namespace {

using testing::run_cli;

// The electrical requirements shared by the tests here. Each test appends its own core and winding
// options, and the design test also adds the inductance, which a plain analysis does not need. A
// change here moves the expected results of them all.
constexpr const char* Buck =
    "--app dc-biased --current 5 --peak-voltage 20 --output-voltage 5 --frequency 100";

TEST(AnalyzeCli, JsonHasTheThirtyTwoRows) {
  const auto result = run_cli(std::string("analyze ") + Buck +
                              " --part T106-31 --gauge 18 --turns 40 --units metric --format json");
  // Fatal, with stderr as the message, because parsing the empty output of a failed run would
  // throw and hide the reason.
  ASSERT_EQ(result.status, 0) << result.err;
  const auto rows = nlohmann::json::parse(result.out);
  ASSERT_EQ(rows.size(), 32u);
  for (const auto& row : rows) {
    // Six members together with the six names below mean that a row has exactly these keys and no
    // others.
    EXPECT_EQ(row.size(), 6u);
    for (const char* key : {"Label", "Format", "Value", "Unit", "ValueText", "UnitText"})
      EXPECT_TRUE(row.contains(key)) << key;
  }
  EXPECT_EQ(rows[0].at("Label"), "INDUCTANCE");
  EXPECT_EQ(rows[31].at("Label"), "WOUND HEIGHT");
  // CORE OD of a T106: 1.060 inches shown as millimetres.
  EXPECT_EQ(rows[15].at("Unit"), "INCH");
  // The metric option changes only the two text members; Unit above still says INCH. The trailing
  // blank is part of the unit text.
  EXPECT_EQ(rows[15].at("UnitText"), "mm ");
  // 1.060 * 25.4 = 26.924.
  EXPECT_EQ(rows[15].at("ValueText"), "26.924");
}

TEST(AnalyzeCli, TextHasBothPages) {
  const auto result =
      run_cli(std::string("analyze ") + Buck + " --part T106-31 --gauge 18 --turns 40");
  ASSERT_EQ(result.status, 0) << result.err;
  const auto electrical = result.out.find("ELECTRICAL PROPERTIES:\n");
  const auto mechanical = result.out.find("MECHANICAL PROPERTIES:\n");
  ASSERT_NE(electrical, std::string::npos) << result.out;
  ASSERT_NE(mechanical, std::string::npos) << result.out;
  EXPECT_LT(electrical, result.out.find("LIFE LIMIT"));
  EXPECT_LT(mechanical, result.out.find("CORE OD"));
  // Without the units option the same dimension is shown in inches.
  EXPECT_NE(result.out.find("CORE OD                 1.060 in.\n"), std::string::npos)
      << result.out;
}

// Status 2 marks entries refused before any analysis. Status 1 marks a well-formed part number
// that the core table does not hold. Either way stdout stays empty and stderr must match in full,
// newline included.
TEST(AnalyzeCli, RejectedEntriesAndFailedAnalyses) {
  struct Case {
    const char* options;
    int status;
    const char* err;
  };
  // clang-format off
  const Case cases[] = {
      {"--part T106 --gauge 18 --turns 40", 2,
       "DATA ENTRY ERROR: MISSING DASH (-) IN CORE PART NUMBER\n"},
      {"--part T106-31 --gauge 2/0 --turns 40", 2,
       "--gauge: DATA ENTRY ERROR: INVALID CHARACTER  2 in Parameter 2.  2/0 \n"},
      {"--part 63 --gauge 18 --turns 40", 2,
       "DATA ENTRY ERROR: MISSING E, T, or ST in CORE PART NUMBER MISSING DASH (-) IN CORE PART "
       "NUMBER\n"},
      {"--part T106-31 --gauge 18 --turns 0", 2,
       "ESSENTIAL DATA MISSING: CHECK TURNS, STRANDS, STACKED CORES\n"},
      {"--part T106-99 --gauge 18 --turns 40", 1,
       "ERROR : Core P/N T106-99 not found in 447 lines\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    const auto result = run_cli(std::string("analyze ") + Buck + " " + c.options);
    EXPECT_EQ(result.status, c.status) << c.options;
    EXPECT_EQ(result.out, "") << c.options;
    EXPECT_EQ(result.err, c.err) << c.options;
  }
}

TEST(AnalyzeCli, ListedStackSuffixSetsTheStack) {
  const std::string common =
      std::string("analyze ") + Buck + " --gauge 18 --turns 40 --format json";
  // The single quotes keep the blank inside one shell word, so the suffix reaches the program as
  // part of the part number.
  const auto suffix = run_cli(common + " --part 'T106-31 x2'");
  const auto stack = run_cli(common + " --part T106-31 --stack 2");
  const auto single = run_cli(common + " --part T106-31");
  ASSERT_EQ(suffix.status, 0) << suffix.err;
  EXPECT_EQ(suffix.out, stack.out);
  // The equality above would also hold if both runs ignored the stack; this rules that out.
  EXPECT_NE(suffix.out, single.out);
}

TEST(AnalyzeCli, DesignRowAnalysesToTheRunsInductance) {
  const std::string design = std::string("design ") + Buck + " --inductance 100 --ambient 25";
  const auto run = run_cli(design + " --format json");
  ASSERT_EQ(run.status, 0) << run.err;
  const auto first = nlohmann::json::parse(run.out).at("Designs").at(0).at("DesignResult");
  const double turns = first.at("Turns").get<double>();
  // AL is in nH per turn squared, so dividing by 1000 gives microhenries. With AL 100, 50 percent
  // permeability and 20 turns: 100 * 50 * 0.01 * 400 / 1000 = 20.
  const double run_inductance = first.at("AL").get<double>() *
                                first.at("PercentPerm").get<double>() * 0.01 * turns * turns / 1000;

  // The option takes the zero-based row of the design list, so 0 is the same design as
  // Designs.at(0) above.
  const auto analysis = run_cli(design + " --analyze 0 --format json");
  ASSERT_EQ(analysis.status, 0) << analysis.err;
  const auto rows = nlohmann::json::parse(analysis.out);
  // The run rounds its turns after solving for the permeability; within 1/N.
  EXPECT_NEAR(rows.at(0).at("Value").get<double>(), run_inductance, run_inductance / turns);
  EXPECT_DOUBLE_EQ(rows.at(7).at("Value").get<double>(), first.at("AL").get<double>());
  EXPECT_DOUBLE_EQ(rows.at(9).at("Value").get<double>(), first.at("CopperLoss").get<double>());

  // Rows count from 0, so 40 would ask for a forty-first design.
  const auto missing = run_cli(design + " --analyze 40");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.out, "");
}

}  // namespace
}  // namespace kestrova
