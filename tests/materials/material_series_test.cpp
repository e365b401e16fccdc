// SPDX-License-Identifier: GPL-3.0-or-later
#include "materials/material_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "materials/core_loss.h"
#include "materials/permeability.h"
#include "support/fuzzy.h"
#include "support/message_recorder.h"

namespace kestrova {
namespace {

using testing::MessageRecorder;

// Gives the expected value straight from the model, on a writable copy of the name. The result is
// dereferenced unchecked, so the material must have a curve.
float dc_percent(const char* material, float H) {
  char text[16];
  std::strcpy(text, material);
  return calc_pct_perm_dc(text, 0, H)->Percent;
}

TEST(DcBiasSeries, PowderCoresRunFromThreeOerstedToTheSolverLimit) {
  // The material is a literal: the series must not write to it.
  const PlotPoint* points = pct_perm_dc_series("-31", MaterialSeriesPoints);
  ASSERT_NE(points, nullptr);
  // Forces are rounded to whole oersted: the start of 2.5 becomes floor(2.5 + 0.5) = 3.
  EXPECT_EQ(points[0].x, 3.0f);
  EXPECT_EQ(points[1].x, 3.0f);  // floor(2.5 * 1.27045 + 0.5)
  EXPECT_EQ(points[2].x, 4.0f);
  EXPECT_LT(points[20].x, 350.0f);
  for (int i = 0; i < MaterialSeriesPoints; ++i) {
    // 2.5 * 1.27045^20 is about 300, and the next step, about 381, is cut to the limit. Every
    // later point therefore repeats 350.
    if (i >= 21) {
      EXPECT_EQ(points[i].x, 350.0f) << i;
    }
    if (i > 0) {
      // Not strictly rising, because rounding repeats 3 at the start and the limit repeats 350 at
      // the end.
      EXPECT_GE(points[i].x, points[i - 1].x) << i;
    }
    // Exact equality holds only if the model is evaluated at the rounded force that is plotted.
    EXPECT_EQ(points[i].y, dc_percent("-31", points[i].x)) << i;
  }
}

TEST(DcBiasSeries, CompositeCoresRunFromATenthToSeventyOersted) {
  for (const char* material : {"-181", "-187"}) {
    const PlotPoint* points = pct_perm_dc_series(material, MaterialSeriesPoints);
    ASSERT_NE(points, nullptr) << material;
    EXPECT_FUZZY(points[0].x, 0.1);
    EXPECT_FUZZY_REL(points[MaterialSeriesPoints - 1].x, 70.0, 1e-4);
    // Sixty points have 59 steps between them, so 0.1 to 70 is a constant ratio of 700^(1/59),
    // about 1.117, without rounding to whole oersted.
    EXPECT_FUZZY_REL(points[30].x / points[29].x, std::pow(700.0, 1.0 / 59), 1e-5);
    EXPECT_EQ(points[30].y, dc_percent(material, points[30].x));
  }
  EXPECT_EQ(pct_perm_dc_series("-181", 2), nullptr);  // needs more than two points
  EXPECT_NE(pct_perm_dc_series("-181", 3), nullptr);
}

TEST(DcBiasSeries, NoSeriesWithoutACurve) {
  EXPECT_EQ(pct_perm_dc_series("-99", MaterialSeriesPoints), nullptr);
  EXPECT_EQ(pct_perm_dc_series("MPP", MaterialSeriesPoints), nullptr);  // keyed by 0
  // A count of zero yields null, not an empty series.
  EXPECT_EQ(pct_perm_dc_series("-31", 0), nullptr);
}

TEST(AcFluxSeries, GraphAndSolvedModelsOverTenToTenThousandGauss) {
  const PlotPoint* graph = pct_perm_ac_series("-57", false, MaterialSeriesPoints);
  ASSERT_NE(graph, nullptr);
  // The solved series comes from the same routine, which may reuse its buffer, so the graph points
  // are saved before the second call.
  PlotPoint copy[MaterialSeriesPoints];
  std::memcpy(copy, graph, sizeof copy);
  EXPECT_EQ(copy[0].x, 10.0f);
  // The step is about 1.124, so 11.24 gauss is rounded to 11.
  EXPECT_EQ(copy[1].x, 11.0f);
  EXPECT_NEAR(copy[MaterialSeriesPoints - 1].x, 10000.0f, 2.0f);
  for (int i : {0, 20, 59}) EXPECT_EQ(copy[i].y, calc_pct_perm_bac("-57", copy[i].x)->Percent);

  const PlotPoint* solved = pct_perm_ac_series("-57", true, MaterialSeriesPoints);
  ASSERT_NE(solved, nullptr);
  for (int i : {0, 40, 59}) {
    // Both models must share one flux grid so that their curves can be compared point by point.
    EXPECT_EQ(solved[i].x, copy[i].x);
    EXPECT_EQ(solved[i].y, calc_pct_perm_ac(copy[i].x, "-57")->Percent);
  }
}

TEST(AcFluxSeries, NoSeriesForCompositesOrUnknownMaterials) {
  MessageRecorder recorder;
  EXPECT_EQ(pct_perm_ac_series("-181", false, MaterialSeriesPoints), nullptr);
  EXPECT_EQ(pct_perm_ac_series("-187", true, MaterialSeriesPoints), nullptr);
  EXPECT_TRUE(recorder.messages().empty());  // composites never reach the model
  EXPECT_EQ(pct_perm_ac_series("-99", false, MaterialSeriesPoints), nullptr);
  EXPECT_EQ(pct_perm_ac_series("-99", true, MaterialSeriesPoints), nullptr);
  // The two -99 calls together leave one message, not one for each of the 60 points.
  EXPECT_EQ(recorder.count_titled("ERROR "), 1);  // the first point gives up
}

TEST(FrequencySeries, OneKilohertzUpwardAndNoneWithoutACurve) {
  const PlotPoint* points = perm_vs_freq_series("-31", 60);
  ASSERT_NE(points, nullptr);
  EXPECT_EQ(points[0].x, 1000.0f);
  // 59 steps of 1.2154 end just below 100 MHz.
  EXPECT_FUZZY_REL(points[59].x, 1000.0 * std::pow(1.2154, 59), 1e-4);
  for (int i : {0, 30, 59}) EXPECT_EQ(points[i].y, calc_perm_vs_freq("-31", points[i].x));
  // The model returns 0 for a material without a frequency curve; the series must turn that into
  // null, not a line of zeros.
  EXPECT_EQ(perm_vs_freq_series("-67", 60), nullptr);
  EXPECT_EQ(perm_vs_freq_series("-181", 60), nullptr);
}

TEST(CoreLossSeries, FluxRoundedBeforeScalingAndClampedCount) {
  // A larger count is clamped to the buffer (the sanitizer run watches the writes).
  const PlotPoint* points = core_loss_series("-57", 1e5f, 500);
  // Rounding comes before the factor of 10, so the flux moves in tens: 1.124^3 = 1.42 gives 10,
  // and 1.124^4 = 1.60 gives 20.
  ASSERT_NE(points, nullptr);
  // clang-format off
  const float low_end[] = {10, 10, 10, 10, 20, 20, 20, 20, 30, 30};
  // clang-format on
  for (int i = 0; i < 10; ++i) EXPECT_EQ(points[i].x, low_end[i]) << i;
  EXPECT_NEAR(points[59].x, 10000.0f, 10.0f);
  // The loss must belong to the rounded flux, not to the unrounded step.
  for (int i : {0, 30, 59})
    EXPECT_EQ(points[i].y, core_loss_density("-57", 1e5f, points[i].x)) << i;
  EXPECT_EQ(core_loss_series("-181", 1e5f, 60), nullptr);
}

TEST(Series, EachRoutineOwnsItsBuffer) {
  const PlotPoint* dc = pct_perm_dc_series("-31", 60);
  const PlotPoint* loss = core_loss_series("-31", 1e3f, 60);
  const PlotPoint* freq = perm_vs_freq_series("-31", 60);
  // Stops before the null pointers could be dereferenced below.
  ASSERT_TRUE(dc && loss && freq);
  EXPECT_NE(dc, loss);
  EXPECT_NE(loss, freq);
  // Read only after all three calls, so a shared buffer would show the start of a later series
  // here instead of 3.
  EXPECT_EQ(dc[0].x, 3.0f);
  EXPECT_EQ(loss[0].x, 10.0f);
}

}  // namespace
}  // namespace kestrova
