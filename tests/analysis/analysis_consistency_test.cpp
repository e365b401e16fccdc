// SPDX-License-Identifier: GPL-3.0-or-later
// Every design of a run, loaded into the analysis as the analysis window loads a
// selected design, must analyse to what the run listed.
#include <gtest/gtest.h>

#include <string>

#include "analysis/analysis_engine.h"
#include "analysis/analysis_input.h"
#include "engine/design_driver.h"
#include "engine/requirement_entry.h"
#include "engine/results_list.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "support/fuzzy.h"
#include "support/message_recorder.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

struct RunCase {
  const char* Name;
  std::uint8_t Shape;
  const char* Stack;
};

class RunAgainstAnalysis : public testing::StateTest,
                           public ::testing::WithParamInterface<RunCase> {};

// A 100 uH buck choke at 5 A, 20 V on / 5 V off, 100 kHz, 25 deg C.
TEST_P(RunAgainstAnalysis, EveryDesignAnalysesToWhatTheRunListed) {
  testing::MessageRecorder end_of_run_notices;
  DesignState.ApplicationType = DcBiased;
  DesignState.CoreShape = GetParam().Shape;
  const RequirementFields requirements{
      "100", "0", "5", "0", "0", "20", "5", "100", "25", GetParam().Stack, "1"};
  ASSERT_TRUE(accept_requirements(requirements).Accepted);
  run_auto_design();
  ASSERT_GT(DesignState.DesignCount, 10);

  for (int k = 0; k < DesignState.DesignCount; ++k) {
    const DesignResult run = result_at(k);
    AnalysisFields fields = analysis_fields_from_results(k);
    ASSERT_TRUE(accept_analysis_fields(fields).Accepted) << run.PartNumber;
    ASSERT_EQ(analyze_design(DcBiased), 1) << run.PartNumber;

    // The run lists the permeability its solver found for the exact turns that
    // give 100 uH, then rounds the turns; the analysis evaluates the DC-bias
    // curve at the force of the rounded turns. Half a turn moves the force by at
    // most 0.5/N, and the permeability follows with a log slope below 2, so the
    // two inductances differ by less than 1/N (measured: up to 1 %, at 39 turns).
    const float turns = static_cast<float>(run.Turns);
    const float run_inductance = run.AL * run.PercentPerm * 0.01f * turns * turns / 1000;
    EXPECT_FUZZY_REL(AnalysisReportRows[0].Value, run_inductance, 1 / turns) << run.PartNumber;
    EXPECT_FUZZY_REL(AnalysisReportRows[7].Value, run.AL, 1e-6) << run.PartNumber;

    // The flux, the winding and so the losses and the rise do not depend on the
    // permeability: they agree to float rounding.
    EXPECT_FUZZY_REL(CurrentDesign.DcResistance, run.DcResistance, 1e-5) << run.PartNumber;
    EXPECT_FUZZY_REL(AnalysisReportRows[8].Value, run.CoreLoss, 1e-4) << run.PartNumber;
    EXPECT_FUZZY_REL(AnalysisReportRows[9].Value, run.CopperLoss, 1e-4) << run.PartNumber;
    EXPECT_FUZZY_REL(AnalysisReportRows[27].Value, run.TemperatureRise, 1e-4) << run.PartNumber;
    EXPECT_FUZZY_REL(AnalysisReportRows[29].Value, run.WindowFillPercent, 1e-4) << run.PartNumber;
  }
}

INSTANTIATE_TEST_SUITE_P(DcBiasedRuns, RunAgainstAnalysis,
                         ::testing::Values(RunCase{"toroid", Toroid, "1"},
                                           RunCase{"stacked_toroid", Toroid, "2"},
                                           RunCase{"ecore", ECore, "1"}),
                         [](const ::testing::TestParamInfo<RunCase>& info) {
                           return std::string(info.param.Name);
                         });

}  // namespace
}  // namespace kestrova
