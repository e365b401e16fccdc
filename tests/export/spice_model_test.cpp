// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/spice_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "analysis/analysis_engine.h"
#include "cli/cli_runner.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "support/state_fixture.h"
#include "support/test_files.h"

namespace kestrova {
namespace {

// Checks the exported SPICE model in two ways. The fixture tests run an analysis, which fills the
// shared design records, then build a model from those records and compare its inductance table,
// resistances and name with the analysis. The command-line test writes models to temporary files
// and compares the text, exit status and error output. An analysis must have succeeded before a
// model is built or the curve is evaluated, since both depend on the records it leaves behind.
class SpiceModelTest : public testing::StateTest {
 protected:
  // Writes a complete DC-biased requirement and winding into the globals and reports whether the
  // analysis accepted it. The records stay filled for the calls that follow.
  bool analyze(const char* part, float turns, int stack, float current) {
    DesignStateRecord& s = DesignState;
    s.MaxCurrent = current;
    s.PeakInductorVoltage = 12;
    s.DcOutputVoltage = 5;
    s.Frequency = 100;
    s.StackedCores = stack;
    std::snprintf(CurrentDesign.PartNumber, sizeof CurrentDesign.PartNumber, "%s", part);
    CurrentDesign.SelectedGauge = 18;
    CurrentDesign.Turns = turns;
    return analyze_design(DcBiased) == 1;
  }
};

// What the simulator interpolates stays within the tolerance of the material
// curve everywhere in the table, for a powder core, a composite core whose
// curve falls steeply, and a stacked E-core; beyond the table it keeps the last
// segment's inductance.
TEST_F(SpiceModelTest, TableFollowsTheCurveWithinTolerance) {
  struct Case {
    const char* part;
    float turns;
    int stack;
    float current;
  };
  const Case cases[] = {{"T106-31", 65, 1, 5}, {"ST106-181", 30, 1, 8}, {"E125-57", 17, 2, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    ASSERT_TRUE(analyze(c.part, c.turns, c.stack, c.current));
    SpiceModel model;
    ASSERT_TRUE(build_spice_model(model));
    // Interpolation needs two points to form a segment.
    ASSERT_GE(model.Table.size(), 2u);
    const double top = model.Table.back().Current;
    double worst = 0;
    // 5001 evenly spaced currents, both ends included, so the error is measured between the table
    // points and not just on them.
    for (int k = 0; k <= 5000; ++k) {
      const double current = top * k / 5000;
      const double exact = curve_inductance(static_cast<float>(current));
      // The curve is evaluated for the positive current and compared with both signs, so the table
      // has to be symmetrical about zero.
      for (const double sign : {1.0, -1.0})
        worst = std::max(worst,
                         std::fabs(table_inductance(model.Table, sign * current) - exact) / exact);
    }
    // The factor 1.01 leaves a little room for rounding and for samples that fall between the
    // points where the table was fitted.
    EXPECT_LE(worst, InductanceTableTolerance * 1.01);
    EXPECT_DOUBLE_EQ(table_inductance(model.Table, 3 * top), table_inductance(model.Table, top));
    // The operating point lies inside the table, well below its top.
    EXPECT_GE(top, 2 * c.current);
  }
}

TEST_F(SpiceModelTest, ResistanceAtOperatingTemperatureAndCoreLossResistor) {
  ASSERT_TRUE(analyze("T106-31", 65, 1, 5));
  const CurrentDesignRecord& d = CurrentDesign;
  // Unless the winding warms noticeably, hot and cold resistance would be nearly equal and the
  // next check would prove little.
  ASSERT_GT(d.TemperatureRise, 1);
  SpiceModel model;
  ASSERT_TRUE(build_spice_model(model));
  const float ambient = DesignState.AmbientTemperature;
  // Copper resistance rises with temperature from the ambient value: at 25 degrees and a rise of
  // 40, the factor is 299.4 / 259.4 = 1.154.
  EXPECT_NEAR(model.WindingResistance,
              d.DcResistance * (ambient + d.TemperatureRise + 234.4) / (ambient + 234.4),
              1e-6 * d.DcResistance);
  // The buck's inductor voltage is 12 V for 5/17 of the period and 5 V for the
  // rest: a mean square of 60 V^2.
  EXPECT_NEAR(model.CoreLossResistance, 60 / d.CoreLoss, 1e-6 * model.CoreLossResistance);
  // Characters other than letters and digits become underscores, and the turns follow after N.
  EXPECT_EQ(model.Name, "T106_31_N65");
}

TEST_F(SpiceModelTest, NoModelWithoutTurns) {
  ASSERT_TRUE(analyze("T106-31", 65, 1, 5));
  // The turns are cleared after a successful analysis, so nothing else in the design can be the
  // reason for the refusal.
  CurrentDesign.Turns = 0;
  SpiceModel model;
  // A marker value shows that a refused build leaves the caller's model as it was.
  model.Name = "untouched";
  EXPECT_FALSE(build_spice_model(model));
  EXPECT_EQ(model.Name, "untouched");
}

constexpr const char* Design =
    "design --app dc-biased --inductance 100 --current 5 --peak-voltage 12 --output-voltage 5 "
    "--frequency 100";

TEST(SpiceCli, RowOfADesignRunAndItsRefusals) {
  const testing::TempDir temp;
  const std::string& dir = temp.path();
  ASSERT_FALSE(dir.empty());
  // Separate files keep the second run from being compared with its own output or with leftovers
  // of the first.
  const std::string by_row = dir + "/row.cir";
  const std::string by_analysis = dir + "/analysis.cir";
  const auto row = testing::run_cli(std::string(Design) + " --row 3 --spice " + by_row);
  ASSERT_EQ(row.status, 0) << row.err;
  EXPECT_NE(row.out.find("ELECTRICAL PROPERTIES DATA"), std::string::npos);
  const auto analysed =
      testing::run_cli(std::string(Design) + " --analyze 3 --spice " + by_analysis);
  ASSERT_EQ(analysed.status, 0) << analysed.err;
  EXPECT_NE(analysed.out.find("ANALYSIS"), std::string::npos);
  const std::string model = testing::read_file(by_row);
  // Two empty reads would compare equal below, so the file must have content first.
  ASSERT_FALSE(model.empty());
  EXPECT_EQ(model, testing::read_file(by_analysis));
  EXPECT_NE(model.find("* Part number: T94-17B/55, stack of 1 core\n"), std::string::npos);
  // The dash and the slash of T94-17B/55 both turn into underscores, and 59 is the number of
  // turns.
  EXPECT_NE(model.find("\n.subckt T94_17B_55_N59 1 2\n"), std::string::npos);

  struct Refusal {
    std::string options;
    int status;
    const char* err;
  };
  const std::string none = dir + "/none.cir";
  // Contradictory options end with status 2, while a file that cannot be written ends with status
  // 1.
  const Refusal refusals[] = {
      {"--row 2 --analyze 3 --spice " + none, 2,
       "kestrova-cli: --row: differs from --analyze; the model is of the analysed row\n"},
      {"--row 2 --spice /nonexistent/model.cir", 1,
       "kestrova-cli: --spice: /nonexistent/model.cir: cannot be saved: its folder /nonexistent "
       "cannot be used: No such file or directory (the previous file, if any, is unchanged)\n"},
  };
  for (const Refusal& r : refusals) {
    const auto result = testing::run_cli(std::string(Design) + " " + r.options);
    EXPECT_EQ(result.status, r.status) << r.options;
    // A refused run prints no part of its results, even though the design options themselves are
    // valid.
    EXPECT_EQ(result.out, "") << r.options;
    EXPECT_EQ(result.err, r.err) << r.options;
  }
}

}  // namespace
}  // namespace kestrova
