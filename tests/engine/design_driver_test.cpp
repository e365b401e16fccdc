// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/design_driver.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/results_list.h"
#include "support/design_setup.h"
#include "support/message_recorder.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

using testing::enter_requirements;

constexpr const char* EndOfCatalogTitle = "  ...END OF CATALOG REACHED...";
constexpr const char* EnergyTitle = "  ...END OF CATALOG REACHED ...";

class DesignDriverTest : public testing::StateTest {};

TEST_F(DesignDriverTest, FortyDesignsFillTheListWithoutTerminatorOrMessage) {
  enter_requirements(DcBiased, {"100", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"});
  testing::MessageRecorder recorder;
  run_auto_design();
  EXPECT_EQ(DesignState.DesignCount, 40);
  for (int i = 0; i < 40; ++i) {
    EXPECT_GT(ResultsList.Designs[i].Turns, 0) << i;
    EXPECT_STRNE(ResultsList.Designs[i].PartNumber, TerminatorPartNumber) << i;
  }
  EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(DesignDriverTest, RunToTheEndAppendsTheTerminatorAndCountsTheDesigns) {
  // Only the largest cores carry 5 mH at 10 A.
  enter_requirements(DcBiased, {"5000", "0", "10", "0", "0", "12", "5", "100", "55", "1", "1"});
  DesignState.MaxTemperatureRise = 100;
  testing::MessageRecorder recorder;
  run_auto_design();
  const int count = DesignState.DesignCount;
  ASSERT_GT(count, 0);
  ASSERT_LT(count, 40);
  EXPECT_STREQ(ResultsList.Designs[count].PartNumber, TerminatorPartNumber);
  EXPECT_STREQ(CurrentDesign.PartNumber, TerminatorPartNumber);
  ASSERT_EQ(recorder.count_titled(EndOfCatalogTitle), 1);
  for (const auto& message : recorder.messages()) {
    if (message.Title == EndOfCatalogTitle) {
      EXPECT_EQ(message.Text, testing::format_count_message(count));
    }
  }
  EXPECT_EQ(recorder.count_titled(EnergyTitle), 0);
}

TEST_F(DesignDriverTest, NoCandidateShowsTheEnergyMessageOnceAndOnlyTheTerminator) {
  enter_requirements(DcBiased,
                     {"100000", "0", "100", "0", "0", "12", "5", "100", "55", "1", "1"});
  testing::MessageRecorder recorder;
  run_auto_design();
  EXPECT_EQ(DesignState.DesignCount, 0);
  EXPECT_STREQ(ResultsList.Designs[0].PartNumber, TerminatorPartNumber);
  ASSERT_EQ(recorder.count_titled(EnergyTitle), 1);
  EXPECT_EQ(recorder.count_titled(EndOfCatalogTitle), 0);
  EXPECT_NE(recorder.messages()[0].Text.find("Consider stacking two or more cores"),
            std::string::npos);
}

TEST_F(DesignDriverTest, ARunStartsFromAClearedList) {
  enter_requirements(DcBiased, {"100", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"});
  run_auto_design();
  enter_requirements(DcBiased,
                     {"100000", "0", "100", "0", "0", "12", "5", "100", "55", "1", "1"});
  testing::MessageRecorder recorder;
  run_auto_design();
  EXPECT_STREQ(ResultsList.Designs[0].PartNumber, TerminatorPartNumber);
  EXPECT_EQ(ResultsList.Designs[1].Turns, 0);
  EXPECT_STREQ(ResultsList.Designs[1].PartNumber, "");
}

TEST_F(DesignDriverTest, EveryApplicationProducesDesigns) {
  // clang-format off
  struct Row { int Application; std::uint8_t Shape; RequirementFields Fields; };
  const Row rows[] = {
      {ControlledSwing,    Toroid,    {"100", "0", "5", "150", "1", "12", "5", "100", "55", "1", "1"}},
      {WideSwing,          Composite, {"50", "0", "5", "500", "0.2", "12", "5", "100", "55", "1", "1"}},
      {PfcBoost,           Toroid,    {"500", "0", "4", "0", "0", "340", "400", "100", "55", "1", "1"}},
      {PowerlineFrequency, Toroid,    {"5000", "0", "5", "10000", "1", "0", "0", "60", "55", "1", "1"}},
      {Resonant,           Toroid,    {"20", "0", "2", "0", "0", "100", "0", "0", "55", "1", "1"}},
      {DcBiased,           ECore,     {"100", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"}},
  };
  // clang-format on
  for (const Row& row : rows) {
    reset_design_state();
    DesignState.CoreShape = row.Shape;
    DesignState.WindingType = row.Application == Resonant ? SingleLayer : FullWindow;
    enter_requirements(row.Application, row.Fields);
    testing::MessageRecorder recorder;
    run_auto_design();
    EXPECT_GT(DesignState.DesignCount, 0) << ApplicationCaptions[row.Application];
    for (int i = 0; i < DesignState.DesignCount; ++i) {
      const DesignResult& design = ResultsList.Designs[i];
      EXPECT_LE(design.TemperatureRise, DesignState.MaxTemperatureRise) << design.PartNumber;
      EXPECT_GT(design.DcResistance, 0) << design.PartNumber;
    }
  }
}

}  // namespace
}  // namespace kestrova
