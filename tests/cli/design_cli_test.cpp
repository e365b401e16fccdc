// SPDX-License-Identifier: GPL-3.0-or-later
// The design command must give exactly the rows of a run driven through the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>

#include "cli/cli_runner.h"
#include "engine/design_driver.h"
#include "engine/results_list.h"
#include "support/csv_cells.h"
#include "support/design_setup.h"
#include "support/message_recorder.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

using testing::run_cli;

// The command runs in a process of its own, while the tests that compare rows repeat the run in
// this process through the global DesignState and ResultsList. The two share no state, so each
// such test has to enter the same requirements twice: once as options and once as engine entries.
class DesignCliTest : public testing::StateTest {};

// Compares the command's rows with the run that this process has just finished, so
// run_auto_design() must come first. Designs, Wires and Dims are parallel arrays: index i is the
// same design in each of them and in the JSON list.
void expect_same_rows(const nlohmann::json& designs) {
  const int rows = DesignState.DesignCount;
  // At least, not exactly, because a list may carry a terminator row after its designs. It is
  // fatal because indexing a const JSON array past its end is undefined.
  ASSERT_GE(designs.size(), static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    const DesignResult& expected = ResultsList.Designs[i];
    const nlohmann::json& got = designs[i]["DesignResult"];
    EXPECT_EQ(got["PartNumber"], expected.PartNumber) << i;
    EXPECT_EQ(got["Turns"], expected.Turns) << i;
    EXPECT_EQ(got["Strands"], expected.Strands) << i;
    EXPECT_EQ(got["WireName"], expected.WireName) << i;
    // Floats travel as their shortest decimal, so they read back exactly.
    EXPECT_EQ(got["AL"].get<float>(), expected.AL) << i;
    EXPECT_EQ(got["DcResistance"].get<float>(), expected.DcResistance) << i;
    EXPECT_EQ(got["AcFluxDensity"].get<float>(), expected.AcFluxDensity) << i;
    EXPECT_EQ(got["CoreLoss"].get<float>(), expected.CoreLoss) << i;
    EXPECT_EQ(got["CopperLoss"].get<float>(), expected.CopperLoss) << i;
    EXPECT_EQ(got["TemperatureRise"].get<float>(), expected.TemperatureRise) << i;
    EXPECT_EQ(designs[i]["ResultWire"]["Gauge"].get<float>(), ResultsList.Wires[i].Gauge) << i;
    EXPECT_EQ(designs[i]["ResultDims"]["Ac"].get<float>(), ResultsList.Dims[i].Ac) << i;
  }
}

TEST_F(DesignCliTest, DcBiasedRunMatchesTheEngine) {
  const auto result = run_cli(
      "design --app dc-biased --inductance 100 --current 5 --peak-voltage 12 "
      "--output-voltage 5 --frequency 100 --format json");
  // Parsing the empty output of a failed run would throw, so stop here and show stderr instead.
  ASSERT_EQ(result.status, 0) << result.err;
  const auto document = nlohmann::json::parse(result.out);

  testing::MessageRecorder quiet;
  // The entries go by position. Those that match an option repeat its value, such as 100, 5 and
  // 12. The others, such as 55.0 and the two closing ones, are values the command has to supply by
  // default for the rows to agree.
  testing::enter_requirements(
      DcBiased, {"100", "0", "5", "0.00", "0.00", "12", "5", "100", "55.0", "1", "1"});
  run_auto_design();
  // Checked apart from the rows, since the helper accepts a list that is longer than the engine's
  // count.
  EXPECT_EQ(document["DesignCount"], DesignState.DesignCount);
  expect_same_rows(document["Designs"]);
  EXPECT_FLOAT_EQ(document["Requirements"]["RippleCurrent"].get<float>(),
                  DesignState.RippleCurrent);
}

TEST_F(DesignCliTest, ECoreRunWithStackAndMaterialsMatchesTheEngineAndEndsWithTheTerminator) {
  const auto result = run_cli(
      "design --app pfc-boost --shape ecore --stack 2 --materials -31,-57 --inductance 2000 "
      "--current 4 --peak-voltage 340 --output-voltage 400 --frequency 100 --max-rise 80 "
      "--format json");
  ASSERT_EQ(result.status, 0) << result.err;
  const auto document = nlohmann::json::parse(result.out);

  testing::MessageRecorder quiet;
  DesignState.CoreShape = ECore;
  // Writing a terminator in the first character empties a slot. All are emptied first, so that
  // just the two materials copied in below take part, as the materials option asks.
  for (auto& slot : DesignState.SelectedMaterials) slot[0] = '\0';
  std::strcpy(DesignState.SelectedMaterials[4], "-31");
  std::strcpy(DesignState.SelectedMaterials[11], "-57");
  // The tenth entry is 2 here, to match the stack option; it is 1 in the run without that option.
  testing::enter_requirements(
      PfcBoost, {"2000", "0", "4", "0.00", "0.00", "340", "400", "100", "55.0", "2", "1"});
  run_auto_design();
  // With no designs the row comparison would pass without comparing anything.
  ASSERT_GT(DesignState.DesignCount, 0);
  // The terminator is expected only when the list is not full. The DC-biased run reaches 40
  // designs, and its CSV holds those rows and the header with nothing after them.
  ASSERT_LT(DesignState.DesignCount, 40);
  expect_same_rows(document["Designs"]);
  const auto& designs = document["Designs"];
  // The designs and one terminator row.
  ASSERT_EQ(designs.size(), static_cast<std::size_t>(DesignState.DesignCount + 1));
  // The text is matched as spelled here, so a correction in the engine would have to be made here
  // too.
  EXPECT_EQ(designs.back()["DesignResult"]["PartNumber"], "END OF CATALG");
  // The status message goes to stderr, which leaves stdout as a single JSON document that can be
  // parsed.
  EXPECT_NE(result.err.find("CORES MEETING REQUIREMENTS HAVE BEEN FOUND"), std::string::npos);
}

TEST_F(DesignCliTest, TextShowsBothTablesAndTheStatusLine) {
  const auto result = run_cli(
      "design --app dc-biased --inductance 100 --current 5 --peak-voltage 12 "
      "--output-voltage 5 --frequency 100");
  ASSERT_EQ(result.status, 0) << result.err;
  for (const char* text : {"ELECTRICAL PROPERTIES DATA", "DIMENSIONAL PROPERTIES DATA", "Temp Rise",
                           "WOUND DIMENSIONS, in.", " 40 Designs, First CORE: T"})
    EXPECT_NE(result.out.find(text), std::string::npos) << text;
}

// Cuts the output at the dimensional title, takes the next lines as group titles, column headings
// and first data row, and compares character offsets between them. An extra line under the title
// would shift all of these.
TEST_F(DesignCliTest, DimensionalHeadingsSitOverTheirColumns) {
  const auto result = run_cli(
      "design --app dc-biased --inductance 100 --current 5 --peak-voltage 12 "
      "--output-voltage 5 --frequency 100");
  ASSERT_EQ(result.status, 0) << result.err;
  const std::size_t table = result.out.find("DIMENSIONAL PROPERTIES DATA\n");
  ASSERT_NE(table, std::string::npos);
  std::istringstream lines(result.out.substr(table));
  std::string title, groups, columns, first_row;
  std::getline(lines, title);
  std::getline(lines, groups);
  std::getline(lines, columns);
  std::getline(lines, first_row);
  // OD, ID and HEIGHT head "%6.3f" cells two blanks apart, under their group title.
  const std::size_t od = columns.find("OD"), id = columns.find("ID"),
                    height = columns.find("HEIGHT");
  // A cell is six characters wide and two blanks follow it, so neighbouring headings start 6 + 2 =
  // 8 apart.
  EXPECT_EQ(id - od, 8u) << columns;
  EXPECT_EQ(height - id, 8u) << columns;
  const std::size_t group = groups.find("CORE DIMENSIONS, in.");
  ASSERT_NE(group, std::string::npos) << groups;
  // The group title must stay within its three columns, which span 8 + 8 + 6 = 22 characters. It
  // is 20 characters long, so it may start at most two characters to the right of OD.
  EXPECT_GE(group, od) << groups << "\n" << columns;
  EXPECT_LE(group + std::strlen("CORE DIMENSIONS, in."), height + 6) << groups << "\n" << columns;
  // The value is padded to six characters, so its leading blank sits exactly under the first
  // letter of OD.
  EXPECT_EQ(first_row.substr(od, 6), " 0.940") << first_row;
}

// Makes the same run in both formats and compares the first design. It shows that the CSV cells
// keep enough digits to give back the same float, and that each heading stands over the right
// member.
TEST_F(DesignCliTest, CsvNumbersReadBackAsTheJsonFloats) {
  const std::string design =
      "design --app dc-biased --inductance 100 --current 5 --peak-voltage 12 "
      "--output-voltage 5 --frequency 100 --format ";
  const auto csv = run_cli(design + "csv");
  const auto json = run_cli(design + "json");
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto first = nlohmann::json::parse(json.out)["Designs"][0];
  std::istringstream lines(csv.out);
  std::string header, row;
  std::getline(lines, header);
  std::getline(lines, row);
  const auto names = testing::csv_fields(header), values = testing::csv_fields(row);
  // Headings and cells are matched by index below, so both lines need the same number of fields.
  ASSERT_EQ(names.size(), values.size());
  // clang-format off
  struct Field { const char* Heading; const char* Name; const char* Record; };
  // Heading is the CSV column with its unit, Name the JSON key without it, and Record the JSON
  // object that holds the key.
  const Field fields[] = {
      {"DcResistance (ohm)", "DcResistance", "DesignResult"},
      {"CoreLoss (W)", "CoreLoss", "DesignResult"},
      {"WoundOD (in)", "WoundOD", "DesignResult"},
      {"InsulationBuild (in)", "InsulationBuild", "ResultWire"},
      {"OhmsPerFoot (ohm/ft)", "OhmsPerFoot", "ResultWire"},
      {"Ac (cm2)", "Ac", "ResultDims"}};
  // clang-format on
  for (const Field& field : fields) {
    // For a heading that is not found the difference equals names.size(), so the check below stops
    // before values is read out of range.
    const auto at = std::find(names.begin(), names.end(), field.Heading) - names.begin();
    ASSERT_LT(static_cast<std::size_t>(at), names.size()) << field.Heading;
    EXPECT_EQ(std::stof(values[at]), first[field.Record][field.Name].get<float>()) << field.Name;
  }
}

TEST_F(DesignCliTest, CsvHasOneLinePerDesign) {
  const auto result = run_cli(
      "design --app dc-biased --inductance 100 --current 5 --peak-voltage 12 "
      "--output-voltage 5 --frequency 100 --format csv");
  ASSERT_EQ(result.status, 0) << result.err;
  int lines = 0;
  // The comparison adds 1 for a newline and 0 for any other character.
  for (char ch : result.out) lines += ch == '\n';
  // The header and 40 designs.
  EXPECT_EQ(lines, 41);
  EXPECT_EQ(result.out.rfind("PartNumber,Price (US$),AL (nH),", 0), 0u);
}

TEST_F(DesignCliTest, RejectedEntriesExitWithTheRuleMessage) {
  // clang-format off
  struct Row { const char* Args; const char* Message; };
  // The messages are fragments, since stderr may hold more around them. In the second row 0.09 is
  // in microhenries, so the program reports 0.09 * 1000 = 90.0 nH, under the limit of 100 nH. For
  // the last two rows it is enough that the option at fault is named.
  const Row rows[] = {
      {"design --app dc-biased --inductance 100 --current 5A",
       "INVALID CHARACTER in Parameter 2.  5A"},
      {"design --app dc-biased --inductance 0.09 --current 5",
       "SPECIFIED INDUCTANCE: 90.0 nH is beyond the 100 nH lower Limit"},
      {"design --app controlled-swing --inductance 100 --inductance-min 100 --current 5 --current-min 1",
       "Inductance at Max current must be < Inductance at Min current"},
      {"design --app dc-biased --inductance 100 --current 5 --stack 0",
       "STACKED CORES and MIN WIRE STRANDS MUST BE GREATER THAN ZERO"},
      {"design --app dc-biased --inductance 100 --current 5 --max-rise 300",
       "PARAMETER OUT OF RANGE ERROR: Parameter 1. (300.00) Must Be In The Range:   0.00 To 200.00"},
      {"design --app dc-biased --inductance 100 --current 5 --materials -99", "--materials"},
      {"design --app nonsense --inductance 100", "--app"},
  };
  // clang-format on
  for (const Row& row : rows) {
    const auto result = run_cli(row.Args);
    EXPECT_EQ(result.status, 2) << row.Args;
    EXPECT_TRUE(result.out.empty()) << row.Args;
    EXPECT_NE(result.err.find(row.Message), std::string::npos) << row.Args << "\n" << result.err;
  }
}

// The entries are valid here but no core can meet them, so the status is 1 and not the 2 of a
// refused entry. Inductance times current squared is 100000 * 100 * 100 = 1e9, against 100 * 5 * 5
// = 2500 in the runs above.
TEST_F(DesignCliTest, NoCandidateReportsTheEnergyMessageAndFindsNothing) {
  const auto result = run_cli(
      "design --app dc-biased --inductance 100000 --current 100 "
      "--format json");
  EXPECT_EQ(result.status, 1);
  // Even with JSON asked for, a run that finds nothing prints no empty document.
  EXPECT_EQ(result.out, "");
  // The run's own message, then the one line of the refusal.
  EXPECT_EQ(result.err,
            "  ...END OF CATALOG REACHED ...: Energy Product Requirement exceeds capacity of "
            "largest core in catalog. Consider stacking two or more cores\n"
            "kestrova-cli: no design meets the requirements\n");
}

}  // namespace
}  // namespace kestrova
