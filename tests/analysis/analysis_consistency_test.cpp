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

struct RequirementSet {
  const char* Name;
  std::uint8_t Application;
  std::uint8_t Shape;
  // inductance uH, max resistance, current, inductance at min current uH, min
  // current, peak voltage, output voltage, frequency, ambient, stack, strands
  RequirementFields Fields;
};

class EveryApplicationAgainstAnalysis : public testing::StateTest,
                                        public ::testing::WithParamInterface<RequirementSet> {};

// The analysis recomputes a listed design from its part, wire and turns alone: it
// must reach the operating point the run listed. The flux, loss and rise bounds
// leave room for a permeability the run solved at the exact turns and the analysis
// evaluates at the rounded ones; half a turn moves the inductance by less than 1/N.
TEST_P(EveryApplicationAgainstAnalysis, EveryListedRowAnalysesToWhatTheRunListed) {
  const RequirementSet& set = GetParam();
  testing::MessageRecorder run_notices;
  DesignState.CoreShape = set.Shape;
  DesignState.WindingType = set.Application == Resonant ? SingleLayer : FullWindow;
  RequirementFields fields = set.Fields;
  DesignState.ApplicationType = set.Application;
  if (set.Application == Resonant) update_resonant_frequency(fields);
  const EntryResult entry = accept_requirements(fields);
  ASSERT_TRUE(entry.Accepted) << entry.Message;
  run_auto_design();
  ASSERT_GT(DesignState.DesignCount, 0);

  for (int k = 0; k < DesignState.DesignCount; ++k) {
    const DesignResult run = result_at(k);
    SCOPED_TRACE(run.PartNumber);
    AnalysisFields analysis = analysis_fields_from_results(k);
    const EntryResult accepted = accept_analysis_fields(analysis);
    ASSERT_TRUE(accepted.Accepted) << accepted.Message;
    ASSERT_EQ(analyze_design(set.Application), 1);

    const float turns = static_cast<float>(run.Turns);
    const float run_inductance = run.AL * run.PercentPerm * 0.01f * turns * turns / 1000;
    EXPECT_FUZZY_REL(AnalysisReportRows[0].Value, run_inductance, 1 / turns);
    EXPECT_FUZZY_REL(AnalysisReportRows[5].Value, run.AcFluxDensity, 0.05);
    EXPECT_FUZZY_REL(AnalysisReportRows[8].Value, run.CoreLoss, 0.10);
    EXPECT_FUZZY_REL(AnalysisReportRows[27].Value, run.TemperatureRise, 0.05);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Runs, EveryApplicationAgainstAnalysis,
    ::testing::Values(
        RequirementSet{"controlled_swing_toroid", ControlledSwing, Toroid,
                       {"100", "0", "5", "150", "1", "12", "5", "100", "55", "1", "1"}},
        RequirementSet{"controlled_swing_ecore", ControlledSwing, ECore,
                       {"100", "0", "5", "150", "1", "12", "5", "100", "55", "1", "1"}},
        RequirementSet{"wide_swing_composite", WideSwing, Composite,
                       {"50", "0", "5", "500", "0.2", "12", "5", "100", "55", "1", "1"}},
        RequirementSet{"wide_swing_toroid", WideSwing, Toroid,
                       {"50", "0", "5", "500", "0.2", "12", "5", "100", "55", "1", "1"}},
        RequirementSet{"wide_swing_ecore", WideSwing, ECore,
                       {"50", "0", "5", "500", "0.2", "12", "5", "100", "55", "1", "1"}},
        RequirementSet{"pfc_boost_toroid", PfcBoost, Toroid,
                       {"500", "0", "4", "0", "0", "340", "400", "100", "55", "1", "1"}},
        RequirementSet{"pfc_boost_ecore", PfcBoost, ECore,
                       {"500", "0", "4", "0", "0", "340", "400", "100", "55", "1", "1"}},
        // The powerline sets span the listed grades' flat curves and the others'
        // solved permeability: a light choke, a filter with a larger inductance at
        // low current, and a heavy one that runs close to the flux limit.
        RequirementSet{"powerline_toroid", PowerlineFrequency, Toroid,
                       {"10000", "0", "2", "20000", "0.2", "0", "0", "60", "55", "1", "1"}},
        RequirementSet{"powerline_toroid_filter", PowerlineFrequency, Toroid,
                       {"5000", "0", "5", "10000", "1", "0", "0", "60", "55", "1", "1"}},
        RequirementSet{"powerline_toroid_heavy", PowerlineFrequency, Toroid,
                       {"2000", "0", "20", "0", "0", "0", "0", "50", "40", "1", "1"}},
        RequirementSet{"powerline_toroid_stacked", PowerlineFrequency, Toroid,
                       {"30000", "0", "1", "0", "0", "0", "0", "400", "55", "2", "1"}},
        RequirementSet{"powerline_ecore", PowerlineFrequency, ECore,
                       {"10000", "0", "2", "20000", "0.2", "0", "0", "60", "55", "1", "1"}},
        RequirementSet{"powerline_ecore_filter", PowerlineFrequency, ECore,
                       {"2000", "0", "5", "4000", "1", "0", "0", "50", "40", "1", "1"}},
        RequirementSet{"powerline_ecore_heavy", PowerlineFrequency, ECore,
                       {"1000", "0", "8", "0", "0", "0", "0", "60", "55", "1", "1"}},
        RequirementSet{"resonant_toroid", Resonant, Toroid,
                       {"20", "0", "2", "0", "0", "100", "0", "0", "55", "1", "1"}},
        RequirementSet{"resonant_ecore", Resonant, ECore,
                       {"20", "0", "2", "0", "0", "100", "0", "0", "55", "1", "1"}}),
    [](const ::testing::TestParamInfo<RequirementSet>& info) {
      return std::string(info.param.Name);
    });
// clang-format on

}  // namespace
}  // namespace kestrova
