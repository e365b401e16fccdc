// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/engine_scope.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/analysis_engine.h"
#include "catalog/catalog_lookup.h"
#include "engine/design_driver.h"
#include "engine/results_list.h"
#include "state/current_design.h"
#include "state/design_state.h"
#include "support/design_setup.h"

namespace kestrova {
namespace {

// The bytes of every record the engine shares between calls.
std::string shared_records() {
  // The raw bytes are compared, not single fields, so a member added to one of these records later
  // is covered without a change here.
  std::string bytes;
  const auto add = [&bytes](const void* record, std::size_t size) {
    bytes.append(static_cast<const char*>(record), size);
  };
  // The order matters for reading a failure: the test reports the offset of the first differing
  // byte together with the sizes of the leading records, and these locate the record only in this
  // sequence.
  add(&DesignState, sizeof DesignState);
  add(&CurrentDesign, sizeof CurrentDesign);
  add(&ResultsList, sizeof ResultsList);
  add(&AnalysisReportRows, sizeof AnalysisReportRows);
  add(&CoreDataLine, sizeof CoreDataLine);
  add(&CurrentECore, sizeof CurrentECore);
  add(&CurrentECorePresent, sizeof CurrentECorePresent);
  add(&Bobbin, sizeof Bobbin);
  add(&BobbinComputed, sizeof BobbinComputed);
  return bytes;
}

// Taken once the program has started and before any test has run.
std::string& startup_records() {
  // A function-local static is built on first use, so it does not depend on the initialisation
  // order of other globals.
  static std::string bytes;
  return bytes;
}

class StartupSnapshot : public ::testing::Environment {
 public:
  void SetUp() override { startup_records() = shared_records(); }
};
// The initialiser registers the environment before main runs the tests. GoogleTest takes ownership
// of the object, so it is not deleted here, and the variable itself is never read.
[[maybe_unused]] ::testing::Environment* const Snapshot =
    ::testing::AddGlobalTestEnvironment(new StartupSnapshot);

// A design and an analysis of its first row in every application, on
// toroids, E-cores and composites, leave the records far from their start.
void design_and_analyse_everything() {
  // inductance uH, max resistance, current, inductance at min current uH, min
  // current, peak voltage, output voltage, frequency, ambient, stack, strands.
  // clang-format off
  const struct { int Application; std::uint8_t Shape; RequirementFields Fields; } runs[] = {
      {DcBiased,           Toroid,    {"100", "0", "5", "0", "0", "12", "5", "100", "55", "1", "1"}},
      {ControlledSwing,    ECore,     {"50", "0", "5", "100", "1", "12", "5", "100", "55", "1", "1"}},
      {WideSwing,          Composite, {"50", "0", "5", "500", "0.2", "12", "5", "100", "55", "1", "1"}},
      {PfcBoost,           Toroid,    {"500", "0", "4", "0", "0", "340", "400", "100", "55", "1", "1"}},
      {PowerlineFrequency, Toroid,    {"10000", "0", "2", "20000", "0.2", "0", "0", "60", "55", "2", "1"}},
      {Resonant,           Toroid,    {"10", "0", "2", "0", "0", "100", "0", "0", "55", "1", "1"}},
  };
  // clang-format on
  for (const auto& run : runs) {
    DesignState.CoreShape = run.Shape;
    testing::enter_requirements(run.Application, run.Fields);
    run_auto_design();
    // Row 0 is used next, so there must be at least one design. A failed ASSERT returns from this
    // helper only; the calling test continues.
    ASSERT_GT(DesignState.DesignCount, 0) << run.Application;
    // The analysis works on CurrentDesign, so part number, gauge and turns of the first result are
    // copied there before the call.
    std::snprintf(CurrentDesign.PartNumber, sizeof CurrentDesign.PartNumber, "%s",
                  ResultsList.Designs[0].PartNumber);
    CurrentDesign.SelectedGauge = ResultsList.Wires[0].Gauge;
    CurrentDesign.Turns = static_cast<float>(ResultsList.Designs[0].Turns);
    EXPECT_EQ(analyze_design(static_cast<std::uint8_t>(run.Application)), 1) << run.Application;
  }
  DesignState.MeasurementUnits = MetricUnits;
  DesignState.SelectedDesign = 3;
}

TEST(EngineScope, StartsFromTheRecordsOfAFreshProgram) {
  ASSERT_FALSE(startup_records().empty());
  {
    const EngineScope scope;
    design_and_analyse_everything();
    // Shows that the runs did change the records; otherwise the comparison after the second scope
    // would prove nothing.
    ASSERT_NE(shared_records(), startup_records());
  }
  // The first scope has ended by now, so this one begins after records full of results and must
  // still show the start-up bytes.
  const EngineScope fresh;
  const std::string now = shared_records();
  ASSERT_EQ(now.size(), startup_records().size());
  // Counts the equal leading bytes. The count reaches the full size only if all bytes match;
  // otherwise it is the offset of the first difference.
  std::size_t first = 0;
  while (first < now.size() && now[first] == startup_records()[first]) ++first;
  EXPECT_EQ(first, now.size()) << "the shared records differ from their start-up bytes at byte "
                               << first << " (the design state has " << sizeof DesignState
                               << ", the working design " << sizeof CurrentDesign
                               << ", the results " << sizeof ResultsList << ", the report "
                               << sizeof AnalysisReportRows << ")";
}

TEST(EngineScope, KeepsTheMessagesAndRestoresSinkAndLocale) {
  std::vector<std::string> outside;
  // The returned sink is kept so that it can be put back at the end of the test.
  const MessageSink before = set_message_sink(
      [&outside](const std::string& text, const std::string&) { outside.push_back(text); });
  // The outer locale must differ from the "C" used inside the scope, or its restoration could not
  // be seen. If the system lacks C.UTF-8, this call changes nothing and the check after the scope
  // fails.
  std::setlocale(LC_NUMERIC, "C.UTF-8");
  {
    const EngineScope scope;
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    show_message("first", "ONE");
    show_message("second", "TWO");
    ASSERT_EQ(scope.messages().size(), 2u);
    EXPECT_EQ(scope.messages()[0].Title, "ONE");
    EXPECT_EQ(scope.messages()[1].Text, "second");
  }
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C.UTF-8");
  show_message("after", "THREE");
  // Just the last message is here: the two shown inside the scope were kept by it and did not
  // reach the outer sink.
  EXPECT_EQ(outside, std::vector<std::string>{"after"});
  // The sink holds a reference to the local vector, so it has to be replaced before the test
  // returns.
  set_message_sink(before);
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace
}  // namespace kestrova
