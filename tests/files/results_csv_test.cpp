// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/results_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "engine/design_driver.h"
#include "engine/requirement_entry.h"
#include "support/csv_cells.h"
#include "support/design_setup.h"
#include "support/message_recorder.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

class ResultsCsvTest : public testing::StateTest {
 protected:
  // A DC-biased run at 12 V on, 5 V off, 100 kHz and 55 deg C, of the given
  // inductance (uH) and current (A).
  static void run_dc_biased(const char* inductance, const char* current) {
    testing::enter_requirements(
        DcBiased, {inductance, "0", current, "0", "0", "12", "5", "100", "55", "1", "1"});
    run_auto_design();
  }
};

using testing::csv_cell;

TEST_F(ResultsCsvTest, MetricUnitsConvertLengthsAndPerLengthValuesAndSayTheUnit) {
  testing::MessageRecorder quiet;
  ParameterFields parameters = parameter_fields_from_state(DcBiased);
  ASSERT_TRUE(accept_design_parameters(parameters, MetricUnits, AwgGauge).Accepted);
  run_dc_biased("100", "5");
  ASSERT_GT(DesignState.DesignCount, 0);
  const std::string csv = results_csv_text();
  const ResultWire& wire = ResultsList.Wires[0];
  const DesignResult& row = ResultsList.Designs[0];
  EXPECT_FLOAT_EQ(std::stof(csv_cell(csv, 0, "WoundOD (mm)")), row.WoundOD * 25.4f);
  EXPECT_FLOAT_EQ(std::stof(csv_cell(csv, 0, "OD (mm)")), ResultsList.Dims[0].OD * 25.4f);
  EXPECT_FLOAT_EQ(std::stof(csv_cell(csv, 0, "OhmsPerMetre (ohm/m)")), wire.OhmsPerFoot / 0.3048f);
  EXPECT_FLOAT_EQ(std::stof(csv_cell(csv, 0, "GramsPerMetre (g/m)")),
                  wire.WeightPerFoot * 453.6f / 0.3048f);
  // Magnetic dimensions and areas keep their own units.
  EXPECT_EQ(std::stof(csv_cell(csv, 0, "Ac (cm2)")), ResultsList.Dims[0].Ac);
  EXPECT_EQ(std::stof(csv_cell(csv, 0, "StrandArea (cmil)")), wire.StrandArea);
}

// Every heading of a quantity names its unit, in each unit system; numbers are
// the shortest texts of their floats, without the noise of float arithmetic
// (AWG 18's enamel of 20 ten-thousandths read 0.0019999999).
TEST_F(ResultsCsvTest, HeadingsNameTheirUnitsAndNumbersCarryNoFloatNoise) {
  testing::MessageRecorder quiet;
  // clang-format off
  struct Case { std::uint8_t Units; const char* WoundOd; const char* PerLength; };
  const Case cases[] = {
      {EnglishUnits,      "WoundOD (in)", "OhmsPerFoot (ohm/ft)"},
      {MixedEnglishUnits, "WoundOD (in)", "OhmsPerFoot (ohm/ft)"},
      {MetricUnits,       "WoundOD (mm)", "OhmsPerMetre (ohm/m)"},
  };
  // clang-format on
  const std::string unitless[] = {"PartNumber", "Strands",     "Turns",
                                  "WireName",   "StandardTag", "Gauge"};
  for (const Case& c : cases) {
    reset_design_state();
    ParameterFields parameters = parameter_fields_from_state(DcBiased);
    ASSERT_TRUE(accept_design_parameters(parameters, c.Units, AwgGauge).Accepted);
    run_dc_biased("100", "5");
    ASSERT_GT(DesignState.DesignCount, 0);
    const std::string csv = results_csv_text();
    const std::string header = csv.substr(0, csv.find('\n'));
    for (const std::string& name : testing::csv_fields(header)) {
      const bool named =
          std::find(std::begin(unitless), std::end(unitless), name) != std::end(unitless);
      EXPECT_EQ(name.find(" (") != std::string::npos, !named) << name;
    }
    EXPECT_NE(csv_cell(csv, 0, c.WoundOd), "");
    EXPECT_NE(csv_cell(csv, 0, c.PerLength), "");
    for (int row = 0; row < DesignState.DesignCount; ++row)
      if (ResultsList.Wires[row].Gauge == 18) {
        const std::string build = csv_cell(
            csv, row, c.Units == MetricUnits ? "InsulationBuild (mm)" : "InsulationBuild (in)");
        EXPECT_EQ(build, c.Units == MetricUnits ? "0.0508" : "0.002");
      }
    EXPECT_EQ(float_text(0.002f), "0.002");
  }
}

// A length already in the shown units is written as the float itself: this
// one, taken to its shortest decimal and back through double, came out one
// unit in the last place off.
TEST_F(ResultsCsvTest, ALengthInTheEnginesOwnUnitsIsWrittenUnchanged) {
  testing::MessageRecorder quiet;
  run_dc_biased("100", "5");
  ASSERT_GT(DesignState.DesignCount, 0);
  ASSERT_EQ(DesignState.LengthFactor, 1.0f);
  const std::uint32_t bits = 0x15ae43fd;
  std::memcpy(&ResultsList.Designs[0].WoundOD, &bits, sizeof bits);
  const float written = std::stof(csv_cell(results_csv_text(), 0, "WoundOD (in)"));
  EXPECT_EQ(written, ResultsList.Designs[0].WoundOD);
}

TEST_F(ResultsCsvTest, TheEndRowHasNoWireAndFieldsWithCommasAreQuoted) {
  testing::MessageRecorder quiet;
  // No core carries 100 mH at 100 A: the run ends at once with the end row.
  run_dc_biased("100000", "100");
  ASSERT_EQ(DesignState.DesignCount, 0);
  const std::string csv = results_csv_text();
  EXPECT_EQ(csv_cell(csv, 0, "PartNumber"), "END OF CATALG");
  EXPECT_EQ(csv_cell(csv, 0, "StandardTag"), "");
  std::string quoted;
  append_csv_line(quoted, {" a,\"b\" "});
  EXPECT_EQ(quoted, "\"a,\"\"b\"\"\"\n");
}

}  // namespace
}  // namespace kestrova
