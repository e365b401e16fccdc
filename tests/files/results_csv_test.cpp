// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/results_csv.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/design_driver.h"
#include "engine/requirement_entry.h"
#include "support/csv_cells.h"
#include "support/design_setup.h"
#include "support/message_recorder.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

class ResultsCsvTest : public testing::StateTest {};

using testing::csv_cell;

TEST_F(ResultsCsvTest, MetricUnitsConvertLengthsAndPerLengthValuesAndSayTheUnit) {
  testing::MessageRecorder quiet;
  ParameterFields parameters = parameter_fields_from_state(DcBiased);
  ASSERT_TRUE(accept_design_parameters(parameters, MetricUnits, AwgGauge).Accepted);
  testing::enter_requirements(DcBiased,
                              {"100", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"});
  run_auto_design();
  ASSERT_GT(DesignState.DesignCount, 0);
  const std::string csv = results_csv_text();
  const ResultWire& wire = ResultsList.Wires[0];
  const DesignResult& row = ResultsList.Designs[0];
  EXPECT_FLOAT_EQ(std::stof(csv_cell(csv, 0, "WoundOD (mm)")), row.WoundOD * 25.4f);
  EXPECT_FLOAT_EQ(std::stof(csv_cell(csv, 0, "OD (mm)")), ResultsList.Dims[0].OD * 25.4f);
  EXPECT_FLOAT_EQ(std::stof(csv_cell(csv, 0, "OhmsPerMetre")), wire.OhmsPerFoot / 0.3048f);
  EXPECT_FLOAT_EQ(std::stof(csv_cell(csv, 0, "GramsPerMetre")),
                  wire.WeightPerFoot * 453.6f / 0.3048f);
  // Magnetic dimensions and areas keep their own units.
  EXPECT_EQ(std::stof(csv_cell(csv, 0, "Ac")), ResultsList.Dims[0].Ac);
  EXPECT_EQ(std::stof(csv_cell(csv, 0, "StrandArea")), wire.StrandArea);
}

TEST_F(ResultsCsvTest, TheEndRowHasNoWireAndFieldsWithCommasAreQuoted) {
  testing::MessageRecorder quiet;
  // No core carries 100 mH at 100 A: the run ends at once with the end row.
  testing::enter_requirements(DcBiased,
                              {"100000", "0", "100", "0", "0", "12", "5", "100", "55", "1", "1"});
  run_auto_design();
  ASSERT_EQ(DesignState.DesignCount, 0);
  const std::string csv = results_csv_text();
  EXPECT_EQ(csv_cell(csv, 0, "PartNumber"), "END OF CATALG");
  EXPECT_EQ(csv_cell(csv, 0, "StandardTag"), "");
  EXPECT_EQ(csv_field(" a,\"b\" "), "\"a,\"\"b\"\"\"");
}

}  // namespace
}  // namespace kestrova
