// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/design_driver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "catalog/catalog_lookup.h"
#include "engine/results_list.h"
#include "support/design_setup.h"
#include "support/message_recorder.h"
#include "support/state_fixture.h"

namespace kestrova {
namespace {

using testing::enter_requirements;

// The two titles differ only in the blank before the last dots. The tests tell the normal end of a
// run from a run without candidates by that blank, so neither text may be tidied to match the
// other.
constexpr const char* EndOfCatalogTitle = "  ...END OF CATALOG REACHED...";
constexpr const char* EnergyTitle = "  ...END OF CATALOG REACHED ...";

class DesignDriverTest : public testing::StateTest {};

// Only the listed materials may be used.
void select_only(const std::vector<std::string>& materials) {
  // An empty first character marks a slot as unused, so an empty list leaves no material selected
  // at all. A slot takes four bytes: "-63" fills it with three characters and the terminator. The
  // lists passed in this file hold at most three names.
  for (auto& slot : DesignState.SelectedMaterials) slot[0] = '\0';
  int slot = 0;
  for (const std::string& material : materials)
    std::snprintf(DesignState.SelectedMaterials[slot++], 4, "%s", material.c_str());
}

std::string last_toroid_part_number() {
  // Rows count from 0, so the last one is the row count less one. The lookup must come first,
  // since read_core_data_line takes no row number and reads the line that the lookup made current.
  catalog_lookup(catalog_row_count(Toroid) - 1, Toroid);
  CoreLineFields fields;
  read_core_data_line(fields);
  return fields.PartNumber;
}

TEST_F(DesignDriverTest, FortyDesignsFillTheListWithoutTerminatorOrMessage) {
  // The eleven texts stand in field order: inductance at maximum current in uH, maximum DC
  // resistance, maximum current, inductance at minimum current, minimum current, peak voltage,
  // output voltage, frequency, ambient temperature, stacked cores and strands. This row asks for
  // 100 uH at 5 A.
  enter_requirements(DcBiased, {"100", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"});
  testing::MessageRecorder recorder;
  run_auto_design();
  // Forty designs are a full list. The run then ends because the list has no room and not because
  // the catalog ran out, so neither the terminator nor the end message appears.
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
  // Set after the requirements, because accepting requirements loads the working limit from the
  // application's parameter row, where the default is 40. Set earlier, the 100 would be
  // overwritten.
  DesignState.MaxTemperatureRise = 100;
  testing::MessageRecorder recorder;
  run_auto_design();
  const int count = DesignState.DesignCount;
  // Both ends are left out on purpose: with 0 designs the energy message replaces the end message,
  // and with 40 there is no terminator to look for.
  ASSERT_GT(count, 0);
  ASSERT_LT(count, 40);
  // The terminator sits right behind the last design, at index count, and is not included in
  // DesignCount.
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
  // 100000 uH is 0.1 H, and at 100 A it stores 0.5 x 0.1 x 100 x 100 = 500 J, more than the run
  // finds a core for.
  enter_requirements(DcBiased, {"100000", "0", "100", "0", "0", "12", "5", "100", "55", "1", "1"});
  testing::MessageRecorder recorder;
  run_auto_design();
  EXPECT_EQ(DesignState.DesignCount, 0);
  EXPECT_STREQ(ResultsList.Designs[0].PartNumber, TerminatorPartNumber);
  ASSERT_EQ(recorder.count_titled(EnergyTitle), 1);
  EXPECT_EQ(recorder.count_titled(EndOfCatalogTitle), 0);
  // Index 0 exists here because the ASSERT above has already found a message with the energy
  // title.
  EXPECT_NE(recorder.messages()[0].Text.find("Consider stacking two or more cores"),
            std::string::npos);
}

TEST_F(DesignDriverTest, ARunThatCannotHaveACandidateNamesItsCause) {
  // Requirements every shape meets easily: only the shape or the empty
  // selection can leave the run without designs.
  const RequirementFields dc_biased{"100", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"};
  const RequirementFields controlled{"100", "0", "5", "150", "1", "12", "5", "100", "55", "1", "1"};
  // clang-format off
  struct Row { int Application; std::uint8_t Shape; bool NoMaterial; RequirementFields Fields;
               const char* Title; };
  const Row rows[] = {
      {DcBiased,        Composite, false, dc_biased,  "COMPOSITE CORES"},
      {PfcBoost,        Composite, false, {"500", "0", "4", "0", "0", "340", "400", "100", "55", "1", "1"},
                                                     "COMPOSITE CORES"},
      {DcBiased,        Toroid,    true,  dc_biased,  "NO MATERIAL SELECTED"},
      {ControlledSwing, ECore,     true,  controlled, "NO MATERIAL SELECTED"},
  };
  // clang-format on
  for (const Row& row : rows) {
    // Each row starts from a fresh state, because the row before may have left an empty selection
    // and another shape behind. The reset has to come before select_only, or it would undo the
    // emptied selection.
    reset_design_state();
    if (row.NoMaterial) select_only({});
    DesignState.CoreShape = row.Shape;
    enter_requirements(row.Application, row.Fields);
    testing::MessageRecorder recorder;
    run_auto_design();
    EXPECT_EQ(DesignState.DesignCount, 0) << row.Title;
    EXPECT_STREQ(ResultsList.Designs[0].PartNumber, TerminatorPartNumber);
    // Exactly one message: the named cause takes the place of the energy message instead of being
    // added to it.
    ASSERT_EQ(recorder.messages().size(), 1u) << row.Title;
    EXPECT_EQ(recorder.messages()[0].Title, row.Title);
    EXPECT_EQ(recorder.messages()[0].Text.find("Energy Product"), std::string::npos);
  }
  // Composite cores of a swing application and resonant designs ignore the selection.
  for (const auto& [application, shape] :
       {std::pair<int, std::uint8_t>{WideSwing, Composite}, {Resonant, Toroid}}) {
    // These two runs have no material selected and must still find designs, which shows that the
    // empty selection is refused only where the selection is used.
    reset_design_state();
    select_only({});
    DesignState.CoreShape = shape;
    DesignState.WindingType = application == Resonant ? SingleLayer : FullWindow;
    enter_requirements(
        application,
        application == Resonant
            ? RequirementFields{"20", "0", "2", "0", "0", "100", "0", "0", "55", "1", "1"}
            : RequirementFields{"50", "0", "5", "500", "0.2", "12", "5", "100", "55", "1", "1"});
    testing::MessageRecorder recorder;
    run_auto_design();
    EXPECT_GT(DesignState.DesignCount, 0) << ApplicationCaptions[application];
  }
}

TEST_F(DesignDriverTest, AQualifyingLastTableRowBecomesADesign) {
  // The part number is read from the table itself, so the comparison further down names whatever
  // toroid is in the last row.
  const std::string last = last_toroid_part_number();
  select_only({"-63"});  // the material of the last row
  enter_requirements(DcBiased, {"1000", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"});
  testing::MessageRecorder recorder;
  run_auto_design();
  const int count = DesignState.DesignCount;
  ASSERT_GT(count, 0);
  ASSERT_LT(count, 40);
  // The last design must be the last table row. A loop that stops one row early would still list
  // designs and write the terminator, and only this line would show the difference.
  EXPECT_EQ(ResultsList.Designs[count - 1].PartNumber, last);
  EXPECT_GT(ResultsList.Designs[count - 1].Turns, 0);
  EXPECT_STREQ(ResultsList.Designs[count].PartNumber, TerminatorPartNumber);
  EXPECT_EQ(recorder.count_titled(EndOfCatalogTitle), 1);
}

TEST_F(DesignDriverTest, WireFailuresAreReportedOnlyOnTheLastTwoRows) {
  // clang-format off
  struct Row { std::vector<std::string> Materials, Reported; };
  // The rows show that the position in the table decides, not the number of failures: adding -57
  // adds a report, while adding -51 as well adds none.
  const Row rows[] = {
      {{"-63"},               {"T650-63"}},
      {{"-57", "-63"},        {"T650-57", "T650-63"}},
      {{"-51", "-57", "-63"}, {"T650-57", "T650-63"}},  // not the -51 three rows from the end
  };
  // clang-format on
  for (const Row& row : rows) {
    reset_design_state();
    select_only(row.Materials);
    // A resistance no winding meets: every candidate fails with -32.
    enter_requirements(DcBiased,
                       {"1000", "0.00001", "5", "0", "0", "12", "5", "100", "55", "1", "1"});
    testing::MessageRecorder recorder;
    run_auto_design();
    EXPECT_EQ(DesignState.DesignCount, 0);
    std::vector<std::string> reported;
    for (const auto& message : recorder.messages())
      if (message.Title == "WIRE SELECTION FAILED") reported.push_back(message.Text);
    // The count is compared before the texts, so the loop can index both lists and reported.back()
    // has an element to return.
    ASSERT_EQ(reported.size(), row.Reported.size());
    for (std::size_t i = 0; i < reported.size(); ++i)
      EXPECT_EQ(
          reported[i].rfind("L Reqt:     1000, CORE: " + row.Reported[i] + " wireOK: -32, ", 0), 0u)
          << reported[i];
    // The last report describes the winding left in the working record.
    char tail[40];
    // Built from the working record after the run with the widths of the message, so the test
    // needs no fixed turns or gauge. It holds because nothing writes that record after the last
    // report.
    std::snprintf(tail, sizeof tail, "%4.0f turns wire #%5.2f", CurrentDesign.Turns,
                  CurrentDesign.Wire.Gauge);
    EXPECT_EQ(reported.back().substr(reported.back().size() - std::strlen(tail)), tail);
  }
}

TEST_F(DesignDriverTest, ARunStartsFromAClearedList) {
  enter_requirements(DcBiased, {"100", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"});
  // This first run uses the requirements that fill all forty places, so the second run has old
  // designs to clear.
  run_auto_design();
  enter_requirements(DcBiased, {"100000", "0", "100", "0", "0", "12", "5", "100", "55", "1", "1"});
  testing::MessageRecorder recorder;
  run_auto_design();
  EXPECT_STREQ(ResultsList.Designs[0].PartNumber, TerminatorPartNumber);
  // Place 0 is overwritten by the terminator in any case. Place 1 shows that the old entries were
  // really emptied and that resetting the count alone is not enough.
  EXPECT_EQ(ResultsList.Designs[1].Turns, 0);
  EXPECT_STREQ(ResultsList.Designs[1].PartNumber, "");
}

TEST_F(DesignDriverTest, EveryApplicationProducesDesigns) {
  // clang-format off
  struct Row { int Application; std::uint8_t Shape; RequirementFields Fields; };
  // The fields follow the units of each application: the power line row gives 60 in hertz, the
  // switching rows give 100 in kilohertz. The swing rows also fill the inductance and current at
  // the minimum.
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

TEST_F(DesignDriverTest, EveryResonantDesignCarriesTheMinimumCopper) {
  // Thick wires at high frequency are split into strands of three skin depths; the
  // bundle must still carry MinCopperArea x 0.707 x peak current. 10 uH, 3 A, 60 V at
  // 100 cmil/A needs 212.1 cmil: two AWG 33 strands (100.8 cmil) are no design.
  // clang-format off
  struct Row { std::uint8_t Shape; std::uint8_t Winding; RequirementFields Fields; };
  // The rows vary the shape, the winding and the current, and one asks for at least two strands,
  // so the copper rule is met with different wires and strand counts.
  const Row rows[] = {
      {Toroid, SingleLayer, {"10",  "0", "3",  "0", "0", "60",  "0", "0", "55", "1", "1"}},
      {Toroid, FullWindow,  {"10",  "0", "3",  "0", "0", "60",  "0", "0", "55", "1", "1"}},
      {Toroid, SingleLayer, {"20",  "0", "2",  "0", "0", "100", "0", "0", "55", "1", "1"}},
      {Toroid, FullWindow,  {"5",   "0", "20", "0", "0", "200", "0", "0", "55", "1", "1"}},
      {Toroid, SingleLayer, {"100", "0", "1",  "0", "0", "400", "0", "0", "55", "1", "2"}},
      {ECore,  FullWindow,  {"10",  "0", "3",  "0", "0", "60",  "0", "0", "55", "1", "1"}},
      {ECore,  SingleLayer, {"50",  "0", "5",  "0", "0", "300", "0", "0", "55", "1", "1"}},
  };
  // clang-format on
  int designs = 0;
  for (const Row& row : rows) {
    reset_design_state();
    DesignState.CoreShape = row.Shape;
    DesignState.WindingType = row.Winding;
    enter_requirements(Resonant, row.Fields);
    testing::MessageRecorder recorder;
    run_auto_design();
    // Read after the requirements are entered, since that stores the peak current. 0.707 turns the
    // peak of a sine into its RMS value: 100 x 0.707 x 3 = 212.1 cmil for the first row.
    const float required = DesignState.MinCopperArea * 0.707f * DesignState.PeakCurrent;
    for (int i = 0; i < DesignState.DesignCount; ++i) {
      // Designs and Wires are parallel lists: index i in both belongs to the same design. The area
      // is that of one strand, so it is multiplied by the strand count.
      const float copper = ResultsList.Designs[i].Strands * ResultsList.Wires[i].StrandArea;
      EXPECT_GE(copper, required) << row.Fields[0] << " uH " << row.Fields[2]
                                  << " A: " << ResultsList.Designs[i].PartNumber << " with "
                                  << ResultsList.Designs[i].Strands << " x "
                                  << ResultsList.Designs[i].WireName;
      // Counts the designs over all rows. A run without designs would pass the inner loop without
      // checking anything, and the total below guards against that.
      ++designs;
    }
  }
  EXPECT_GT(designs, 20) << "the cases must reach the strand rule on many cores";
}

// The results list and messages of one run, through the row cache or the text channel.
struct RunOutcome {
  int Count;
  ResultsListRecord List;
  std::vector<std::pair<std::string, std::string>> Messages;
};

// Text fields compare up to their end: what follows it is whatever the
// buffer held before.
template <std::size_t N>
void clear_after_text(char (&text)[N]) {
  // strnlen stops at the array size, so a text that fills the whole array without a terminator
  // gives a length of N and nothing is cleared.
  const std::size_t length = strnlen(text, N);
  std::memset(text + length, 0, N - length);
}

RunOutcome run_through(bool cached) {
  // The run changes DesignState, so a copy is kept and put back at the end. The cached run and the
  // text run then start from identical input.
  const DesignStateRecord prepared = DesignState;
  const bool previous = set_catalog_cache(cached);
  testing::MessageRecorder recorder;
  run_auto_design();
  set_catalog_cache(previous);
  // Count and list are copied before DesignState is put back, because the count is read from it
  // and the next run reuses ResultsList.
  RunOutcome outcome{DesignState.DesignCount, ResultsList, {}};
  // Every place is cleaned, also those behind the last design, because the comparison covers the
  // whole list.
  for (int i = 0; i < ResultsListSize; ++i) {
    clear_after_text(outcome.List.Designs[i].PartNumber);
    clear_after_text(outcome.List.Designs[i].WireName);
    clear_after_text(outcome.List.Wires[i].StandardTag);
  }
  for (const auto& message : recorder.messages())
    outcome.Messages.emplace_back(message.Text, message.Title);
  DesignState = prepared;
  return outcome;
}

// Returns void because a gtest ASSERT needs that. A different count ends only this function, and
// the caller goes on with its next check.
void expect_same_runs(const RunOutcome& cached, const RunOutcome& text, const std::string& what) {
  ASSERT_EQ(cached.Count, text.Count) << what;
  EXPECT_EQ(cached.Messages, text.Messages) << what;
  // Compares bytes and not values, so even a difference in the last bit of a float, or between 0.0
  // and -0.0, counts as a different result.
  EXPECT_EQ(std::memcmp(&cached.List, &text.List, sizeof cached.List), 0) << what;
}

TEST_F(DesignDriverTest, ACachedRunGivesTheTextChannelsResultsBitForBitAsTheSelectionChanges) {
  // clang-format off
  struct Row { int Application; std::uint8_t Shape; RequirementFields Fields; const char* Only; };
  const Row rows[] = {
      {DcBiased,           Toroid,    {"100", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"}, "-26"},
      {DcBiased,           Toroid,    {"100", "0", "5", "0", "0", "12", "5", "100", "55", "2", "1"}, "-52"},
      {ControlledSwing,    ECore,     {"100", "0", "5", "150", "1", "12", "5", "100", "55", "1", "1"}, "-26"},
      {WideSwing,          Composite, {"50", "0", "5", "500", "0.2", "12", "5", "100", "55", "1", "1"}, "-2"},
      {PfcBoost,           ECore,     {"500", "0", "4", "0", "0", "340", "400", "100", "55", "1", "1"}, "-52"},
      {PowerlineFrequency, Toroid,    {"5000", "0", "5", "10000", "1", "0", "0", "60", "55", "1", "1"}, "-8"},
      {Resonant,           Toroid,    {"20", "0", "2", "0", "0", "100", "0", "0", "55", "1", "1"}, "-2"},
  };
  // clang-format on
  for (const Row& row : rows) {
    reset_design_state();
    DesignState.CoreShape = row.Shape;
    DesignState.WindingType = row.Application == Resonant ? SingleLayer : FullWindow;
    enter_requirements(row.Application, row.Fields);
    const std::string what = std::string(ApplicationCaptions[row.Application]) + " / " +
                             CoreShapeNames[row.Shape] + " x" + row.Fields[9];
    const RunOutcome all = run_through(true);
    expect_same_runs(all, run_through(false), what);
    // The next run must see the narrower selection, not what the last one remembered.
    select_only({row.Only});
    const RunOutcome only = run_through(true);
    expect_same_runs(only, run_through(false), what + " " + row.Only);
    // Resonant designs and composite cores ignore the selection, so their lists may stay the same.
    // For the other rows a list equal to the full one would mean that the cached run still used
    // the old selection.
    if (row.Application != Resonant && row.Shape != Composite) {
      EXPECT_NE(std::memcmp(&only.List, &all.List, sizeof all.List), 0) << what;
    }
  }
}

}  // namespace
}  // namespace kestrova
