// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/wire_selection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>

#include "catalog/catalog_lookup.h"
#include "catalog/wire_lookup.h"
#include "engine/screening.h"
#include "support/catalog_rows.h"
#include "support/fuzzy.h"
#include "support/message_recorder.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

// Drives select_wire, which chooses a wire for the loaded core and given turns, works out the
// winding, losses and temperature rise in CurrentDesign, and returns a status naming the accepted
// design or the limit that rejected it. A test loads a catalog row, then overrides single limits
// or dimensions, then selects. The order matters because loading rewrites the core values.
// Resonant selection also raises WireStrands in DesignState, and that count stays in force for the
// next selection.
const int Toroid106 = testing::part_index(Toroid, "106d");  // T106-31
const int ECore100 = testing::part_index(ECore, "100d");    // E100-31

class WireSelectionTest : public testing::StateTest {
 protected:
  void SetUp() override {
    StateTest::SetUp();
    DesignState.MaxCurrent = 2;
    DesignState.Frequency = 100;
    DesignState.AcVoltage = 5;
    // No screening runs in these tests, so the permeability it would have solved for is supplied
    // here.
    CurrentDesign.PercentPerm = 80;
  }

  // Puts a catalog row into the working record as the screening does.
  void load(int index, std::uint8_t shape) {
    DesignState.CoreShape = shape;
    catalog_lookup(index, shape);
    CoreLineFields fields;
    // A failed ASSERT leaves load but not the calling test, which would then go on with an
    // incomplete record.
    ASSERT_EQ(read_core_data_line(fields), 11);
    // The part number is copied apart from the numeric fields, because the core loss depends on
    // the material in that name.
    std::memcpy(CurrentDesign.PartNumber, fields.PartNumber, sizeof CurrentDesign.PartNumber);
    copy_core_fields(fields);
  }

  // A 500 kHz resonant winding of 20 turns on T106-31, where the single-layer
  // wire is thicker than three skin depths.
  void wind_resonant_on_toroid() {
    load(Toroid106, Toroid);
    DesignState.ApplicationType = Resonant;
    DesignState.PeakCurrent = 2;
    DesignState.Frequency = 500;
    // A high limit keeps the heat of the resonant winding from deciding the result, so the strand
    // split can be examined.
    DesignState.MaxTemperatureRise = 200;
    CurrentDesign.PercentPerm = 100;
    select_wire(20, SingleLayer, Toroid);
  }
};

TEST_F(WireSelectionTest, TooFewTurnsIsReported) {
  load(Toroid106, Toroid);
  // The recorder has to exist before the call whose messages it counts.
  testing::MessageRecorder recorder;
  EXPECT_EQ(select_wire(0.4f, FullWindow, Toroid), WireNoTurns);
  ASSERT_EQ(recorder.count_titled("ERROR: invalid number of turns"), 1);
  // rfind with start position 0 can match at the beginning only, which makes this a starts-with
  // test.
  EXPECT_EQ(recorder.messages()[0].Text.rfind("Application: 0, L Required:", 0), 0u);
}

TEST_F(WireSelectionTest, ECoreWithoutRecordIsReported) {
  load(Toroid106, Toroid);
  testing::MessageRecorder recorder;
  // The status is the same as for too few turns, so the message title is what tells the two causes
  // apart.
  EXPECT_EQ(select_wire(20, FullWindow, ECore), WireNoTurns);
  EXPECT_EQ(recorder.count_titled("ERROR Esize pointer is NULL"), 1);
}

TEST_F(WireSelectionTest, FullWindowToroidAcceptsAWireThatLeavesRoom) {
  load(Toroid106, Toroid);
  EXPECT_EQ(select_wire(40, FullWindow, Toroid), WireValidDesign);
  const CurrentDesignRecord& d = CurrentDesign;
  // The window area is in thousands of circular mils: 300 with 40 turns would give 0.4 x 300000 /
  // 40 = 3000 per turn.
  EXPECT_FUZZY(d.TargetStrandArea, 0.4f * d.WindowArea * 1000 / 40);  // one pass
  EXPECT_GT(d.DcResistance, 0);
  EXPECT_EQ(d.AcResistance, d.DcResistance);
  // Peak flux of the volt-second product: V x 0.25 / (N Ac f) x 1e5.
  EXPECT_FUZZY(d.AcFluxDensity, 5 * 0.25f / 40 / d.Ac / 100 * 100000);
  // 2 A squared times the resistance, in milliwatts.
  EXPECT_FUZZY(d.CopperLoss, 1000 * 4 * d.DcResistance);
}

TEST_F(WireSelectionTest, OverfullToroidWindowShrinksTheTargetInTenPercentSteps) {
  load(Toroid106, Toroid);
  // A fill of 0.95 asks for more copper than the winding factor accepts, which forces at least one
  // shrink. The two limits below are relaxed so that they do not reject the design first.
  DesignState.MaxWindowFill = 0.95f;
  DesignState.MinCopperArea = 10;
  DesignState.MaxTemperatureRise = 200;
  EXPECT_EQ(select_wire(40, FullWindow, Toroid), WireValidDesign);
  const float first = 0.95f * CurrentDesign.WindowArea * 1000 / 40;
  // Recovers how often the target was multiplied by 0.9: a ratio of 0.729 gives 3. A whole number
  // shows that the target moved in full steps.
  const float steps = std::log(CurrentDesign.TargetStrandArea / first) / std::log(0.9f);
  EXPECT_GE(steps, 0.999f);
  EXPECT_NEAR(steps, std::round(steps), 1e-3);
  EXPECT_LE(CurrentDesign.Wire.StrandArea * 40,
            CurrentDesign.WindowArea * 1000 * CurrentDesign.WindingFactor);
}

TEST_F(WireSelectionTest, ECoreFullWindowFillsTo78PercentWhateverTheLimit) {
  load(ECore100, ECore);
  // With a limit of 0.1 a result of 0.78 cannot come from the setting.
  DesignState.MaxWindowFill = 0.1f;
  select_wire(30, FullWindow, ECore);
  EXPECT_FUZZY(CurrentDesign.TargetStrandArea, 0.78f * CurrentDesign.WindowArea * 1000 / 30);
}

TEST_F(WireSelectionTest, SingleLayerToroidWireClosesOneLayer) {
  load(Toroid106, Toroid);
  // A fixed hole of 0.5 inch makes the expected diameter independent of the catalog row.
  CurrentDesign.CoreDim1 = 0.5f;
  select_wire(20, SingleLayer, Toroid);
  EXPECT_NEAR(CurrentDesign.MaxSingleLayerWireDia, 0.0649, 5e-5);
  // One turn: sin(pi) leaves a diameter far below the thinnest wire.
  EXPECT_EQ(select_wire(1, SingleLayer, Toroid), WireNoSingleLayerWire);
}

TEST_F(WireSelectionTest, CopperAreaMinimumRejectsThinCopperUnlessNegligible) {
  load(Toroid106, Toroid);
  // 9999 circular mils per ampere at 5 A asks for almost 50000, far beyond what 40 turns leave
  // room for.
  DesignState.MinCopperArea = 9999;
  DesignState.MaxCurrent = 5;
  EXPECT_EQ(select_wire(40, FullWindow, Toroid), WireCopperAreaTooSmall);
  DesignState.MinCopperArea = 10;
  DesignState.MaxCurrent = 0.1f;  // 1 circular mil: the check is skipped
  DesignState.MaxTemperatureRise = 200;
  EXPECT_EQ(select_wire(400, FullWindow, Toroid), WireValidDesign);
}

TEST_F(WireSelectionTest, CopperAreaCheckIsSkippedAtOneCircularMilOrLess) {
  // clang-format off
  struct Row { float Current; std::int32_t Status; };
  const Row rows[] = {
      {0.1f,  WireValidDesign},         // 10 cmil/A x 0.1 A = 1 cmil: not checked
      {0.11f, WireCopperAreaTooSmall},  // 1.1 cmil asked of a strand of 0.81
  };
  // clang-format on
  for (const Row& row : rows) {
    load(Toroid106, Toroid);
    // The target is 0.4 x 90 / 40 = 0.9 circular mil, so the chosen strand of 0.81 lies below both
    // requests in the table and just the skip rule separates the rows.
    CurrentDesign.WindowArea = 0.09f;  // 90 cmil: 40 turns leave a strand below one cmil
    CurrentDesign.Turns = 40;
    DesignState.MinCopperArea = 10;
    DesignState.MaxCurrent = row.Current;
    // So thin a wire has a very high resistance; the huge limit keeps its temperature rise from
    // rejecting the design.
    DesignState.MaxTemperatureRise = 1e30f;
    EXPECT_EQ(select_wire(40, FullWindow, Toroid), row.Status) << row.Current;
    EXPECT_LT(CurrentDesign.Wire.StrandArea, 1);
  }
}

TEST_F(WireSelectionTest, ResistanceLimitAppliesOnlyWhenSet) {
  load(Toroid106, Toroid);
  // Zero stands for no limit, not for a limit of zero ohms.
  DesignState.MaxDcResistance = 0;
  EXPECT_EQ(select_wire(40, FullWindow, Toroid), WireValidDesign);
  // The limit comes from the resistance the previous call stored, so the same winding must exceed
  // it by a factor of two.
  DesignState.MaxDcResistance = 0.5f * CurrentDesign.DcResistance;
  EXPECT_EQ(select_wire(40, FullWindow, Toroid), WireResistanceTooHigh);
}

TEST_F(WireSelectionTest, TemperatureRiseAboveTheLimitRejects) {
  load(Toroid106, Toroid);
  DesignState.MaxTemperatureRise = 0.5f;
  EXPECT_EQ(select_wire(40, FullWindow, Toroid), WireTemperatureTooHigh);
  // The computed rise stays in the record even when the design is rejected.
  EXPECT_GT(CurrentDesign.TemperatureRise, 0.5f);
}

TEST_F(WireSelectionTest, LossDensityOfOneTenthMilliwattPerCm2GivesNoRise) {
  load(Toroid106, Toroid);
  // Without a material token the core loss is left as it stands, which sets the loss exactly.
  std::snprintf(CurrentDesign.PartNumber, sizeof CurrentDesign.PartNumber, "T106");
  CurrentDesign.Turns = 40;
  CurrentDesign.CoreLoss = 0;
  // With no current and no core loss the total loss is exactly the CoreLoss written by the rows
  // below.
  DesignState.MaxCurrent = 0;          // no copper loss
  DesignState.MaxTemperatureRise = 0;  // any rise at all rejects
  // This first call is needed to fill in WoundSurfaceArea, from which the threshold is taken.
  ASSERT_EQ(select_wire(40, FullWindow, Toroid), WireValidDesign);
  const float threshold = 0.1f * CurrentDesign.WoundSurfaceArea;
  // clang-format off
  struct Row { float CoreLoss; std::int32_t Status; };
  // nextafter gives the very next float above the threshold, so the two rows sit directly on
  // either side of the boundary. With a rise limit of 0, the smallest rise rejects.
  const Row rows[] = {
      {threshold,                                 WireValidDesign},
      {std::nextafter(threshold, 2 * threshold),  WireTemperatureTooHigh},
  };
  // clang-format on
  for (const Row& row : rows) {
    CurrentDesign.CoreLoss = row.CoreLoss;
    EXPECT_EQ(select_wire(40, FullWindow, Toroid), row.Status) << row.CoreLoss;
    EXPECT_EQ(CurrentDesign.CoreLoss, row.CoreLoss);
    EXPECT_EQ(CurrentDesign.TemperatureRise > 0, row.Status != WireValidDesign);
  }
}

TEST_F(WireSelectionTest, SingleLayerECoreLaysTheLayerAlongTheBobbinOrTheLeg) {
  // clang-format off
  struct Row { float Leg; int Strands; float Turns; float Diameter; };
  // Turns times strands lie side by side, with room for one more: 0.44 / 11 = 0.04 inch for 10
  // turns, and the same for 5 turns of two strands. The last row has (0.0135 - 0.01) / 2 =
  // 0.00175.
  const Row rows[] = {
      {0,      1, 10, (0.49f - 2 * 0.02f - 0.01f) / 11},  // E100 bobbin: length 0.49, flanges 0.02
      {0,      2, 5,  (0.49f - 2 * 0.02f - 0.01f) / 11},
      {0.015f, 1, 1,  (0.9f * 0.015f - 0.01f) / 2},       // no bobbin length: 0.9 of the leg
  };
  // clang-format on
  for (const Row& row : rows) {
    load(ECore100, ECore);
    // The leg is shortened after load, because load reads the whole E-core record again.
    if (row.Leg > 0) CurrentECore.D = row.Leg;
    DesignState.WireStrands = row.Strands;
    select_wire(row.Turns, SingleLayer, ECore);
    ASSERT_EQ(Bobbin.BobbinLength > 0, row.Leg == 0);
    EXPECT_NEAR(CurrentDesign.MaxSingleLayerWireDia, row.Diameter, 1e-6) << row.Leg;
  }
}

TEST_F(WireSelectionTest, ResonantWireIsSplitIntoStrandsOfThreeSkinDepths) {
  wind_resonant_on_toroid();
  // The results are copied by value because the two wire lookups below overwrite
  // CurrentDesign.Wire.
  const CurrentDesignRecord d = CurrentDesign;
  const int strands = DesignState.WireStrands;

  // At 500 kHz the depth is 2.79528 / 707.1 = 0.00395 inch, so a strand may be about 0.0119 inch
  // thick.
  const float skin_depth = 2.79528f / std::sqrt(1000 * 500.0f);
  ASSERT_EQ(wire_lookup(AwgGauge, WireByDiameter, d.MaxSingleLayerWireDia), 1);
  const float single_layer_copper = CurrentDesign.Wire.StrandArea;
  ASSERT_GT(CurrentDesign.Wire.BareDiameter / skin_depth, 3) << "the case needs a thick wire";
  ASSERT_EQ(wire_lookup(AwgGauge, WireByDiameter, 3 * skin_depth), 1);
  EXPECT_EQ(d.Wire.Gauge, CurrentDesign.Wire.Gauge);
  // The strands carry at least the copper of the wire they replace, and one fewer would not.
  EXPECT_GE(strands * CurrentDesign.Wire.StrandArea, single_layer_copper);
  EXPECT_LT((strands - 1) * CurrentDesign.Wire.StrandArea, single_layer_copper);
  EXPECT_GT(strands, 1);
  EXPECT_GT(d.AcResistance, d.DcResistance);
  // For a resonant design the voltage is derived from the winding and replaces the 5 V from SetUp;
  // with these numbers it is 1.6 times AL.
  EXPECT_FUZZY(DesignState.AcVoltage, 20 * 20 * 500 * 4e-6f * 2 * d.AL);
  EXPECT_FUZZY(d.CopperLoss, 1000 * 0.5f * 4 * d.AcResistance);
}

TEST_F(WireSelectionTest, RaisedStrandCountIsWhereTheNextCandidateStarts) {
  wind_resonant_on_toroid();
  const int raised = DesignState.WireStrands;
  ASSERT_GT(raised, 1);

  // Loading the core again resets the core values but not the strand count, which is what this
  // test relies on.
  load(Toroid106, Toroid);
  CurrentDesign.PercentPerm = 100;
  select_wire(20, FullWindow, Toroid);
  // The copper share of one turn is divided among the strands, so a raised count gives a smaller
  // target for each.
  EXPECT_FUZZY(CurrentDesign.TargetStrandArea,
               0.4f * CurrentDesign.WindowArea * 1000 / 20 / raised);
}

TEST_F(WireSelectionTest, ResonantWithoutFrequencyIsReported) {
  load(Toroid106, Toroid);
  DesignState.ApplicationType = Resonant;
  DesignState.PeakCurrent = 2;
  // The skin depth divides by the root of the frequency, so zero cannot be evaluated.
  DesignState.Frequency = 0;
  CurrentDesign.PercentPerm = 100;
  testing::MessageRecorder recorder;
  // The status is shared with real overheating; the recorded message is what identifies the
  // missing frequency.
  EXPECT_EQ(select_wire(20, SingleLayer, Toroid), WireTemperatureTooHigh);
  EXPECT_EQ(recorder.count_titled("ERROR from select_wire"), 1);
}

}  // namespace
}  // namespace kestrova
