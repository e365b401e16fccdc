// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/cli_runner.h"

namespace kestrova {
namespace {

using testing::run_cli;

TEST(WireCli, Awg18AsJson) {
  const auto result = run_cli("wire --standard awg --by gauge 18 --format json");
  ASSERT_EQ(result.status, 0) << result.err;
  const auto wire = nlohmann::json::parse(result.out);
  EXPECT_EQ(wire.at("StandardTag"), " AWG");
  EXPECT_EQ(wire.at("Gauge"), 18.0);
  EXPECT_DOUBLE_EQ(wire.at("BareDiameter").get<double>(), 0.0403);
  EXPECT_DOUBLE_EQ(wire.at("InsulationBuild").get<double>(), 0.002);
  // Bare diameter plus insulation build: 0.0403 + 0.002 = 0.0423 inch.
  EXPECT_DOUBLE_EQ(wire.at("InsulatedDiameter").get<double>(), 0.0423);
  EXPECT_DOUBLE_EQ(wire.at("MaxInsulatedDiameter").get<double>(), 0.0437);
  // The area is in circular mils, the diameter in thousandths of an inch squared: 40.3 x 40.3 =
  // 1624.09. The resistance divides by it and the weight multiplies by it, so both are checked
  // against the same number.
  EXPECT_NEAR(wire.at("StrandArea").get<double>(), 1624.09, 0.01);
  EXPECT_NEAR(wire.at("OhmsPerFoot").get<double>(), 10.371 / 1624.09, 1e-8);
  EXPECT_NEAR(wire.at("WeightPerFoot").get<double>(), 3.044e-6 * 1624.09, 1e-8);
  // The nine fields read above are the whole object, so a field added to the JSON must be added
  // here too.
  EXPECT_EQ(wire.size(), 9u);
}

TEST(WireCli, AughtGaugesAsText) {
  const auto result = run_cli("wire --standard awg --by gauge 0000");
  ASSERT_EQ(result.status, 0) << result.err;
  // Each further zero counts one below gauge 0: 00 is -1, 000 is -2 and 0000 is -3.
  EXPECT_NE(result.out.find("Gauge: -3\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("BareDiameter: 0.46\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("MaxInsulatedDiameter: 0.4637\n"), std::string::npos) << result.out;
}

TEST(WireCli, GaugeAsTheTablesWriteIt) {
  // clang-format off
  struct Row { const char* Value; const char* Gauge; };
  const Row rows[] = {{"'# 18'", "Gauge: 18\n"}, {"'# 000'", "Gauge: -2\n"}, {"' #0000 '", "Gauge: -3\n"}};
  // clang-format on
  for (const Row& row : rows) {
    const auto result = run_cli(std::string("wire --standard awg --by gauge ") + row.Value);
    ASSERT_EQ(result.status, 0) << row.Value << ": " << result.err;
    // The newline in the expected text ends the number, so "Gauge: 18" cannot match a longer value
    // such as 180.
    EXPECT_NE(result.out.find(row.Gauge), std::string::npos) << row.Value << "\n" << result.out;
  }
}

TEST(WireCli, NoWireExitsOneWithEmptyOutput) {
  const auto result = run_cli("wire --standard swg --by diameter 0.0011 --format json");
  // A well-formed request that finds nothing exits 1, not the 2 of a usage error, and prints no
  // partial JSON.
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "no wire\n");
}

TEST(WireCli, BadInputIsAUsageError) {
  for (const char* args :
       {"wire --standard awg --by area twelve", "wire --standard awg --by gauge 00x",
        "wire --standard imperial --by gauge 18", "wire --standard awg --by size 18",
        "wire --standard awg --by gauge"}) {
    testing::expect_usage_error(args);
  }
}

}  // namespace
}  // namespace kestrova
