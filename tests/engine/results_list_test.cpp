// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/results_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "catalog/catalog_lookup.h"
#include "support/fuzzy.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

// Checks how the globals describing the current design become rows of ResultsList, and how wire
// names are formatted. Most tests call fill_design, override a few globals, run store_design for a
// position, then read the parallel arrays Designs, Dims and Wires at that same index. Overrides
// have to come after fill_design, which would overwrite fields such as WindowArea, and before
// store_design, which takes its input from these globals.
class ResultsListTest : public testing::StateTest {
 protected:
  // Leaves CoreShape, ApplicationType, WindingBuild and WoundHeight alone, so a test that depends
  // on a particular value sets it itself.
  void fill_design(const char* part_number) {
    CurrentDesignRecord& d = CurrentDesign;
    std::snprintf(d.PartNumber, sizeof d.PartNumber, "%s", part_number);
    d.AL = 57;
    d.Turns = 40.0f;
    d.WindowArea = 342;
    d.Wire.StrandArea = 1624;
    d.Wire.Gauge = 18;
    d.CoreLoss = 130;
    d.CopperLoss = 1200;
    d.AcFluxDensity = 500;
    d.CoreVolume = 3.5f;
    d.CoreDim1 = 0.585f;
    d.CoreDim2 = 1.06f;
    d.CoreDim3 = 0.437f;
  }
};

TEST_F(ResultsListTest, WireNamesFollowTheGaugeStandard) {
  // clang-format off
  struct Row { float Gauge; std::uint8_t Standard; const char* Name; };
  // Gauges below zero stand for extra zeros, 1 - Gauge in total: -3 gives four and -1 gives two. A
  // one-digit gauge is padded to two places, and metric sizes show two decimals without the "# "
  // prefix.
  const Row rows[] = {
      {-3, AwgGauge, "# 0000"}, {-2, AwgGauge, "# 000"}, {-1, AwgGauge, "# 00"},
      {18, AwgGauge, "# 18"},   {7, SwgGauge, "#  7"},   {0.5f, MetricGauge, "0.50"},
      {1.6f, MetricGauge, "1.60"},
  };
  // clang-format on
  for (const Row& row : rows) {
    // The longest name here, "# 0000", needs 7 bytes with its terminator.
    char name[8];
    format_wire_name(row.Gauge, row.Standard, name);
    EXPECT_STREQ(name, row.Name);
  }
}

TEST_F(ResultsListTest, AppendCopiesTheDesignInResultUnits) {
  fill_design("T106-31");
  DesignState.WireStrands = 2;
  // The caller picks the row: position 3 is written although rows 0 to 2 were not stored first.
  store_design(StoreAppend, 3);
  const DesignResult& row = ResultsList.Designs[3];
  EXPECT_STREQ(row.PartNumber, "T106-31");
  EXPECT_STREQ(row.WireName, "# 18");
  EXPECT_EQ(row.Turns, 40);
  EXPECT_EQ(row.Strands, 2);
  // Losses are divided by 1000 on the way in, so 130 becomes 0.13 and 1200 becomes 1.2.
  EXPECT_FUZZY(row.CoreLoss, 0.13f);
  EXPECT_FUZZY(row.CopperLoss, 1.2f);
  // Strands multiply the copper area: 0.1 * 1624 * 40 * 2 / 342 is about 37.99 percent.
  EXPECT_FUZZY(row.WindowFillPercent, 0.1f * 1624 * 40 * 2 / 342);
  EXPECT_FUZZY(row.Price, estimate_price(Toroid, "-31", 3.5f));
  EXPECT_EQ(ResultsList.Dims[3].OD, 1.06f);
  EXPECT_EQ(ResultsList.Dims[3].ID, 0.585f);
  EXPECT_EQ(ResultsList.Wires[3].Gauge, 18);
}

TEST_F(ResultsListTest, ECoreRowsCarryTheCoreAndBobbinDimensions) {
  // The " x2" after the material must not disturb the price lookup, which still has to find "-31".
  fill_design("E100-31 x2");
  DesignState.CoreShape = ECore;
  CurrentECore.A = 1.0f;
  CurrentECore.B = 0.805f;
  CurrentECore.C = 0.58f;
  Bobbin.FlangeHeight = 0.68f;
  Bobbin.TubeOuterDepth = 0.345f;
  CurrentDesign.WindingBuild = 0.1f;
  CurrentDesign.WoundHeight = 5;  // left from an earlier toroid
  store_design(StoreAppend, 2);
  const ResultDims& dims = ResultsList.Dims[2];
  EXPECT_EQ(dims.A, 1.0f);
  EXPECT_EQ(dims.B, 0.805f);
  EXPECT_EQ(dims.C, 0.58f);
  EXPECT_EQ(ResultsList.Designs[2].BobbinDim, 0.68f);
  // The height is recomputed as 2 * 0.1 + 0.345 = 0.545, so the stale 5 must not reach the row.
  EXPECT_FUZZY(ResultsList.Designs[2].WoundHeight, 2 * 0.1f + 0.345f);
  EXPECT_FUZZY(ResultsList.Designs[2].Price, estimate_price(ECore, "-31", 3.5f));
}

TEST_F(ResultsListTest, WindowFillIsKeptWhenTheCoreHasNoWindowArea) {
  fill_design("T106-31");
  CurrentDesign.WindowArea = 0;
  // A sentinel: 33 survives only if the division by a zero window area is skipped, while Turns
  // shows that the rest of the row was still written.
  ResultsList.Designs[1].WindowFillPercent = 33;
  store_design(StoreAppend, 1);
  EXPECT_EQ(ResultsList.Designs[1].WindowFillPercent, 33);
  EXPECT_EQ(ResultsList.Designs[1].Turns, 40);
}

TEST_F(ResultsListTest, PfcStoresTheLineCycleAverageFlux) {
  fill_design("T106-31");
  DesignState.ApplicationType = PfcBoost;
  store_design(StoreAppend, 0);
  // The 500 from fill_design is halved for PfcBoost.
  EXPECT_FUZZY(ResultsList.Designs[0].AcFluxDensity, 250);
}

TEST_F(ResultsListTest, MaterialWithoutPriceRowIsPricedMinusOne) {
  fill_design("E100-53");
  DesignState.CoreShape = ECore;  // E-cores are not made in -53
  store_design(StoreAppend, 0);
  EXPECT_EQ(ResultsList.Designs[0].Price, -1);
}

TEST_F(ResultsListTest, TerminatorRowHoldsOnlyItsName) {
  // fill_design still sets 40 turns and gauge 18, so the empty fields below show that these were
  // not copied.
  fill_design("END OF CATALG");
  store_design(StoreAppend, 0);
  EXPECT_STREQ(ResultsList.Designs[0].PartNumber, "END OF CATALG");
  EXPECT_EQ(ResultsList.Designs[0].Turns, 0);
  EXPECT_STREQ(ResultsList.Designs[0].WireName, "");
}

TEST_F(ResultsListTest, ClearEmptiesEveryRowAndOutOfRangePositionsReadEmpty) {
  fill_design("T106-31");
  for (int position = 0; position < ResultsListSize; ++position)
    store_design(StoreAppend, position);
  // The position does not limit a clear: passing 0 empties all rows.
  store_design(StoreClear, 0);
  for (int position = 0; position < ResultsListSize; ++position) {
    EXPECT_STREQ(ResultsList.Designs[position].PartNumber, "");
    EXPECT_EQ(ResultsList.Designs[position].Turns, 0);
  }
  store_design(StoreAppend, ResultsListSize);  // ignored, no overflow
  EXPECT_STREQ(result_at(40).PartNumber, "");
  EXPECT_EQ(result_at(-1).Turns, 0);
}

}  // namespace
}  // namespace kestrova
