// SPDX-License-Identifier: GPL-3.0-or-later
// Every subcommand answers bad input the same way: one line on stderr that
// names the fault, exit status 2, and nothing on stdout.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "cli/cli_runner.h"

namespace kestrova {
namespace {

using testing::run_cli;

constexpr const char* Aging =
    "aging --material -57 --bac 300 --frequency 100000 --ac 1 --loss-mw 2000 --volume 5 ";
constexpr const char* Design =
    "design --app dc-biased --current 5 --peak-voltage 12 --output-voltage 5 --frequency 100 ";
constexpr const char* Analyze = "analyze --app dc-biased --current 5 --gauge 18 ";

struct BadInput {
  std::string Args;
  const char* Start;  // the stderr line starts with this
};

void PrintTo(const BadInput& row, std::ostream* os) { *os << row.Args; }

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, OneLineOnStderrExitTwoNothingOnStdout) {
  const auto result = run_cli(GetParam().Args);
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  EXPECT_EQ(result.err.rfind(GetParam().Start, 0), 0u) << result.err;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EverySubcommand, BadInputTest, ::testing::Values(
    BadInput{"desing --app dc-biased", "kestrova-cli: unknown subcommand 'desing'"},
    BadInput{"catalog --shape sphere", "kestrova-cli: --shape:"},
    // A word that is no choice is refused with the choices, never read as a default.
    BadInput{"wire --standard imperial --by gauge 18", "kestrova-cli: --standard: imperial not in {metric,awg,swg}"},
    BadInput{"wire --standard awg --by size 18", "kestrova-cli: --by: size not in {gauge,area,diameter}"},
    BadInput{"material -31 --curve dcbias", "kestrova-cli: --curve: dcbias not in {dc-bias,ac-flux,ac-solved,frequency,core-loss}"},
    // An empty or blank part number would match the first row of the table.
    BadInput{"part ''", "kestrova-cli: NUMBER: no part number given"},
    BadInput{"part '  '", "kestrova-cli: NUMBER: no part number given"},
    BadInput{"part t106-31", "kestrova-cli: part number 't106-31' is not in the catalog"},
    BadInput{"part T106-31 --format csv", "kestrova-cli: --format:"},
    // strtof alone reads hexadecimal, "nan" and "inf".
    BadInput{"wire --standard awg --by gauge 0x12", "kestrova-cli: VALUE: '0x12' is not a number"},
    BadInput{"wire --standard awg --by gauge inf", "kestrova-cli: VALUE: 'inf' is not a number"},
    BadInput{"wire --standard awg --by area -1", "kestrova-cli: VALUE: '-1' is not a positive area"},
    BadInput{"material -31 --curve core-loss --frequency ''", "kestrova-cli: --frequency: '' is not a number"},
    BadInput{"material -31 --curve core-loss --frequency 1e39", "kestrova-cli: --frequency: '1e39' is out of range"},
    BadInput{"material -31 --data --points 5", "kestrova-cli: --points applies only to --curve"},
    BadInput{"material -31 --curve dc-bias --points abc", "kestrova-cli: --points: 'abc' is not a whole number"},
    BadInput{std::string(Aging) + "--surface 30 --ambient 55 --exponent 50", "kestrova-cli: --exponent: 50 is outside 0.25 to 1"},
    BadInput{std::string(Aging) + "--surface 30 --ambient 300 --exponent 0.833", "kestrova-cli: --ambient: 300 is outside -200 to 250"},
    // Without a material the run would blame the energy product.
    BadInput{std::string(Design) + "--inductance 100 --materials ,", "kestrova-cli: --materials: no material given"},
    // The entry field would read only the first 11 characters: 10000000000 uH.
    BadInput{std::string(Design) + "--inductance 100000000000000", "kestrova-cli: --inductance: '100000000000000' is longer than"},
    BadInput{std::string(Design) + "--inductance 1e3", "--inductance: DATA ENTRY ERROR: INVALID CHARACTER in Parameter 0.  1e3"},
    BadInput{std::string(Design) + "--inductance 100 --analyze abc", "kestrova-cli: --analyze: 'abc' is not a whole number"},
    BadInput{std::string(Analyze) + "--part T106-31 --turns 99999999999999", "kestrova-cli: --turns: '99999999999999' is longer than"},
    BadInput{std::string(Analyze) + "--part 'T106-31 y2' --turns 40", "kestrova-cli: --part: 'T106-31 y2' is not a part number"},
    BadInput{std::string(Analyze) + "--part 'T106-31 x2' --stack 3 --turns 40", "kestrova-cli: --part: the stack of T106-31 x2 differs"},
    BadInput{"analyze --app dc-biased --part T106-31 --turns 40", "kestrova-cli: --gauge is required"}));
// clang-format on

// Each pair is one request with its choice words in lower case and in another
// spelling; both must give the same document.
// clang-format off
const struct { const char* Lower; const char* Other; } SpellingCases[] = {
    {"wire --standard swg --by gauge 18", "wire --standard SWG --by gauge 18"},
    {"wire --standard metric --by gauge 0.5", "wire --standard Metric --by Gauge 0.5"},
    {"wire --standard awg --by diameter 0.05", "wire --standard AWG --by Diameter 0.05"},
    {"wire --standard swg --by area 500 --format json", "wire --standard sWg --by AREA 500 --format JSON"},
    {"material -31 --curve ac-flux --points 3", "material -31 --curve AC-Flux --points 3"},
    {"catalog --shape ecore --format csv", "catalog --shape ECore --format CSV"},
    {"design --app dc-biased --inductance 100 --current 5 --peak-voltage 12 --output-voltage 5 "
     "--frequency 100 --shape ecore --winding single --units metric --gauge-standard swg",
     "design --app DC-Biased --inductance 100 --current 5 --peak-voltage 12 --output-voltage 5 "
     "--frequency 100 --shape ECORE --winding Single --units METRIC --gauge-standard SWG"},
};
// clang-format on

TEST(ChoiceSpelling, EverySpellingOfAChoiceMeansThatChoice) {
  for (const auto& c : SpellingCases) {
    const auto lower = run_cli(c.Lower);
    const auto other = run_cli(c.Other);
    ASSERT_EQ(lower.status, 0) << c.Lower << ": " << lower.err;
    EXPECT_EQ(other.status, 0) << c.Other << ": " << other.err;
    EXPECT_EQ(other.out, lower.out) << c.Other;
  }
  // The graph kind word too (its document is the picture).
  const auto space = run_cli(
      "graph --kind SPACE --png /dev/null design --app dc-biased "
      "--inductance 100 --current 5");
  EXPECT_EQ(space.status, 0) << space.err;
}

}  // namespace
}  // namespace kestrova
