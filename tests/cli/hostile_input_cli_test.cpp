// SPDX-License-Identifier: GPL-3.0-or-later
// Inputs a hostile user tries: each gives a result the models stand behind, or
// one refusal line that names the fault, with the exit status of its kind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "cli/cli_runner.h"

namespace kestrova {
namespace {

using testing::run_cli;

constexpr const char* Aging =
    "aging --material -57 --frequency 100000 --ac 1 --loss-mw 2000 --volume 5 --surface 30 "
    "--ambient 55 --exponent 0.833 ";
constexpr const char* Buck = "analyze --app dc-biased --gauge 18 --turns 40 --current 5 ";
// 29 designs; row 27 is T400-71.
constexpr const char* LineChoke =
    "design --app powerline --shape toroid --inductance 10000 --inductance-min 20000 "
    "--current 2 --current-min 0.2 --frequency 60 ";

struct Repro {
  std::string Args;
  int Status;
  // The last stderr line, exactly (the refusal, after any messages of the run);
  // empty when nothing may be on stderr.
  std::string LastErr;
  // Text stdout must hold; empty when stdout must be empty.
  std::string Out;
};

void PrintTo(const Repro& row, std::ostream* os) { *os << row.Args; }

class HostileInput : public ::testing::TestWithParam<Repro> {};

TEST_P(HostileInput, GivesItsOutcome) {
  const Repro& row = GetParam();
  const auto result = run_cli(row.Args);
  EXPECT_EQ(result.status, row.Status);
  if (row.Out.empty()) {
    EXPECT_EQ(result.out, "");
  } else {
    EXPECT_NE(result.out.find(row.Out), std::string::npos) << result.out;
  }
  if (row.LastErr.empty()) {
    EXPECT_EQ(result.err, "");
  } else {
    const std::size_t last = result.err.rfind('\n', result.err.size() - 2);
    EXPECT_EQ(result.err.substr(last == std::string::npos ? 0 : last + 1), row.LastErr + "\n")
        << result.err;
  }
}

std::string spaces(std::size_t count) { return "'" + std::string(count, ' ') + "'"; }

// clang-format off
INSTANTIATE_TEST_SUITE_P(Repros, HostileInput, ::testing::Values(
    // The listed row and its analysis agree: 2318 G and 1.12 W in the run.
    Repro{std::string(LineChoke) + "--analyze 27", 0, "  ...END OF CATALOG REACHED...:  29 CORES MEETING REQUIREMENTS HAVE BEEN FOUND",
          "AC FLUX DENSITY          2318 GAUSS\n"},
    Repro{std::string(LineChoke) + "--analyze 27", 0, "  ...END OF CATALOG REACHED...:  29 CORES MEETING REQUIREMENTS HAVE BEEN FOUND",
          "CORE LOSS               1.121 W\n"},
    // An ambient outside the design parameter's range.
    Repro{"analyze --app dc-biased --part T106-31 --gauge 17 --turns 65 --current 5 --ambient -300", 2,
          "--ambient: PARAMETER OUT OF RANGE ERROR: Parameter 9. (-300.00) Must Be In The Range: -200.00 To 250.00", ""},
    // Operating points where a model has no finite value.
    Repro{"analyze --app dc-biased --part ST80-181 --gauge 10 --turns 2 --current 100000000", 1,
          "ANALYSIS ERROR : OPERATING POINT IS OUTSIDE THE RANGE OF THE MATERIAL MODELS", ""},
    Repro{"analyze --app dc-biased --part ST80-181 --gauge 10 --turns 2 --current 100000000 --format json", 1,
          "ANALYSIS ERROR : OPERATING POINT IS OUTSIDE THE RANGE OF THE MATERIAL MODELS", ""},
    Repro{"analyze --app dc-biased --part E187-31 --gauge 30 --turns 99999999 --current 9999999999999", 1,
          "ANALYSIS ERROR : OPERATING POINT IS OUTSIDE THE RANGE OF THE MATERIAL MODELS", ""},
    Repro{"material -31 --curve core-loss --frequency 1e25", 2,
          "kestrova-cli: --frequency: 1e25 is above the 1e+08 Hz the material data cover", ""},
    Repro{std::string(Aging) + "--bac 30001", 2, "kestrova-cli: --bac: 30001 is above the 30000 the material data cover", ""},
    Repro{"aging --material -57 --bac 300 --frequency 100000 --ac 1 --loss-mw 2000 --volume 5 "
          "--surface 1e-45 --ambient 55 --exponent 0.833 --format json", 1,
          "aging: the model has no finite value for these inputs", ""},
    // One turn of the heaviest wire left a negative wound ID; the wire is reduced.
    Repro{"design --app dc-biased --inductance 0.11 --current 0.1 --peak-voltage 12 --output-voltage 1 --frequency 100", 0, "",
          "T130-23A              1.300   0.730   0.530    0.94    7.88       1  #  0   0.329   1.955   0.075"},
    // A prefix of a part number is not that part.
    Repro{std::string(Buck) + "--part T106-3", 1, "ERROR : Core P/N T106-3 not found in 447 lines", ""},
    Repro{"part T5", 2, "kestrova-cli: part number 'T5' is not in the catalog", ""},
    // Message figures.
    Repro{"design --app dc-biased --inductance 0.09 --current 5", 2,
          "DATA ENTRY ERROR: SPECIFIED INDUCTANCE: 90.0 nH is beyond the 100 nH lower Limit ", ""},
    Repro{std::string(Buck) + "--part TT106-31", 1, "ERROR : Core P/N TT106-31 not found in 447 lines", ""},
    // Blank numbers.
    Repro{"wire --standard awg --by gauge ' '", 2, "kestrova-cli: VALUE: ' ' is not a number", ""},
    Repro{std::string(Aging) + "--bac ' '", 2, "kestrova-cli: --bac: ' ' is not a number", ""},
    Repro{std::string(Aging) + "--bac " + spaces(10000), 2,
          "kestrova-cli: --bac: " + spaces(10000) + " is not a number", ""},
    Repro{"material -31 --curve core-loss --frequency ' '", 2, "kestrova-cli: --frequency: ' ' is not a number", ""},
    // Gauges outside the chosen table.
    Repro{"wire --standard awg --by gauge -- -4", 1, "no wire", ""},
    Repro{"wire --standard awg --by gauge -- -1e38", 1, "no wire", ""},
    Repro{"wire --standard metric --by gauge 18", 1, "no wire", ""},
    Repro{"wire --standard metric --by gauge 1e38", 1, "no wire", ""},
    Repro{"wire --standard awg --by gauge 51", 1, "no wire", ""},
    Repro{std::string(Buck) + "--part T106-31 --gauge-standard metric", 2,
          "--gauge: ESSENTIAL DATA MISSING: WIRE GAGE is OUT OF RANGE", ""},
    // Nothing found: exit 1, the refusal one line after the run's messages.
    Repro{"design --app dc-biased --inductance 100000 --current 100", 1,
          "kestrova-cli: no design meets the requirements", ""},
    Repro{std::string(LineChoke) + "--analyze 35", 1,
          "kestrova-cli: --analyze: the run has no design row 35 (it listed 29)", ""},
    // Echoed input is escaped.
    Repro{"catalog --shape \"$(printf 'a\\nb')\"", 2,
          "kestrova-cli: --shape: a\\nb not in {toroid,ecore,composite}", ""},
    Repro{std::string(Buck) + "--part \"$(printf 'T106-31\\033[2J')\"", 1,
          "ERROR : Core P/N T106-31\\x1b[2J not found in 447 lines", ""},
    // The option is named before the window's message.
    Repro{"design --app dc-biased --inductance abc --current 5", 2,
          "--inductance: DATA ENTRY ERROR: INVALID CHARACTER in Parameter 0.  abc ", ""},
    Repro{"design --app dc-biased --inductance 100 --current 5 --max-rise abc", 2,
          "--max-rise: DATA ENTRY ERROR: INVALID CHARACTER in Parameter 0.  abc ", ""},
    // Options that would do nothing.
    Repro{"design --app resonant --inductance 20 --current 2 --peak-voltage 100 --frequency 50", 2,
          "kestrova-cli: --frequency: a resonant inductor runs where its reactance matches V/I; the frequency "
          "follows from --inductance, --current and --peak-voltage", ""},
    Repro{"design --app wide-swing --inductance 50 --inductance-min 500 --current 5 --current-min 0.2 "
          "--peak-voltage 12 --output-voltage 5 --frequency 100 --materials -31", 2,
          "kestrova-cli: --materials: composite cores are made of their own materials (-181, -187), which the "
          "material selection does not hold", ""},
    // Fewer points still span the whole curve, 10 G to 10 kG.
    Repro{"material -31 --curve ac-flux --points 3 --format csv", 0, "", "\n10,101.244\n335,135.489\n10000,"},
    // No price is shown for the materials without a price row.
    Repro{"catalog", 0, "", "T25-67       -67       40           12.9     0.038     1.46     16.90               0.039                0.130          0.250          0.100          n/a\n"},
    // Help examples name parts of our catalog.
    Repro{"analyze --help", 0, "", "e.g. T106-31; a listed stack such as \"T106-31 x2\""},
    Repro{"part T106-31", 0, "", "T106-31"}));
// clang-format on

TEST(HostileInputJson, PriceIsNullExactlyForTheMaterialsWithoutAPriceRow) {
  const auto result = run_cli("catalog --format json");
  ASSERT_EQ(result.status, 0) << result.err;
  int unpriced = 0;
  for (const auto& row : nlohmann::json::parse(result.out)) {
    const std::string material = row.at("Material");
    const bool discontinued = material == "-67" || material == "-73";
    EXPECT_EQ(row.at("Price").is_null(), discontinued) << row.at("PartNumber");
    unpriced += discontinued;
  }
  EXPECT_GT(unpriced, 0);
}

TEST(HostileInputJson, NoListedWindingHasANegativeWoundInsideDiameter) {
  const auto result = run_cli(
      "design --app dc-biased --inductance 0.11 --current 0.1 --peak-voltage 12 "
      "--output-voltage 1 --frequency 100 --format json");
  ASSERT_EQ(result.status, 0) << result.err;
  const auto designs = nlohmann::json::parse(result.out).at("Designs");
  ASSERT_GT(designs.size(), 1u);
  for (const auto& design : designs)
    EXPECT_GE(design.at("DesignResult").at("WoundID").get<double>(), 0.0)
        << design.at("DesignResult").at("PartNumber");
}

// A document that cannot be written (a full disk) is a failure, reported once.
TEST(HostileInputOutput, EverySubcommandReportsAnUnwrittenOutput) {
  struct stat device {};
  if (stat("/dev/full", &device) != 0 || !S_ISCHR(device.st_mode)) GTEST_SKIP() << "no /dev/full";
  const std::string commands[] = {"catalog",
                                  "part T106-31",
                                  "wire --standard awg --by gauge 18",
                                  "material -31 --data",
                                  std::string(Aging) + "--bac 300",
                                  std::string(Buck) + "--part T106-31",
                                  LineChoke,
                                  "--help",
                                  "design --help"};
  for (const std::string& args : commands) {
    const auto result = run_cli(args + " >/dev/full");
    EXPECT_EQ(result.status, 1) << args;
    const std::string last = result.err.substr(result.err.rfind('\n', result.err.size() - 2) + 1);
    EXPECT_EQ(last, "kestrova-cli: the output could not be written: No space left on device\n")
        << args << "\n"
        << result.err;
  }
}

}  // namespace
}  // namespace kestrova
