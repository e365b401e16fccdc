// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/winding_geometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "catalog/catalog_lookup.h"
#include "catalog/wire_lookup.h"
#include "support/catalog_rows.h"
#include "support/fuzzy.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

// Checks the winding layout and copper loss against formulas worked out again in the tests.
// calc_winding_geometry takes the core, turns and strand count from the shared records, writes the
// build, wound dimensions and mean turn length back to CurrentDesign, and returns the winding
// resistance. It returns 0 when the gauge has no wire and -1 when the winding cannot be laid out.
// The toroid tests start from one fixed core, while the E-core tests load a catalog record first
// and then bend its dimensions to reach the edge cases.
constexpr float Pi = 3.14159f;

// A toroid of ID 0.5, OD 1.0 and HT 0.4 inch wound with AWG 18.
class ToroidWindingTest : public testing::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    CurrentDesignRecord& d = CurrentDesign;
    d.CoreDim1 = 0.5f;
    d.CoreDim2 = 1.0f;
    d.CoreDim3 = 0.4f;
    d.WindowArea = 250;  // thousand circular mils: 1000 x ID^2
    d.Ac = 0.5f;
    d.Lm = 6.0f;
    // Copper resistance is referred to 20 degrees, so at this ambient the correction (20 + 234.4)
    // / 254.4 is 1 and drops out of the expected values.
    DesignState.AmbientTemperature = 20;
    ASSERT_EQ(wire_lookup(AwgGauge, WireByGauge, 18), 1);
    // The lookup leaves its result in CurrentDesign.Wire. This copy keeps the AWG 18 data for the
    // expected values even when a later lookup replaces the record.
    wire = d.Wire;
  }
  WireData wire{};
};

TEST_F(ToroidWindingTest, NoTurnsLeavesOnlyTheLeads) {
  CurrentDesign.Turns = 0;
  const float resistance = calc_winding_geometry(FullWindow, 18, Toroid);
  const CurrentDesignRecord& d = CurrentDesign;
  EXPECT_EQ(d.WindingBuild, 0);
  EXPECT_EQ(d.WindingFactor, 1);
  EXPECT_FLOAT_EQ(d.WoundOD, 1.0f + 2 * wire.InsulatedDiameter);
  // With no turns the whole length is the leads, given in inches and divided by 12 to suit ohms
  // per foot.
  EXPECT_FUZZY(resistance, DesignState.LeadLengthTotal / 12 * wire.OhmsPerFoot);
}

TEST_F(ToroidWindingTest, WindingFactorFollowsTheCopperShareOfTheWindow) {
  // clang-format off
  struct Row { float Turns; float Factor; };
  const Row rows[] = {
      {20, 0.83f},                                   // u well below 0.263: the ceiling
      {70, 0.218f / (70 * 1624.09f / 250000)},       // u between 0.263 and 1/2.15
  };
  // clang-format on
  for (const Row& row : rows) {
    CurrentDesign.Turns = row.Turns;
    calc_winding_geometry(FullWindow, 18, Toroid);
    // u is the copper share of the window. 20 turns give 0.13, where 0.218 / u is 1.68 and the
    // 0.83 ceiling applies; 70 turns give 0.455 and a factor of 0.479.
    const float u = wire.StrandArea * row.Turns / 250000;
    EXPECT_FUZZY_REL(CurrentDesign.WindingFactor, std::min(0.218f / u, 0.83f), 1e-5);
    // The table uses a typed-in strand area, so it is held to a looser tolerance than the formula
    // fed from the wire record.
    EXPECT_FUZZY_REL(CurrentDesign.WindingFactor, row.Factor, 2e-3);
  }
}

TEST_F(ToroidWindingTest, FullWindowGeometryFollowsTheAnnulus) {
  CurrentDesign.Turns = 40;
  const float resistance = calc_winding_geometry(FullWindow, 18, Toroid);
  const CurrentDesignRecord& d = CurrentDesign;
  const float u = wire.StrandArea * 40 / 250000;
  // For 40 turns u is 0.26 and 0.218 / u is 0.839, just over the ceiling, so k is 0.83.
  const float k = std::min(0.218f / u, 0.83f);
  // 0.25 is the radius of the hole. The annulus gives 0.25 x (1 - 0.829), about 0.043 inch, but a
  // build is never thinner than one insulated wire.
  const float build = std::max(wire.InsulatedDiameter, 0.25f * (1 - std::sqrt(1 - u / k)));
  EXPECT_FUZZY(d.WindingBuild, build);
  EXPECT_FUZZY(d.WoundID, std::min(0.5f - 2 * wire.InsulatedDiameter, 0.5f * std::sqrt(1 - u / k)));
  // The same copper area is spread around the outside, giving about 1.038 inch here; one wire on
  // either side of the core is the least the diameter can be.
  const float od = std::max(1.0f + 2 * wire.InsulatedDiameter,
                            std::sqrt(1.0f + 1e-6f * wire.StrandArea * 40 / k));
  EXPECT_FUZZY(d.WoundOD, od);
  EXPECT_FUZZY(d.WoundHeight, 0.4f + od - 1.0f);
  // Two end discs and the cylinder wall, converted from square inches to square centimetres by
  // 6.4516.
  EXPECT_FUZZY(d.WoundSurfaceArea, Pi * od * (od / 2 + d.WoundHeight) * 6.4516f);
  EXPECT_FUZZY(d.CoreVolume, 3.0f);
  // One turn goes around the core section, (1.0 - 0.5) + 2 x 0.4 inch, and the corners add pi
  // times the build; 12 converts to feet.
  EXPECT_FUZZY(d.MeanTurnLength, (0.5f + 0.8f + Pi * build) / 12);
  EXPECT_FUZZY(resistance, (40 * d.MeanTurnLength + 2.5f / 12) * wire.OhmsPerFoot);
}

TEST_F(ToroidWindingTest, SingleLayerWoundDiameterIsTheCorePlusTwoWires) {
  // Two very different turn counts show that one layer has the same wound diameters however many
  // turns it holds.
  for (float turns : {5.0f, 30.0f}) {
    CurrentDesign.Turns = turns;
    calc_winding_geometry(SingleLayer, 18, Toroid);
    EXPECT_FLOAT_EQ(CurrentDesign.WoundOD, 1.0f + 2 * wire.InsulatedDiameter);
    EXPECT_FLOAT_EQ(CurrentDesign.WoundID, 0.5f - 2 * wire.InsulatedDiameter);
  }
}

TEST_F(ToroidWindingTest, ResistanceIsCorrectedToTheAmbientTemperature) {
  CurrentDesign.Turns = 40;
  const float at_20 = calc_winding_geometry(FullWindow, 18, Toroid);
  DesignState.AmbientTemperature = 25;
  const float at_25 = calc_winding_geometry(FullWindow, 18, Toroid);
  // 25 degrees raises the resistance by 259.4 / 254.4, about 2 percent.
  EXPECT_FUZZY(at_25, at_20 * 259.4f / 254.4f);
  DesignState.WireStrands = 2;
  const float two_strands = calc_winding_geometry(FullWindow, 18, Toroid);
  // Two strands in parallel halve the resistance. The mean turn length is read after the call
  // because the thicker build changes it, and the ambient is still 25.
  EXPECT_FUZZY(two_strands * 2, (40 * CurrentDesign.MeanTurnLength + 2.5f / 12) * wire.OhmsPerFoot *
                                    259.4f / 254.4f);
}

TEST_F(ToroidWindingTest, GaugeWithoutWireChangesNothing) {
  CurrentDesign.Turns = 40;
  // 7 is a value the layout would not produce for this core, so finding it afterwards shows the
  // record was left alone.
  CurrentDesign.WoundOD = 7;
  EXPECT_EQ(calc_winding_geometry(FullWindow, 200, Toroid), 0);
  EXPECT_EQ(CurrentDesign.WoundOD, 7);
}

TEST_F(ToroidWindingTest, ECoreWithoutRecordCannotBeLaidOut) {
  CurrentDesign.Turns = 10;
  // The fixture fills in toroid dimensions but loads no E-core record, and -1 separates this from
  // the 0 of an unknown gauge.
  EXPECT_EQ(calc_winding_geometry(FullWindow, 18, ECore), -1);
}

TEST_F(ToroidWindingTest, ECoreWindingStacksLayersAlongTheBobbin) {
  catalog_lookup(testing::part_index(ECore, "137yH"), ECore);  // E137-63H
  ASSERT_TRUE(CurrentECorePresent);
  CurrentDesign.Turns = 30;
  const float resistance = calc_winding_geometry(FullWindow, 18, ECore);
  ASSERT_GT(resistance, 0);
  const float usable = Bobbin.BobbinLength - 2 * Bobbin.FlangeThickness;
  // One wire width is given up in each layer. With 1.0 inch usable and a 0.045 inch wire, 22.2 - 1
  // leaves 21 turns, so 30 turns take two layers and build 0.09 inch.
  const float per_layer = std::floor(usable / wire.InsulatedDiameter - 1);
  EXPECT_FUZZY(CurrentDesign.WindingBuild, std::ceil(30 / per_layer) * wire.InsulatedDiameter);
  EXPECT_FUZZY(CurrentDesign.CoreVolume, CurrentECore.Ve);

  // A bobbin shorter than two wire diameters cannot take the winding.
  ASSERT_EQ(wire_lookup(AwgGauge, WireByGauge, -3), 1);
  CurrentECore.D = 0.3f;
  EXPECT_EQ(calc_winding_geometry(FullWindow, -3, ECore), -1);
}

TEST_F(ToroidWindingTest, NearlyFullWindowOnlyRaisesTheWindingFactor) {
  CurrentDesign.Turns = 100;  // u = 0.65, past 1/2.15: the annulus formula no longer applies
  const float u = wire.StrandArea * 100 / 250000;
  // clang-format off
  struct Row { float Stored; float Factor; };
  const Row rows[] = {
      {0.5f, u + 0.01f},  // raised to just above the copper share
      {0.9f, 0.9f},       // never lowered
  };
  // clang-format on
  for (const Row& row : rows) {
    // The call may raise the stored factor, so every row has to set it again.
    CurrentDesign.WindingFactor = row.Stored;
    calc_winding_geometry(FullWindow, 18, Toroid);
    EXPECT_FLOAT_EQ(CurrentDesign.WindingFactor, row.Factor) << row.Stored;
    EXPECT_EQ(CurrentDesign.WindingBuild, 0.25f) << "the build fills the hole to its centre";
    // The factor must stay above u or the root would be taken of a negative number. At u + 0.01
    // the ratio is 0.985 and the remaining hole about 0.06 inch.
    EXPECT_FUZZY(CurrentDesign.WoundID,
                 std::min(0.5f - 2 * wire.InsulatedDiameter, 0.5f * std::sqrt(1 - u / row.Factor)));
  }
}

TEST_F(ToroidWindingTest, ECoreWithoutBobbinLengthSpreadsTheCopperOverTheWindow) {
  catalog_lookup(testing::part_index(ECore, "100d"), ECore);  // E100-31: below 1.25 inch wide
  ASSERT_TRUE(CurrentECorePresent);
  CurrentECore.D = 0.015f;  // a leg this short leaves a bobbin length of 0
  DesignState.StackedCores = 2;
  CurrentDesign.Turns = 30;
  const float resistance = calc_winding_geometry(FullWindow, 18, ECore);
  ASSERT_EQ(Bobbin.BobbinLength, 0);
  const CurrentDesignRecord& d = CurrentDesign;
  const ECoreSize& e = CurrentECore;
  // 30 turns fill 0.195 of the window, and the build is that share of (F - E) / 2, the width on
  // one side of the centre leg.
  const float build = wire.StrandArea * 30 / 250000 * (e.F - e.E) / 2;
  EXPECT_FUZZY(d.WindingBuild, build);
  // The stack of two doubles the depth C in the turn around the centre leg.
  EXPECT_FUZZY(d.MeanTurnLength, (2 * (2 * e.C + e.E) + Pi * build) / 12);
  EXPECT_FUZZY(d.WoundSurfaceArea,
               (2 * e.A * (e.B + e.C) + e.B * e.C + (e.D + e.F) * (e.F - e.E)) * 6.451f);
  EXPECT_FUZZY(resistance, (30 * d.MeanTurnLength + 2.5f / 12) * wire.OhmsPerFoot);

  // A negative bobbin length leaves the build and the turn length as they were.
  CurrentDesign.WindingBuild = 0.7f;
  CurrentDesign.MeanTurnLength = 0.3f;
  CurrentECore.D = 0.01f;
  // The length is the turn length set by hand: 30 x 0.3 = 9 feet, plus the leads.
  EXPECT_FUZZY(calc_winding_geometry(FullWindow, 18, ECore),
               (30 * 0.3f + 2.5f / 12) * wire.OhmsPerFoot);
  ASSERT_LT(Bobbin.BobbinLength, 0);
  EXPECT_EQ(d.WindingBuild, 0.7f);
  EXPECT_EQ(d.MeanTurnLength, 0.3f);
}

TEST(CopperLossTest, UsesTheApplicationsRmsCurrentAndResistance) {
  // This test runs without the fixture, so it clears both global records itself.
  reset_design_state();
  reset_current_design();
  CurrentDesign.DcResistance = 0.1f;
  CurrentDesign.AcResistance = 0.3f;
  DesignState.MaxCurrent = 4;
  DesignState.LineCurrent = 2;
  DesignState.LineMinCurrent = 3;
  DesignState.PeakCurrent = 10;
  // clang-format off
  struct Row { std::uint8_t Application; float Milliwatts; };
  // The 0.5 turns a squared sine peak into a mean square. Powerline uses the larger current, 3 A,
  // for 900 mW; resonant uses 10 A peak and the AC resistance for 15000 mW. An unknown application
  // gives 0.
  const Row rows[] = {
      {DcBiased,           1000 * 16 * 0.1f},
      {WideSwing,          1000 * 16 * 0.1f},
      {PfcBoost,           1000 * 0.5f * 16 * 0.1f},
      {PowerlineFrequency, 1000 * 9 * 0.1f},   // the larger of the two line currents
      {Resonant,           1000 * 0.5f * 100 * 0.3f},
      {9,                  0},
  };
  // clang-format on
  for (const Row& row : rows)
    EXPECT_FUZZY(calc_copper_loss(row.Application), row.Milliwatts) << int(row.Application);
}

}  // namespace
}  // namespace kestrova
