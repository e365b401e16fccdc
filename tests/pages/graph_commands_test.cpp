// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/graph_commands.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/results_list.h"
#include "pages/design_series.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "support/message_recorder.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

// Checks the commands that decide whether a graph may open, and what they leave behind for the
// graph window. A test fills row 0 of the results list, or CurrentDesign for the analysed design,
// and then calls a command. The answer comes back in two places: a GraphOpening with its flag and
// texts, and the graph kind, source and material in DesignState. Since the inputs are shared
// globals, they have to be in place before the call.
class GraphCommands : public testing::StateTest {
 protected:
  // Overwrites row 0 in place and returns it by reference, so a test can add the fields it needs.
  // Fields not set here keep their earlier values, and a part number too long for its array is cut
  // short.
  DesignResult& selected_row(const char* part_number, int turns, float core_loss) {
    DesignResult& row = ResultsList.Designs[0];
    std::snprintf(row.PartNumber, sizeof row.PartNumber, "%s", part_number);
    row.Turns = turns;
    row.CoreLoss = core_loss;
    DesignState.SelectedDesign = 0;
    DesignState.DesignCount = 1;
    return row;
  }
};

TEST_F(GraphCommands, DesignGraphsNeedTurnsAndTakeTheDesignsMaterial) {
  selected_row("T106-31/V2 x2", 0, 0.2f);
  EXPECT_FALSE(open_design_graph(7).Open);
  selected_row("T106-31/V2 x2", 12, 0.2f);
  // Preset to the other source, so the 0 expected below can only have been written by the command.
  DesignState.GraphSource = 1;
  ASSERT_TRUE(open_design_graph(7).Open);
  EXPECT_EQ(DesignState.GraphKind, 7);
  EXPECT_EQ(DesignState.GraphSource, 0);
  EXPECT_STREQ(DesignState.GraphMaterial, "-31");
  ASSERT_TRUE(open_material_graph(4).Open);
  // The -31 left by the design graph has to be cleared, or the material graph would be limited to
  // that one material.
  EXPECT_STREQ(DesignState.GraphMaterial, "");
}

struct TemperatureRiseCase {
  const char* PartNumber;
  float CoreLoss;
  bool Opens;
  const char* Message;
};

class TemperatureRiseCheck : public GraphCommands,
                             public ::testing::WithParamInterface<TemperatureRiseCase> {};

// When several checks fail, the core loss message wins. T106-71 at 0.0005 fails on both material
// and loss, and the empty part number with zero loss also has no material, yet both rows expect
// the core loss text.
TEST_P(TemperatureRiseCheck, LastFailingCheckNamesTheReason) {
  const TemperatureRiseCase& c = GetParam();
  selected_row(c.PartNumber, 20, c.CoreLoss);
  const GraphOpening opening = open_temperature_rise_graph();
  EXPECT_EQ(opening.Open, c.Opens);
  EXPECT_EQ(opening.Message, c.Message);
  EXPECT_EQ(opening.Title, c.Opens ? "" : " DATA ERROR.  UNABLE TO DISPLAY AGING");
  EXPECT_EQ(DesignState.GraphKind, c.Opens ? 9 : 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, TemperatureRiseCheck, ::testing::Values(
    TemperatureRiseCase{"T106-31", 0.2f,   true,  ""},
    TemperatureRiseCase{"T106",    0.2f,   false, "Core Material Not Identified, P/N T106"},
    TemperatureRiseCase{"T106-63", 0.2f,   false, " -63 and -71 MATERIALS EXHIBIT NEGLIGABLE AGING"},
    TemperatureRiseCase{"T106-71", 0.0005f, false, "Design Exhibits Negligable Core Loss, 5.00e-04"},
    TemperatureRiseCase{"",        0,      false, "Design Exhibits Negligable Core Loss, 0.00e+00"}));
// clang-format on

TEST_F(GraphCommands, AgeGraphsOfTheMainWindow) {
  selected_row("T106-63", 20, 0.2f);
  GraphOpening opening = open_age_graph(9);
  EXPECT_FALSE(opening.Open);
  // Here the reason arrives in Title with Message empty, whereas the temperature rise command puts
  // the same text in Message.
  EXPECT_EQ(opening.Title, " -63 and -71 MATERIALS EXHIBIT NEGLIGABLE AGING");
  EXPECT_EQ(opening.Message, "");
  // Still a -63 core, so the empty title shows that zero core loss takes precedence over the
  // material's refusal.
  selected_row("T106-63", 20, 0);
  opening = open_age_graph(9);
  EXPECT_FALSE(opening.Open);
  EXPECT_TRUE(opening.Title.empty());  // no core loss: nothing at all
  selected_row("T106-57", 20, 0.2f);
  ASSERT_TRUE(open_age_graph(8).Open);
  EXPECT_EQ(DesignState.GraphKind, 8);
}

TEST_F(GraphCommands, AgingDataCheckReportsMissingOperatingData) {
  DesignResult& row = selected_row("T106-31", 20, 0.2f);
  row.AcFluxDensity = 500;
  row.CopperLoss = 1;
  row.CoreVolume = 4;
  row.WoundSurfaceArea = 0;  // missing
  ResultsList.Dims[0].Ac = 0.66f;
  // In kHz: the message below shows it as 100000. Its loss is the core and copper loss together,
  // (0.2 + 1) x 1000 = 1200 mW.
  DesignState.Frequency = 100;
  testing::MessageRecorder messages;
  EXPECT_EQ(aging_series(AgingTemperatureMode, false), nullptr);
  ASSERT_EQ(messages.messages().size(), 1u);
  EXPECT_EQ(messages.messages()[0].Title, "Graph Data ERROR");
  EXPECT_EQ(messages.messages()[0].Text,
            "Index   0:  B =    500, f = 100000 \n ac =  0.660,  T =     55 \n loss, mw =1200.000 "
            "\n  surf =  0.000, vol =  4.000, t_expon =  0.8 ");

  // A surface below 0.1 cm2 has no series, without a message.
  row.WoundSurfaceArea = 0.05f;
  EXPECT_EQ(aging_series(AgingTemperatureMode, false), nullptr);
  // The recorder keeps earlier messages, so a count still at 1 proves this call was silent.
  EXPECT_EQ(messages.messages().size(), 1u);

  // A freezing ambient is an operating condition, not missing data.
  row.WoundSurfaceArea = 40;
  DesignState.DesignParameterTable[DcBiased][CellAmbientTemperature] = -20;
  EXPECT_NE(aging_series(AgingTemperatureMode, false), nullptr);
  EXPECT_EQ(messages.messages().size(), 1u);
}

TEST_F(GraphCommands, GraphsOfTheAnalysedDesignNeedItsTurnsAndAnAgingMaterial) {
  testing::MessageRecorder messages;
  struct Case {
    int kind;
    const char* part_number;
    float turns;
    float core_loss;
    bool open;
    const char* title;
  };
  // clang-format off
  const Case cases[] = {
      {7, "T106-31",    40, 0.2f, true,  ""},
      {2, "T80-17A/55", 40, 0.2f, true,  ""},
      {3, "T106-31",     0, 0.2f, false, ""},
      {9, "T80-17A/55", 40, 0.2f, true,  ""},
      {9, "T106-63",    40, 0.2f, false, " -63 and -71 MATERIALS EXHIBIT NEGLIGABLE AGING"},
      {9, "E220-71",    40, 0.2f, false, " -63 and -71 MATERIALS EXHIBIT NEGLIGABLE AGING"},
      {9, "T106-31",    40, 0.0f, false, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Reset for each row, because a row that opens leaves its kind and source behind and would
    // spoil the 0 expected after a refusal.
    DesignState.GraphKind = 0;
    DesignState.GraphSource = 0;
    std::snprintf(CurrentDesign.PartNumber, sizeof CurrentDesign.PartNumber, "%s", c.part_number);
    CurrentDesign.Turns = c.turns;
    CurrentDesign.CoreLoss = c.core_loss;
    const GraphOpening opening = open_analysed_design_graph(c.kind);
    EXPECT_EQ(opening.Open, c.open) << c.kind << " " << c.part_number;
    EXPECT_EQ(opening.Title, c.title) << c.kind << " " << c.part_number;
    EXPECT_EQ(DesignState.GraphKind, c.open ? c.kind : 0) << c.kind << " " << c.part_number;
    if (c.open) {
      EXPECT_EQ(DesignState.GraphSource, 1) << c.kind << " " << c.part_number;
    }
  }
  // The graph window draws the analysed design in the material of its part number.
  EXPECT_STREQ(DesignState.GraphMaterial, "-31");
}

}  // namespace
}  // namespace kestrova
